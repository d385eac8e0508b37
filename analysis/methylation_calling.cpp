#include "analysis/methylation_calling.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "analysis/base_class.h"
#include "analysis/sequence_letters.h"

const char* const kFilterWarning =
    "\r\nAchtung : H\xF6" "chstwarscheinlich ist im Programm Blast der Filter aktiviert !\r\n"
    "Dies kann zur Verf\xE4lschung des Ergebnisses f\xFChren !\r\n"
    "Wiederholen Sie den Vorgang mit deaktivertem Filter !\r\n";

namespace {

// Every CpG of the reference letters, numbered from 1.
void ListReferenceCpGs(const CCharz& reference, CListe& refCpG)
{
    int k = 1;
    for (int i = 0; i < reference.m_len; ++i) {
        if (reference.m_str[i] != 'c' || reference.m_str[i + 1] != 'g')
            continue;
        const int index = refCpG.Add("CG");
        if (index >= 0) {
            refCpG.SetNr(index, k);
            refCpG.SetRefCpGNr(index, k);
            refCpG.SetSpalte(index, i);
            refCpG.SetRefPos(index, i + 1);
        }
        ++k;
    }
}

// A': the reference from the BLAST start on, with a gap wherever B' has one, cut to B'.
CCharz AlignReference(const CCharz& reference, const CCharz& query, int nPosBlast)
{
    CCharz aligned(reference);
    // The position comes from the page: the most negative one must not overflow.
    aligned.Delete(0, nPosBlast == INT_MIN ? 0 : nPosBlast - 1);
    for (int i = 0; i < query.m_len; ++i)
        if (query.m_str[i] == '-')
            aligned.InsertChar('-', i);
    aligned.Delete(query.m_len, -1);
    return aligned;
}

// The numbers the whole reference gives its CpGs, by reference position: for each position
// the number of the first of the first nSearched entries there.
class ReferenceCpGNumbers {
public:
    ReferenceCpGNumbers(const CListe& refCpG, int nSearched)
    {
        const CListeEntry* entry = refCpG.m_pHead;
        for (int j = 0; entry && j < nSearched; ++j, entry = entry->m_pNext)
            m_numbers.emplace_back(entry->m_nRefPos, entry->m_nRefCpGNr);
        // By position; of entries at the same position the first stays first and is kept.
        std::stable_sort(m_numbers.begin(), m_numbers.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_numbers.erase(std::unique(m_numbers.begin(), m_numbers.end(),
                                    [](const auto& a, const auto& b) { return a.first == b.first; }),
                        m_numbers.end());
    }

    // 0 when no entry stands at nRefPos.
    int At(int nRefPos) const
    {
        const auto it = std::lower_bound(m_numbers.begin(), m_numbers.end(), nRefPos,
                                         [](const auto& entry, int nPos) { return entry.first < nPos; });
        return it == m_numbers.end() || it->first != nRefPos ? 0 : it->second;
    }

private:
    std::vector<std::pair<int, int>> m_numbers; // (position, number), by position
};

} // namespace

bool MapAndCall(CListe& record, CListe& refCpG, CCharz czQuery, CCharz czSbjct, AnalysisMessageCollector& messages)
{
    czQuery.MakeLower();
    record.m_czSeqB1 = czQuery;
    czSbjct.MakeLower();
    record.m_czSeqC1 = czSbjct;

    CCharz queryLetters(czQuery);
    queryLetters.RemoveChars(0, "-");
    record.m_czSeqB1Star = queryLetters;

    // Positions are those of the letters, as BLAST counts them; the record keeps the texts
    // as they were entered.
    CCharz reference = SequenceLetters(record.m_czSeqA);
    CCharz converted = SequenceLetters(record.m_czSeqB);
    const int nPosBlast = record.m_nPosBlast;
    // An empty query (a page without alignment) is found nowhere; searching for it would
    // only add a technical box beside the filter warning, the one message of the analysis.
    record.m_nPosProg = queryLetters.IsEmpty() ? -1 : converted.Find(0, queryLetters);
    const bool bMisplaced = static_cast<long long>(record.m_nPosProg) != static_cast<long long>(nPosBlast) - 1;
    if (bMisplaced)
        messages.Add(AnalysisMessageKind::FilterWarning, kFilterWarning, MB_ICONWARNING);

    ListReferenceCpGs(reference, refCpG);

    record.m_czSeqA1 = AlignReference(reference, czQuery, nPosBlast);

    // A'' and C'': the columns where the read has a base the reference lacks are dropped.
    CCharz section(record.m_czSeqA1);
    CCharz read(czSbjct);
    for (int i = 0; i < section.m_len;) {
        if (section.m_str[i] == '-') {
            section.Delete(i, i + 1);
            read.Delete(i, i + 1);
        } else {
            ++i;
        }
    }
    record.m_czSeqA2 = section;
    record.m_czSeqC2 = read;

    int a = 0, b = 0, c = 0, d = 0, f = 0, g = 0, h = 0, nUnclear = 0;
    int k = 1;
    const ReferenceCpGNumbers refCpGNumbers(refCpG, refCpG.GetCount());
    // The same classes colour the report; the g of a CpG is classed Normal on its own, so
    // each site is counted once, at its c.
    for (int i = 0; i < section.m_len; ++i) {
        char cStatus = 0;
        switch (ClassifyBase(section, read, i)) {
        case BaseClass::Normal:
            continue;
        case BaseClass::CinC:
            ++a;
            ++c;
            continue;
        case BaseClass::CinT:
            ++a;
            ++b;
            continue;
        case BaseClass::CMism:
            ++a;
            ++d;
            continue;
        case BaseClass::CGinCG:
            ++g;
            cStatus = 'M';
            break;
        case BaseClass::CGinCT:
            ++h;
            cStatus = 'n';
            break;
        case BaseClass::CGMism:
            ++nUnclear;
            cStatus = '?';
            break;
        }
        ++f;
        const int nRefPos = static_cast<int>(static_cast<long long>(i) + nPosBlast);
        const int index = record.Add("CG");
        if (index >= 0) {
            record.SetNr(index, k);
            record.SetSpalte(index, i);
            record.SetRefPos(index, nRefPos);
            record.SetStatus(index, cStatus);
            record.SetRefCpGNr(index, refCpGNumbers.At(nRefPos));
        }
        ++k;
    }

    record.m_nCGesamt = a;
    record.m_nCNicht = c;
    record.m_nCUmgewandelt = b;
    record.m_nCUnklar = d;
    record.m_nCpGGesamt = f;
    record.m_nCpGMeth = g;
    record.m_nCpGUnmeth = h;
    record.m_nCpGUnklar = nUnclear;
    return bMisplaced;
}
