/*
 * Reads blastn's tab-separated output into BlastHit values and writes them out as the classic
 * two-sequence text page. ReadBlastTable splits the text into lines and hands each non-blank one
 * to ReadHit, which checks the field count and the integers, and checks that the coordinates agree
 * with the aligned letters. WriteTwoSequencePage writes the head naming both sequences, then the
 * hits by falling raw score, then the parameter line. WriteHit cuts each alignment into 60-column
 * blocks and counts each block's end positions from its letters, not from blastn.
 */
#include "align/two_sequence_page.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

// ReadHit takes the fields by index in exactly this order, fields[0] qstart through fields[12]
// sstrand, so a change here needs the same change there.
const char kBlastTableFormat[] =
    "6 qstart qend sstart send qseq sseq bitscore score evalue nident length gaps sstrand";

namespace {

constexpr std::size_t kColumns = 60;

// Succeeds only when the whole text is one int in range: "12x", "" and a number too large for int
// all fail.
bool ReadInt(std::string_view text, int* pn)
{
    const auto [pStop, ec] = std::from_chars(text.data(), text.data() + text.size(), *pn);
    return !text.empty() && ec == std::errc() && pStop == text.data() + text.size();
}

// Removing '\r' as well lets a table with "\r\n" line ends read like one with "\n".
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Letters of an aligned stretch, gaps not counted: "AC-GT" gives 4.
int CountLetters(std::string_view letters)
{
    return static_cast<int>(letters.size() - static_cast<std::size_t>(std::count(letters.begin(), letters.end(), '-')));
}

bool ReadHit(std::string_view line, BlastHit* pHit)
{
    std::vector<std::string_view> fields;
    // Splitting on every tab keeps empty fields, so a line with a field missing or one too many
    // fails the count of 13.
    for (std::size_t nPos = 0;;) {
        const std::size_t nTab = line.find('\t', nPos);
        fields.push_back(Trimmed(line.substr(nPos, nTab == std::string_view::npos ? nTab : nTab - nPos)));
        if (nTab == std::string_view::npos)
            break;
        nPos = nTab + 1;
    }
    if (fields.size() != 13)
        return false;
    BlastHit& hit = *pHit;
    if (!ReadInt(fields[0], &hit.nQueryStart) || !ReadInt(fields[1], &hit.nQueryEnd) ||
        !ReadInt(fields[2], &hit.nSubjectStart) || !ReadInt(fields[3], &hit.nSubjectEnd) ||
        !ReadInt(fields[7], &hit.nScore) || !ReadInt(fields[9], &hit.nIdentities) ||
        !ReadInt(fields[10], &hit.nLength) || !ReadInt(fields[11], &hit.nGaps))
        return false;
    hit.strQueryLetters = fields[4];
    hit.strSubjectLetters = fields[5];
    hit.strBits = fields[6];
    hit.strExpect = fields[8];
    if (fields[12] != "plus" && fields[12] != "minus")
        return false;
    hit.bMinus = fields[12] == "minus";

    // The page counts positions from the letters; a hit whose numbers disagree with them
    // would print wrong coordinates.
    const int nSubjectSpan = hit.bMinus ? hit.nSubjectStart - hit.nSubjectEnd : hit.nSubjectEnd - hit.nSubjectStart;
    // Example: qstart 10, qend 14 and qseq "AC-GTA" (5 letters) pass, since 14 − 10 + 1 = 5; on
    // the minus strand sstart 20 and send 16 give a span of 4, so sseq must hold 5 letters.
    return !hit.strQueryLetters.empty() && hit.strQueryLetters.size() == hit.strSubjectLetters.size() &&
           hit.nQueryStart >= 1 && hit.nQueryEnd - hit.nQueryStart + 1 == CountLetters(hit.strQueryLetters) &&
           std::min(hit.nSubjectStart, hit.nSubjectEnd) >= 1 &&
           nSubjectSpan + 1 == CountLetters(hit.strSubjectLetters);
}

// As BLAST shows shares: rounded, but 100% only when all of them.
int Percent(int nPart, int nWhole)
{
    if (nWhole <= 0)
        return 0;
    if (nPart == nWhole)
        return 100;
    // 59 of 60 is 98.3, shown as 98; 599 of 600 would round to 100 and is held at 99.
    return std::min(99, static_cast<int>(0.5 + 100.0 * nPart / nWhole));
}

int Digits(int n)
{
    return static_cast<int>(std::to_string(n).size());
}

std::string LeftJustified(int n, int nWidth)
{
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < nWidth)
        s.append(static_cast<std::size_t>(nWidth) - s.size(), ' ');
    return s;
}

// Each six-character window holding one of the labels in any case before ':' gets a blank before
// the colon, so "Query:" becomes "Query :"; once the blank is in, the same window no longer
// matches.
std::string ShownName(const std::string& strName, const char* pszUnnamed)
{
    if (strName.empty())
        return pszUnnamed;
    std::string s = strName;
    for (const char* pszLabel : {"query", "sbjct"}) {
        for (std::size_t nPos = 0; nPos + 6 <= s.size(); ++nPos) {
            bool bMatch = s[nPos + 5] == ':';
            for (std::size_t i = 0; i < 5 && bMatch; ++i)
                bMatch = (s[nPos + i] | 0x20) == pszLabel[i];
            if (bMatch)
                s.insert(nPos + 5, 1, ' ');
        }
    }
    return s;
}

void WriteHit(const BlastHit& hit, std::string& page)
{
    page += " Score = " + hit.strBits + " bits (" + std::to_string(hit.nScore) + "), Expect = " + hit.strExpect +
            "\n";
    page += " Identities = " + std::to_string(hit.nIdentities) + "/" + std::to_string(hit.nLength) + " (" +
            std::to_string(Percent(hit.nIdentities, hit.nLength)) + "%), Gaps = " + std::to_string(hit.nGaps) +
            "/" + std::to_string(hit.nLength) + " (" + std::to_string(Percent(hit.nGaps, hit.nLength)) + "%)\n";
    page += hit.bMinus ? " Strand = Plus / Minus\n" : " Strand = Plus / Plus\n";
    page += "\n";

    // Start numbers are padded to the widest of the four coordinates so that every block's letters
    // begin in the same column; the indent of 7 ("Query: ") plus that width plus 2 puts the match
    // line under them.
    const int nWidth = std::max({Digits(hit.nQueryStart), Digits(hit.nQueryEnd), Digits(hit.nSubjectStart),
                                 Digits(hit.nSubjectEnd)});
    const std::string strIndent(7 + static_cast<std::size_t>(nWidth) + 2, ' ');
    const int nStep = hit.bMinus ? -1 : 1;
    int nQuery = hit.nQueryStart;
    int nSubject = hit.nSubjectStart;
    for (std::size_t nOffset = 0; nOffset < hit.strQueryLetters.size(); nOffset += kColumns) {
        const std::string queryPart = hit.strQueryLetters.substr(nOffset, kColumns);
        const std::string subjectPart = hit.strSubjectLetters.substr(nOffset, kColumns);
        const int nQueryLetters = CountLetters(queryPart);
        const int nSubjectLetters = CountLetters(subjectPart);
        // A line of gaps only shows the position of the letter before it at both ends.
        const int nQueryFirst = nQueryLetters ? nQuery : nQuery - 1;
        const int nQueryLast = nQuery + nQueryLetters - 1;
        const int nSubjectFirst = nSubjectLetters ? nSubject : nSubject - nStep;
        const int nSubjectLast = nSubject + nStep * (nSubjectLetters - 1);

        std::string match;
        for (std::size_t i = 0; i < queryPart.size(); ++i)
            match += SameBase(queryPart[i], subjectPart[i]) ? '|' : ' ';
        // Trailing blanks are dropped, and a block without any match gets an empty line instead of
        // the indent.
        while (!match.empty() && match.back() == ' ')
            match.pop_back();

        page += "Query: " + LeftJustified(nQueryFirst, nWidth) + "  " + queryPart + " " + std::to_string(nQueryLast) +
                "\n";
        page += (match.empty() ? std::string() : strIndent + match) + "\n";
        page += "Sbjct: " + LeftJustified(nSubjectFirst, nWidth) + "  " + subjectPart + " " +
                std::to_string(nSubjectLast) + "\n";
        page += "\n";
        nQuery += nQueryLetters;
        nSubject += nStep * nSubjectLetters;
    }
}

std::string FormatExpect(double d)
{
    char sz[32];
    // %g gives "10" for 10 and "1e-05" for 0.00001.
    std::snprintf(sz, sizeof sz, "%g", d);
    return sz;
}

} // namespace

bool SameBase(char a, char b)
{
    // Only ASCII letters are raised to upper case, so the comparison ignores case just for a to z.
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    // A gap or an unknown (or masked) base matches nothing.
    return a != '-' && upper(a) != 'N' && upper(a) == upper(b);
}

// Hits are appended as each line is read, so those before a line that fails stay in *pHits when
// false is returned.
bool ReadBlastTable(std::string_view text, std::vector<BlastHit>* pHits)
{
    std::size_t nPos = 0;
    while (nPos < text.size()) {
        std::size_t nEnd = text.find('\n', nPos);
        if (nEnd == std::string_view::npos)
            nEnd = text.size();
        const std::string_view line = text.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (Trimmed(line).empty())
            continue;
        BlastHit hit;
        if (!ReadHit(line, &hit))
            return false;
        pHits->push_back(std::move(hit));
    }
    return true;
}

std::string WriteTwoSequencePage(const SequenceInput& query, const SequenceInput& subject,
                                 const std::vector<BlastHit>& hits, const AlignmentParameters& params)
{
    // Each column of a hit takes about four characters on the page (query, match and subject
    // lines, their labels and numbers): room for all at once spares the copies of growing.
    std::size_t nRoom = 1024 + query.strName.size() + subject.strName.size();
    for (const BlastHit& hit : hits)
        nRoom += 256 + 4 * hit.strQueryLetters.size();
    std::string page;
    page.reserve(nRoom);
    page = "BLAST 2 SEQUENCES RESULTS, BLASTN (NCBI BLAST+)\n\n";
    page += "Sequence 1: " + ShownName(query.strName, "lcl|seq_1") + "\n";
    page += "Length = " + std::to_string(query.strLetters.size()) + "\n";
    page += "Sequence 2: " + ShownName(subject.strName, "lcl|seq_2") + "\n";
    page += "Length = " + std::to_string(subject.strLetters.size()) + "\n\n";

    // Sorting pointers leaves hits in blastn's order; stable_sort keeps that order among hits of
    // equal raw score.
    std::vector<const BlastHit*> order;
    for (const BlastHit& hit : hits)
        order.push_back(&hit);
    std::stable_sort(order.begin(), order.end(),
                     [](const BlastHit* a, const BlastHit* b) { return a->nScore > b->nScore; });
    for (const BlastHit* pHit : order)
        WriteHit(*pHit, page);
    if (hits.empty())
        page += "***** No significant similarity was found *****\n\n";

    // The parameters line ends the page whether or not there were hits.
    page += "Parameters: blastn, match " + std::to_string(params.nReward) + ", mismatch " +
            std::to_string(params.nPenalty) + ", gap open " + std::to_string(params.nGapOpen) + ", gap extend " +
            std::to_string(params.nGapExtend) + ", expect " + FormatExpect(params.dExpect) + ", word size " +
            std::to_string(params.nWordSize) + ", filter " + (params.bFilter ? "on" : "off") + "\n";
    return page;
}
