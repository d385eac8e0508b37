#include "align/gap_placement.h"

#include <cstdlib>

namespace {

char ThreeLetters(char c)
{
    return c == 'C' ? 'T' : c;
}

// How well column i agrees, read as bisulfite reads it: a query c (a CpG's) facing the read's
// c or t counts most, so that the CpG meets a letter of the read; facing its c, which only a
// methylated CpG leaves, a little more, so that the read's c of a CpG stays with it. The CpG's
// g facing a g counts more than another letter's match, so that it keeps its letter too.
int ColumnWeight(const std::string& query, const std::string& subject, std::size_t i)
{
    const char q = query[i];
    const char s = subject[i];
    if (q == '-' || s == '-' || q == 'N')
        return 0;
    if (q == 'C')
        return s == 'C' ? 3 : s == 'T' ? 2 : 0;
    if (q != s)
        return 0;
    return q == 'G' && i > 0 && query[i - 1] == 'C' ? 2 : 1;
}

int Weight(const std::string& query, const std::string& subject, std::size_t nFrom, std::size_t nTo)
{
    int n = 0;
    for (std::size_t i = nFrom; i < nTo; ++i)
        n += ColumnWeight(query, subject, i);
    return n;
}

bool Letters(const std::string& query, const std::string& subject, std::size_t i)
{
    return query[i] != '-' && subject[i] != '-';
}

// Moves the gap run of gapRow at [nBegin, nEnd) to its best place; returns its new end.
std::size_t PlaceRun(std::string& gapRow, const std::string& otherRow, std::string& query, std::string& subject,
                     std::size_t nBegin, std::size_t nEnd)
{
    // The run may move left while the letter it would uncover on the right reads as the one it
    // would cover on the left (so every pair of the three-letter alignment scores the same),
    // and right likewise; it never reaches the first or last column.
    std::size_t nLeft = 0;
    while (nBegin - nLeft >= 2 && Letters(query, subject, nBegin - nLeft - 1) &&
           ThreeLetters(otherRow[nBegin - nLeft - 1]) == ThreeLetters(otherRow[nEnd - nLeft - 1]))
        ++nLeft;
    std::size_t nRight = 0;
    while (nEnd + nRight + 1 < gapRow.size() && Letters(query, subject, nEnd + nRight) &&
           ThreeLetters(otherRow[nBegin + nRight]) == ThreeLetters(otherRow[nEnd + nRight]))
        ++nRight;
    if (nLeft == 0 && nRight == 0)
        return nEnd;

    const std::size_t nFrom = nBegin - nLeft;
    const std::size_t nTo = nEnd + nRight;
    const std::size_t nLength = nEnd - nBegin;
    // The letters of gapRow in [nFrom, nTo), without the gap.
    std::string letters = gapRow.substr(nFrom, nTo - nFrom);
    letters.erase(nBegin - nFrom, nLength);

    long nBestShift = 0;
    int nBestWeight = -1;
    std::string best;
    for (long nShift = -static_cast<long>(nLeft); nShift <= static_cast<long>(nRight); ++nShift) {
        const std::size_t nGapAt = static_cast<std::size_t>(static_cast<long>(nBegin - nFrom) + nShift);
        std::string placed = letters;
        placed.insert(nGapAt, nLength, '-');
        gapRow.replace(nFrom, nTo - nFrom, placed);
        const int nWeight = Weight(query, subject, nFrom, nTo);
        if (nWeight > nBestWeight || (nWeight == nBestWeight && std::labs(nShift) < std::labs(nBestShift))) {
            nBestWeight = nWeight;
            nBestShift = nShift;
            best = placed;
        }
    }
    gapRow.replace(nFrom, nTo - nFrom, best);
    return static_cast<std::size_t>(static_cast<long>(nEnd) + nBestShift);
}

void PlaceRuns(std::string& gapRow, const std::string& otherRow, std::string& query, std::string& subject)
{
    std::size_t i = 0;
    while (i < gapRow.size()) {
        if (gapRow[i] != '-') {
            ++i;
            continue;
        }
        std::size_t nEnd = i;
        while (nEnd < gapRow.size() && gapRow[nEnd] == '-')
            ++nEnd;
        i = i == 0 ? nEnd : PlaceRun(gapRow, otherRow, query, subject, i, nEnd);
    }
}

} // namespace

void PlaceGapsByConversion(std::string* pQueryLetters, std::string* pSubjectLetters)
{
    std::string& query = *pQueryLetters;
    std::string& subject = *pSubjectLetters;
    if (query.size() != subject.size())
        return;
    PlaceRuns(query, subject, query, subject);
    PlaceRuns(subject, query, query, subject);
}
