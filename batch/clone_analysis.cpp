#include "batch/clone_analysis.h"

#include <algorithm>
#include <cstdio>

#include "analysis/convert_reference.h"
#include "analysis/corvina_doc.h"
#include "analysis/methylation_calling.h"
#include "analysis/options_data.h"
#include "analysis/protocol_holder.h"
#include "analysis/protocol_lists.h"
#include "analysis/sequence_letters.h"
#include "analysis/sequence_field.h"
#include "analysis/settings.h"
#include "platform/encoding.h"
#include "platform/message_box.h"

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

// Messages of the analysis (the filter warning) are the clone's, not the user's to click away.
class CollectedMessages {
public:
    CollectedMessages()
        : m_previous(SetMessageBoxHandler([this](const char* text, unsigned) {
              m_texts.push_back(Cp1252ToUtf8(text));
              return IDOK;
          }))
    {
    }
    ~CollectedMessages() { SetMessageBoxHandler(m_previous); }
    CollectedMessages(const CollectedMessages&) = delete;
    CollectedMessages& operator=(const CollectedMessages&) = delete;
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    MessageBoxHandler m_previous;
    std::vector<std::string> m_texts;
};

// The record's columns where the read agrees with the reference once bisulfite is allowed
// for: a t (or a c) against every c.
void CountAgreement(const CListe& record, CloneResult* pResult)
{
    const CCharz& reference = record.m_czSeqA1;
    const CCharz& read = record.m_czSeqC1;
    const int nColumns = std::max(reference.m_len, read.m_len);
    int nAgreeing = 0;
    for (int i = 0; i < nColumns; ++i) {
        const char x = reference.GetAt(i);
        const char y = read.GetAt(i);
        if (x == '-' || y == '-' || x == '\0' || y == '\0')
            continue;
        if (x == y || (x == 'c' && y == 't'))
            ++nAgreeing;
    }
    pResult->nColumns = nColumns;
    pResult->nAgreeing = nAgreeing;
}

// The calls of the record carried to the reference's strand and CpG numbers.
void TakeCalls(const CListe& record, const BatchReference& reference, CloneStrand strand, CloneResult* pResult)
{
    const int nLength = static_cast<int>(reference.strLetters.size());
    for (const CListeEntry* entry = record.m_pHead; entry; entry = entry->m_pNext) {
        CpGCall call;
        call.cStatus = entry->m_cStatus;
        // On the opposite strand a CpG's c lies opposite the g of the reference's CpG.
        call.nPosition = strand == CloneStrand::Top ? entry->m_nRefPos : nLength - entry->m_nRefPos;
        const auto found =
            std::lower_bound(reference.cpgPositions.begin(), reference.cpgPositions.end(), call.nPosition);
        if (found == reference.cpgPositions.end() || *found != call.nPosition)
            continue; // not a CpG of the reference (cannot happen for a section of its letters)
        call.nCpG = static_cast<int>(found - reference.cpgPositions.begin()) + 1;
        pResult->calls.push_back(call);
    }
    std::sort(pResult->calls.begin(), pResult->calls.end(),
              [](const CpGCall& a, const CpGCall& b) { return a.nPosition < b.nPosition; });

    const int nFrom = record.m_nPosBlast;
    const int nTo = record.m_nPosBlast + record.m_czSeqA2.m_len - 1;
    if (strand == CloneStrand::Top) {
        pResult->nFrom = nFrom;
        pResult->nTo = nTo;
    } else {
        pResult->nFrom = nLength + 1 - nTo;
        pResult->nTo = nLength + 1 - nFrom;
    }
}

std::string Percent(double d)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.1f", d);
    std::string s = sz;
    std::replace(s.begin(), s.end(), '.', ',');
    return s + " %";
}

} // namespace

bool MakeBatchReference(const CCharz& czReference, BatchReference* pReference, std::string* pstrError)
{
    BatchReference& reference = *pReference;
    reference.czTop = czReference;
    reference.strLetters = Text(SequenceLetters(czReference));
    std::transform(reference.strLetters.begin(), reference.strLetters.end(), reference.strLetters.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    const std::string strBottom = ReverseComplement(reference.strLetters);
    reference.czBottom = CCharz(strBottom.c_str(), static_cast<int>(strBottom.size()));
    reference.cpgPositions.clear();
    for (std::size_t i = 0; i + 1 < reference.strLetters.size(); ++i)
        if (reference.strLetters[i] == 'c' && reference.strLetters[i + 1] == 'g')
            reference.cpgPositions.push_back(static_cast<int>(i) + 1);
    return ConvertedQuery(reference.czTop, &reference.top, pstrError) &&
           ConvertedQuery(reference.czBottom, &reference.bottom, pstrError);
}

bool AnalyseClone(const BatchReference& reference, const CloneRecord& clone, const StrandHits& hits,
                  const AlignmentParameters& params, const CloneReportFiles& files, CloneResult* pResult,
                  std::string* pstrError)
{
    CloneResult& result = *pResult;
    result.strName = clone.strName;
    result.strFile = clone.strFile;
    if (!clone.strProblem.empty())
        return true;
    const int nTop = BestScore(hits.top);
    const int nBottom = BestScore(hits.bottom);
    if (nTop < 0 && nBottom < 0)
        return true;
    // The better strand; a tie goes to the reference's own.
    const bool bTop = nTop >= nBottom;
    const CloneStrand strand = bTop ? CloneStrand::Top : CloneStrand::Bottom;
    const std::string strPage = WriteTwoSequencePage(bTop ? reference.top : reference.bottom, clone.sequence,
                                                     bTop ? hits.top : hits.bottom, params);

    g_Protokoll.RemoveAll();
    g_RefCpG.RemoveAll();
    g_Protokoll.m_czSeqA = bTop ? reference.czTop : reference.czBottom;
    g_Protokoll.m_czSeqB = ConvertReference(g_Protokoll.m_czSeqA);
    g_Protokoll.m_czBlastText = SequenceFieldText(FieldLineEnds(strPage));
    const std::string strName = Utf8ToCp1252(clone.strName);
    g_Protokoll.m_czZellart = CCharz(strName.c_str(), static_cast<int>(strName.size()));

    CollectedMessages messages;
    CCorvinaDoc doc;
    if (files.strReport.empty()) {
        const CCharz query = doc.ExtractQuery(g_Protokoll.m_czBlastText);
        const CCharz sbjct = doc.ExtractSbjct(g_Protokoll.m_czBlastText);
        MapAndCall(g_Protokoll, g_RefCpG, query, sbjct);
    } else {
        if (!SetSettingsText(g_OptionenData.szResultFile, files.strReport)) {
            *pstrError = "Der Pfad des Berichts \xC2\xBB" + files.strReport + "\xC2\xAB ist zu lang.";
            return false;
        }
        doc.RunAnalysis();
        if (doc.m_czHtml.SaveFile(files.strReport.c_str(), true, false) != 1) {
            *pstrError = "Der Bericht \xC2\xBB" + files.strReport + "\xC2\xAB kann nicht geschrieben werden.";
            return false;
        }
        if (g_dlgProtokoll.m_czProtokoll.SaveFile(files.strProtocol.c_str(), true, false) != 1) {
            *pstrError = "Das Protokoll \xC2\xBB" + files.strProtocol + "\xC2\xAB kann nicht geschrieben werden.";
            return false;
        }
    }

    ReadCloneAnalysis(g_Protokoll, reference, strand, &result);
    for (const std::string& text : messages.Texts())
        if (text.find("Filter") != std::string::npos)
            result.reasons.push_back("Die Ausrichtung liegt nicht dort, wo die umgewandelte Referenz sie "
                                     "zuerst enth\xC3\xA4lt (Wiederholung in der Referenz?)");
    return true;
}

void ReadCloneAnalysis(const CListe& record, const BatchReference& reference, CloneStrand strand,
                       CloneResult* pResult)
{
    CloneResult& result = *pResult;
    result.strand = strand;
    result.nConverted = record.m_nCUmgewandelt;
    result.nNotConverted = record.m_nCNicht;
    result.nUnclearC = record.m_nCUnklar;
    CountAgreement(record, &result);
    TakeCalls(record, reference, strand, &result);
}

std::string QualityVerdict(const CloneResult& result)
{
    if (result.bPassed)
        return "Qualit\xC3\xA4tspr\xC3\xBC" "fung: bestanden";
    std::string s = "Qualit\xC3\xA4tspr\xC3\xBC" "fung: nicht bestanden (";
    for (std::size_t i = 0; i < result.reasons.size(); ++i)
        s += (i ? "; " : "") + result.reasons[i];
    return s + ")";
}

void CheckCloneQuality(const CloneRecord& clone, const BatchParameters& parameters, CloneResult* pResult)
{
    CloneResult& result = *pResult;
    std::vector<std::string> reasons;
    if (!clone.strProblem.empty()) {
        reasons.push_back(clone.strProblem);
    } else if (!result.HasAlignment()) {
        reasons.push_back("keine Ausrichtung mit der Referenz (auf keinem der beiden Str\xC3\xA4nge)");
    } else {
        const double dConversion = result.Conversion();
        if (dConversion < 0)
            reasons.push_back("Umwandlung nicht messbar: kein einzelstehendes c auswertbar");
        else if (dConversion < parameters.dMinConversion)
            reasons.push_back("Umwandlung " + Percent(dConversion) + " unter " + Percent(parameters.dMinConversion));
        const double dIdentity = result.Identity();
        if (dIdentity < parameters.dMinIdentity)
            reasons.push_back("Identit\xC3\xA4t " + Percent(dIdentity) + " unter " + Percent(parameters.dMinIdentity));
    }
    // Reasons the analysis found itself (a misplaced alignment) come last.
    reasons.insert(reasons.end(), result.reasons.begin(), result.reasons.end());
    result.reasons = std::move(reasons);
    result.bPassed = result.reasons.empty();
}
