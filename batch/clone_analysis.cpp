/*
 * Turns a batch's reference into two converted queries and its numbered sites, then runs one clone
 * through the single analysis on whichever strand its hits score better. MakeBatchReference fills
 * a BatchReference once: lowered letters, the reverse complement as the bottom strand, CpG and
 * NOMe sites named on the top strand, and GCG positions merged per position. AnalyseClone writes
 * the chosen strand's hits as a two-sequence page and runs it through AnalyseBlastPage on a fresh
 * CAnalysisState. TakeCalls then maps the calls and the aligned section back to top-strand
 * positions and site numbers, which needs the site lists kept sorted by SiteBefore.
 */
#include "batch/clone_analysis.h"

#include <algorithm>

#include "analysis/analysis_run.h"
#include "analysis/convert_reference.h"
#include "analysis/sequence_field.h"
#include "analysis/sequence_letters.h"
#include "platform/encoding.h"
#include "platform/strings.h"

namespace {

// Complements one lower-case IUPAC letter. Upper-case and unknown letters come back unchanged, so
// callers lower the text first. Because u pairs with a, no u survives into the other strand.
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

// Reverses first and then complements each letter, so "acg" becomes "gca" and then "cgt", which is
// the opposite strand read 5' to 3'.
std::string ReverseComplement(const std::string& strLetters)
{
    std::string s(strLetters.rbegin(), strLetters.rend());
    for (char& c : s)
        c = Complement(c);
    return s;
}

// Takes exactly m_len bytes rather than reading to a terminator. A null m_str gives an empty
// string.
std::string Text(const CCharz& cz)
{
    return cz.m_str ? std::string(cz.m_str, static_cast<std::size_t>(cz.m_len)) : std::string();
}

// The converted strand as the form's first sequence, as AlignTwoSequences reads it.
bool ConvertedQuery(const CCharz& czStrand, SequenceInput* pQuery, std::string* pstrError)
{
    // ConvertReference's text is Cp1252 and ReadSequenceInput takes UTF-8, hence the conversion. A
    // failure leaves its message in pstrError and returns false.
    const std::string text = Cp1252ToUtf8(Text(ConvertReference(czStrand)));
    return ReadSequenceInput(text, "Die Referenz", pQuery, pstrError);
}

// The reference's strand position of a site's c read at nPosition of the clone's strand:
// itself on the top strand; on the bottom strand the c of the same dinucleotide on top, which
// for a CpG lies opposite its g and for a GpC just after its c's partner.
int TopPosition(CloneStrand strand, SiteContext context, int nPosition, int nLength)
{
    if (strand == CloneStrand::Top)
        return nPosition;
    // Worked example with nLength 10. A bottom CpG with its c at 3 has its g at 4, which faces top
    // 7, the top CpG's c: 10 - 3 = 7. For a GCH, the bottom c at 3 faces top 8, a g. Top 9 faces
    // the bottom g at 2 and is the GpC's c: 10 + 2 - 3 = 9.
    return context == SiteContext::GCH ? nLength + 2 - nPosition : nLength - nPosition;
}

// The order of a batch's sites: by position, and at one position by context.
bool SiteBefore(const Site& a, const Site& b)
{
    // A strict weak ordering. SiteNumber's binary search and MakeBatchReference's std::unique both
    // need site lists sorted by it.
    return a.nPosition != b.nPosition ? a.nPosition < b.nPosition : a.context < b.context;
}

bool SameSite(const Site& a, const Site& b)
{
    return a.nPosition == b.nPosition && a.context == b.context;
}

// The number (from 1) of the site at nPosition with context among sites; 0 when none.
int SiteNumber(const std::vector<Site>& sites, int nPosition, SiteContext context)
{
    // lower_bound gives the first site not before the key, so equality must still be checked. With
    // sites (5,CpG) and (9,CpG), position 9 gives index 1 and so number 2. Position 7 lands on
    // (9,CpG), which differs, and gives 0.
    const auto found = std::lower_bound(sites.begin(), sites.end(), Site{nPosition, context}, SiteBefore);
    if (found == sites.end() || !SameSite(*found, Site{nPosition, context}))
        return 0;
    return static_cast<int>(found - sites.begin()) + 1;
}

// The calls of the record (or in NOMe mode of the sites read by context) carried to the
// reference's strand and site numbers.
void TakeCalls(const AnalysisResult& analysis, int nSectionLength, const BatchReference& reference,
               CloneStrand strand, ContextMode mode, CloneResult* pResult)
{
    // The bottom strand is as long as the top, so this one length serves TopPosition's mirroring
    // for either strand.
    const int nLength = static_cast<int>(reference.strLetters.size());
    const auto take = [&](int nStrandPosition, SiteContext context, char cStatus) {
        CpGCall call;
        call.cStatus = cStatus;
        call.context = context;
        call.nPosition = TopPosition(strand, context, nStrandPosition, nLength);
        call.nSite = mode == ContextMode::NOMe ? SiteNumber(reference.nomeSites, call.nPosition, context)
                                               : SiteNumber(reference.cpgSites, call.nPosition, context);
        if (call.nSite > 0) // else no site of the reference (cannot happen for a section of its letters)
            pResult->calls.push_back(call);
    };
    if (mode == ContextMode::NOMe) {
        for (const NomeSiteCall& entry : analysis.nome.calls)
            take(entry.nRefPos, entry.context, entry.cStatus);
    } else {
        for (const AnalysisCall& entry : analysis.calls)
            take(entry.nRefPos, SiteContext::CpG, entry.cStatus);
    }
    // Sorting by site number puts the calls in the reference's site order, whatever order the
    // analysis lists them in and whichever strand they were read on.
    std::sort(pResult->calls.begin(), pResult->calls.end(),
              [](const CpGCall& a, const CpGCall& b) { return a.nSite < b.nSite; });

    // The section spans nSectionLength letters from nPosBlast on the read strand. Mirrored onto
    // the top strand, its ends swap. For example, nLength 100, nPosBlast 11 and length 20 give
    // bottom 11..30, which is top 71..90.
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

// The HCG and GCH sites of one strand's letters, named on the top strand, and its GCG.
void AddNomeSites(const std::string& strandLetters, CloneStrand strand, std::vector<Site>* pSites,
                  std::vector<ExcludedSite>* pExcluded)
{
    const int nLength = static_cast<int>(strandLetters.size());
    for (std::size_t i = 0; i < strandLetters.size(); ++i) {
        if (strandLetters[i] != 'c')
            continue;
        const int nPosition = static_cast<int>(i) + 1;
        switch (ContextOfC(strandLetters, i)) {
        case CytosineContext::HCG:
            pSites->push_back({TopPosition(strand, SiteContext::HCG, nPosition, nLength), SiteContext::HCG});
            break;
        case CytosineContext::GCH:
            pSites->push_back({TopPosition(strand, SiteContext::GCH, nPosition, nLength), SiteContext::GCH});
            break;
        case CytosineContext::GCG: {
            ExcludedSite excluded;
            // A GCG is filed under HCG's mapping, the top position of its CpG's c. It therefore
            // lines up with an HCG site the other strand may report at that same position.
            excluded.nPosition = TopPosition(strand, SiteContext::HCG, nPosition, nLength);
            (strand == CloneStrand::Top ? excluded.bTop : excluded.bBottom) = true;
            pExcluded->push_back(excluded);
            break;
        }
        case CytosineContext::HCH:
            break;
        }
    }
}

} // namespace

void DescribeSites(const BatchReference& reference, ContextMode context, BatchResult* pResult)
{
    // Only NOMe mode carries excluded sites; CpG mode gets an empty list.
    pResult->sites = context == ContextMode::NOMe ? reference.nomeSites : reference.cpgSites;
    pResult->excludedSites = context == ContextMode::NOMe ? reference.excludedSites : std::vector<ExcludedSite>();
}

bool MakeBatchReference(const CCharz& czReference, BatchReference* pReference, std::string* pstrError)
{
    BatchReference& reference = *pReference;
    reference.czTop = czReference;
    // Lowered so that Complement and the 'c'/'g' tests below match every letter.
    reference.strLetters = AsciiLowered(Text(SequenceLetters(czReference)));
    const std::string strBottom = ReverseComplement(reference.strLetters);
    reference.czBottom = CCharz(strBottom.c_str(), static_cast<int>(strBottom.size()));
    reference.cpgPositions.clear();
    // Records each CpG's c, 1-based and ascending. For example, "acgcg" gives 2 and 4.
    for (std::size_t i = 0; i + 1 < reference.strLetters.size(); ++i)
        if (reference.strLetters[i] == 'c' && reference.strLetters[i + 1] == 'g')
            reference.cpgPositions.push_back(static_cast<int>(i) + 1);
    reference.cpgSites = CpGSites(reference.cpgPositions);

    reference.nomeSites.clear();
    std::vector<ExcludedSite> excluded;
    AddNomeSites(reference.strLetters, CloneStrand::Top, &reference.nomeSites, &excluded);
    AddNomeSites(strBottom, CloneStrand::Bottom, &reference.nomeSites, &excluded);
    std::sort(reference.nomeSites.begin(), reference.nomeSites.end(), SiteBefore);
    // Both strands of one CpG map their c to the same top position, so two HCG entries can arise
    // there; unique keeps one.
    reference.nomeSites.erase(std::unique(reference.nomeSites.begin(), reference.nomeSites.end(), SameSite),
                              reference.nomeSites.end());
    // One entry per position, naming every strand that reads a GCG there.
    std::sort(excluded.begin(), excluded.end(),
              [](const ExcludedSite& a, const ExcludedSite& b) { return a.nPosition < b.nPosition; });
    reference.excludedSites.clear();
    // A position can be GCG on one strand and a site on the other. Entries at the same position
    // are merged by OR-ing the strand flags, so each excluded position appears once.
    for (const ExcludedSite& site : excluded) {
        if (!reference.excludedSites.empty() && reference.excludedSites.back().nPosition == site.nPosition) {
            reference.excludedSites.back().bTop |= site.bTop;
            reference.excludedSites.back().bBottom |= site.bBottom;
        } else {
            reference.excludedSites.push_back(site);
        }
    }
    // Short-circuit: the bottom is converted only when the top succeeded, and pstrError holds the
    // first failure.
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
    // A read with a problem stops here. It gets no strand, no calls and no report, and fails with
    // the unusable-read kind.
    if (!clone.strProblem.empty()) {
        result.reasons = {clone.strProblem};
        result.reasonKinds = {kUnusableReadKind};
        result.bPassed = false;
        return;
    }
    const int nTop = BestScore(hits.top);
    const int nBottom = BestScore(hits.bottom);
    if (nTop < 0 && nBottom < 0) {
        // With no hit on either strand, empty QualityFigures are judged, so the thresholds alone
        // supply the reasons and the verdict, and no report is built.
        const QualityCheck check = JudgeQuality(QualityFigures(), thresholds);
        result.reasons = check.reasons;
        result.reasonKinds = check.kinds;
        result.bPassed = check.bPassed;
        return;
    }
    // The better strand; a tie goes to the reference's own.
    const bool bTop = nTop >= nBottom;
    // BestScore gives -1 for no hits, so a strand with any hit beats one without.
    const CloneStrand strand = bTop ? CloneStrand::Top : CloneStrand::Bottom;
    const std::string strPage = WriteTwoSequencePage(bTop ? reference.top : reference.bottom, clone.sequence,
                                                     bTop ? hits.top : hits.bottom, params);

    // Each clone gets its own state, which lets clones run on several threads. The state stores
    // the unconverted form of the same strand whose converted query the page was aligned with.
    CAnalysisState state(*settings.pOptions);
    state.StoreReference(bTop ? reference.czTop : reference.czBottom);
    AnalysisInputs inputs;
    inputs.czBlastText = SequenceFieldText(FieldLineEnds(strPage));
    const std::string strName = Utf8ToCp1252(clone.strName);
    inputs.czZellart = CCharz(strName.c_str(), static_cast<int>(strName.size()));
    inputs.czDatum = settings.czDatum;
    inputs.tMoment = settings.tMoment;
    inputs.strUserName = settings.strUserName;
    // The report and protocol are built only when the caller passes pReport; they then link back
    // to the summary.
    inputs.bReport = inputs.bProtocol = pReport != nullptr;
    if (pReport)
        inputs.strBackLink = kSummaryFromReport;
    inputs.thresholds = thresholds;
    inputs.context = settings.context;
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
    // The section length is the length of the state protocol's m_czSeqA2, which TakeCalls combines
    // with nPosBlast to get nFrom and nTo.
    TakeCalls(analysis, state.m_Protokoll.m_czSeqA2.m_len, reference, strand, settings.context, &result);
    result.reasons = analysis.quality.reasons;
    result.notes = analysis.quality.notes;
    result.reasonKinds = analysis.quality.kinds;
    result.bPassed = analysis.quality.bPassed;
}
