/*
 * Builds the three-letter forms of sequences and rewrites blastn's hits on those forms with the
 * original letters. ThreeLetterForm replaces one base and its IUPAC either-code.
 * ShowOriginalLetters walks a hit's aligned columns with 1-based inclusive coordinates, reading
 * the query forward and the subject forward or backward by strand. It then lets
 * PlaceGapsByConversion move the gaps and recounts identities with SameBase.
 */
#include "align/three_letter_alignment.h"

#include "align/gap_placement.h"

namespace {

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A letter as blastn shows it in an alignment: upper case, U as T.
char Shown(char c)
{
    const char upper = Upper(c);
    return upper == 'U' ? 'T' : upper;
}

char ShownComplement(char c)
{
    switch (Shown(c)) {
    case 'A': return 'T';
    case 'T': return 'A';
    case 'C': return 'G';
    case 'G': return 'C';
    case 'R': return 'Y';
    case 'Y': return 'R';
    case 'K': return 'M';
    case 'M': return 'K';
    case 'B': return 'V';
    case 'V': return 'B';
    case 'D': return 'H';
    case 'H': return 'D';
    default: return Shown(c); // S, W and N are their own complements
    }
}

} // namespace

std::string ThreeLetterForm(std::string_view letters, ThreeLetterReading reading)
{
    const char cFrom = reading == ThreeLetterReading::CAsT ? 'c' : 'g';
    // For CAsT, 'c' and 'y' become 't', so "CyG" turns into "TtG". For GAsA, 'g' and 'r' become
    // 'a'.
    const char cEither = reading == ThreeLetterReading::CAsT ? 'y' : 'r';
    const char cTo = reading == ThreeLetterReading::CAsT ? 't' : 'a';
    std::string form(letters);
    for (char& c : form) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower == cFrom || lower == cEither)
            c = c == lower ? cTo : Upper(cTo);
    }
    return form;
}

bool ShowOriginalLetters(const std::string& strQuery, const std::string& strSubject, BlastHit* pHit)
{
    BlastHit& hit = *pHit;
    const auto within = [](int nPos, const std::string& letters) {
        return nPos >= 1 && static_cast<std::size_t>(nPos) <= letters.size();
    };
    // The two rows are walked column by column, so they must have the same length.
    if (hit.strQueryLetters.size() != hit.strSubjectLetters.size() || !within(hit.nQueryStart, strQuery) ||
        !within(hit.nQueryEnd, strQuery) || !within(hit.nSubjectStart, strSubject) ||
        !within(hit.nSubjectEnd, strSubject))
        return false;

    // On the minus strand the subject coordinates descend from nSubjectStart to nSubjectEnd.
    const int nStep = hit.bMinus ? -1 : 1;
    int nQuery = hit.nQueryStart;
    int nSubject = hit.nSubjectStart;
    for (std::size_t i = 0; i < hit.strQueryLetters.size(); ++i) {
        char& q = hit.strQueryLetters[i];
        char& s = hit.strSubjectLetters[i];
        // A '-' consumes no letter, so that column leaves the position unchanged.
        if (q != '-') {
            if (!within(nQuery, strQuery))
                return false;
            q = Shown(strQuery[static_cast<std::size_t>(nQuery - 1)]);
            ++nQuery;
        }
        if (s != '-') {
            if (!within(nSubject, strSubject))
                return false;
            const char c = strSubject[static_cast<std::size_t>(nSubject - 1)];
            s = hit.bMinus ? ShownComplement(c) : Shown(c);
            nSubject += nStep;
        }
    }
    // After the walk each position is one step past its end. For a plus hit from 10 to 12 with
    // three query letters, nQuery is 13. Any other value means the rows do not match the
    // coordinates.
    if (nQuery - 1 != hit.nQueryEnd || nSubject - nStep != hit.nSubjectEnd)
        return false;
    // Identities are counted only after the gaps have moved, since moving a gap changes which
    // letters share a column.
    PlaceGapsByConversion(&hit.strQueryLetters, &hit.strSubjectLetters);
    int nIdentities = 0;
    for (std::size_t i = 0; i < hit.strQueryLetters.size(); ++i)
        nIdentities += SameBase(hit.strQueryLetters[i], hit.strSubjectLetters[i]);
    hit.nIdentities = nIdentities;
    return true;
}

bool ShowOriginalLetters(const std::string& strQuery, const std::string& strSubject, std::vector<BlastHit>* pHits)
{
    // Stops at the first failing hit, leaving the hits before it already rewritten.
    for (BlastHit& hit : *pHits)
        if (!ShowOriginalLetters(strQuery, strSubject, &hit))
            return false;
    return true;
}
