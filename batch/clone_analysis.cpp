#include "batch/clone_analysis.h"

#include <algorithm>

#include "analysis/analysis_run.h"
#include "analysis/convert_reference.h"
#include "analysis/sequence_field.h"
#include "analysis/sequence_letters.h"
#include "platform/encoding.h"
#include "platform/strings.h"

namespace {

char Complement(char c)
{
    switch (c) {
    case 'a': return 't';
    case 't': return 'a';
    case 'u': return 'a';
    case 'c': return 'g';
    case 'g': return 'c';
    case 'r': return 'y';
    case 'y': return 'r';
    case 'k': return 'm';
    case 'm': return 'k';
    case 'b': return 'v';
    case 'v': return 'b';
    case 'd': return 'h';
    case 'h': return 'd';
    default: return c; // s, w and n are their own complements
    }
}

std::string ReverseComplement(const std::string& strLetters)
{
    std::string s(strLetters.rbegin(), strLetters.rend());
    for (char& c : s)
        c = Complement(c);
    return s;
}

std::string Text(const CCharz& cz)
{
    return cz.m_str ? std::string(cz.m_str, static_cast<std::size_t>(cz.m_len)) : std::string();
}

// The converted strand as the form's first sequence, as AlignTwoSequences reads it.
bool ConvertedQuery(const CCharz& czStrand, SequenceInput* pQuery, std::string* pstrError)
{
    const std::string text = Cp1252ToUtf8(Text(ConvertReference(czStrand)));
    return ReadSequenceInput(text, "Die Referenz", pQuery, pstrError);
}

// The calls of the record carried to the reference's strand and CpG numbers.
void TakeCalls(const AnalysisResult& analysis, int nSectionLength, const BatchReference& reference,
               CloneStrand strand, CloneResult* pResult)
{
    const int nLength = static_cast<int>(reference.strLetters.size());
    for (const AnalysisCall& entry : analysis.calls) {
        CpGCall call;
        call.cStatus = entry.cStatus;
        // On the opposite strand a CpG's c lies opposite the g of the reference's CpG.
        call.nPosition = strand == CloneStrand::Top ? entry.nRefPos : nLength - entry.nRefPos;
        const auto found =
            std::lower_bound(reference.cpgPositions.begin(), reference.cpgPositions.end(), call.nPosition);
        if (found == reference.cpgPositions.end() || *found != call.nPosition)
            continue; // not a CpG of the reference (cannot happen for a section of its letters)
        call.nCpG = static_cast<int>(found - reference.cpgPositions.begin()) + 1;
        pResult->calls.push_back(call);
    }
    std::sort(pResult->calls.begin(), pResult->calls.end(),
              [](const CpGCall& a, const CpGCall& b) { return a.nPosition < b.nPosition; });

    const int nFrom = analysis.figures.nPosBlast;
    const int nTo = analysis.figures.nPosBlast + nSectionLength - 1;
    if (strand == CloneStrand::Top) {
        pResult->nFrom = nFrom;
        pResult->nTo = nTo;
    } else {
        pResult->nFrom = nLength + 1 - nTo;
        pResult->nTo = nLength + 1 - nFrom;
    }
}

} // namespace

bool MakeBatchReference(const CCharz& czReference, BatchReference* pReference, std::string* pstrError)
{
    BatchReference& reference = *pReference;
    reference.czTop = czReference;
    reference.strLetters = AsciiLowered(Text(SequenceLetters(czReference)));
    const std::string strBottom = ReverseComplement(reference.strLetters);
    reference.czBottom = CCharz(strBottom.c_str(), static_cast<int>(strBottom.size()));
    reference.cpgPositions.clear();
    for (std::size_t i = 0; i + 1 < reference.strLetters.size(); ++i)
        if (reference.strLetters[i] == 'c' && reference.strLetters[i + 1] == 'g')
            reference.cpgPositions.push_back(static_cast<int>(i) + 1);
    return ConvertedQuery(reference.czTop, &reference.top, pstrError) &&
           ConvertedQuery(reference.czBottom, &reference.bottom, pstrError);
}

void AnalyseClone(const BatchReference& reference, const CloneRecord& clone, const StrandHits& hits,
                  const AlignmentParameters& params, const CloneAnalysisSettings& settings,
                  const QualityThresholds& thresholds, CloneResult* pResult, CloneReport* pReport)
{
    CloneResult& result = *pResult;
    result.strName = clone.strName;
    result.strFile = clone.strFile;
    result.nKeptFrom = clone.nKeptFrom;
    result.nKeptTo = clone.nKeptTo;
    result.dMeanQuality = clone.dMeanQuality;
    if (!clone.strProblem.empty()) {
        result.reasons = {clone.strProblem};
        result.reasonKinds = {kUnusableReadKind};
        result.bPassed = false;
        return;
    }
    const int nTop = BestScore(hits.top);
    const int nBottom = BestScore(hits.bottom);
    if (nTop < 0 && nBottom < 0) {
        const QualityCheck check = JudgeQuality(QualityFigures(), thresholds);
        result.reasons = check.reasons;
        result.reasonKinds = check.kinds;
        result.bPassed = check.bPassed;
        return;
    }
    // The better strand; a tie goes to the reference's own.
    const bool bTop = nTop >= nBottom;
    const CloneStrand strand = bTop ? CloneStrand::Top : CloneStrand::Bottom;
    const std::string strPage = WriteTwoSequencePage(bTop ? reference.top : reference.bottom, clone.sequence,
                                                     bTop ? hits.top : hits.bottom, params);

    CAnalysisState state(*settings.pOptions);
    state.StoreReference(bTop ? reference.czTop : reference.czBottom);
    AnalysisInputs inputs;
    inputs.czBlastText = SequenceFieldText(FieldLineEnds(strPage));
    const std::string strName = Utf8ToCp1252(clone.strName);
    inputs.czZellart = CCharz(strName.c_str(), static_cast<int>(strName.size()));
    inputs.czDatum = settings.czDatum;
    inputs.tMoment = settings.tMoment;
    inputs.strUserName = settings.strUserName;
    inputs.bReport = inputs.bProtocol = pReport != nullptr;
    if (pReport)
        inputs.strBackLink = kSummaryFromReport;
    inputs.thresholds = thresholds;
    const AnalysisResult analysis = AnalyseBlastPage(state, inputs);
    if (pReport) {
        pReport->czReport = analysis.czReport;
        pReport->czProtocol = analysis.czProtocol;
    }

    result.strand = strand;
    const QualityFigures& figures = analysis.qualityFigures;
    result.nConverted = figures.nConverted;
    result.nNotConverted = figures.nNotConverted;
    result.nUnclearC = figures.nUnclearC;
    result.nColumns = figures.nColumns;
    result.nAgreeing = figures.nAgreeing;
    TakeCalls(analysis, state.m_Protokoll.m_czSeqA2.m_len, reference, strand, &result);
    result.reasons = analysis.quality.reasons;
    result.reasonKinds = analysis.quality.kinds;
    result.bPassed = analysis.quality.bPassed;
}
