#include "analysis/blast_reader.h"

#include <algorithm>
#include <iterator>

namespace {

// What the letter column of an alignment line loses: line ends, blanks, digits, TABs and every
// other control character (old NCBI pages join definition lines with 0x01); none of them is
// a letter of the alignment.
const char kNoLetters[] = "\r\n 1234567890\t"
                          "\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F"
                          "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F";

constexpr std::string_view kQueryLabel = "query";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text of the page; empty for a text in error state.
std::string_view View(const CCharz& page)
{
    const char* psz = page.GetString();
    return psz ? std::string_view(psz, static_cast<std::size_t>(page.GetLength())) : std::string_view();
}

// True when word stands in text at nAt, its letters in any case.
bool HoldsAt(std::string_view text, std::size_t nAt, std::string_view word)
{
    if (nAt > text.size() || text.size() - nAt < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (AsciiLower(text[nAt + i]) != AsciiLower(word[i]))
            return false;
    }
    return true;
}

// The first place of word in text at or after nFrom, its letters in any case; npos if none.
std::size_t FindAnyCase(std::string_view text, std::string_view word, std::size_t nFrom)
{
    for (std::size_t i = nFrom; i < text.size() && text.size() - i >= word.size(); ++i) {
        if (HoldsAt(text, i, word))
            return i;
    }
    return std::string_view::npos;
}

// True when only blanks stand between the beginning of a line and nAt.
bool BeginsLine(std::string_view text, std::size_t nAt)
{
    std::size_t i = nAt;
    while (i > 0 && IsBlank(text[i - 1]))
        --i;
    return i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r' || (i >= 4 && text.substr(i - 4, 4) == "<br>");
}

// True when blanks and a digit follow at nAt (just behind a label).
bool NumberFollows(std::string_view text, std::size_t nAt)
{
    if (nAt >= text.size() || !IsBlank(text[nAt]))
        return false;
    while (nAt < text.size() && IsBlank(text[nAt]))
        ++nAt;
    return nAt < text.size() && IsDigit(text[nAt]);
}

bool IsAlignmentLine(std::string_view text, std::size_t nAt, std::string_view label)
{
    return HoldsAt(text, nAt, label) && BeginsLine(text, nAt) && NumberFollows(text, nAt + label.size());
}

// The start number behind a label that ends at nAt: blanks, then digits, read in 32 bits as
// CCharz reads numbers.
int StartNumber(std::string_view text, std::size_t nAt)
{
    while (nAt < text.size() && IsBlank(text[nAt]))
        ++nAt;
    unsigned int n = 0;
    for (; nAt < text.size() && IsDigit(text[nAt]); ++nAt)
        n = n * 10u + static_cast<unsigned int>(text[nAt] - '0');
    return static_cast<int>(n);
}

// The letter column of the line whose label ends at nAt: the rest of the line, which ends at
// the first "<br>" or line feed (or the end of block), without what is no letter.
CCharz LetterColumn(std::string_view block, std::size_t nAt)
{
    const std::size_t nEnd = std::min({block.find("<br>", nAt), block.find('\n', nAt), block.size()});
    CCharz column(block.data() + nAt, static_cast<int>(nEnd - nAt));
    column.m_bMsgBox = false;
    column.RemoveChars(0, kNoLetters);
    return column;
}

} // namespace

CCharz ReadAlignmentLetters(const CCharz& page, const char* label, int* pnFirstNumber)
{
    CCharz work(page);
    work.SetNoCase(true);
    CCharz result;

    // Only the first alignment block: everything from the score line of the next one on
    // belongs to another alignment.
    const int nFirstQuery = work.FindEnd(0, "query:");
    if (nFirstQuery != -1) {
        const int nNextScore = work.Find(nFirstQuery, "score");
        if (nNextScore != -1)
            work.Delete(nNextScore, -1);
    }
    // The lines are cut from a copy, so that searching them leaves the label search of
    // work to FindNext.
    CCharz lines(work);

    bool bFirst = true;
    for (int p = work.FindEnd(0, label); p != -1; p = work.FindNext()) {
        CCharz line;
        line.m_bMsgBox = false;
        if (bFirst && pnFirstNumber) {
            int nEnd = 0;
            *pnFirstNumber = lines.GetInt(p, nEnd);
        }
        bFirst = false;
        // The line ends at its first "<br>" or line feed, whichever comes first. "<br>" is looked
        // for only up to the line feed, so that no line copies or searches the rest of the page.
        const int nLineFeed = lines.Find(p, '\n');
        int nEnd = nLineFeed;
        if (lines.m_str && p <= lines.m_len) {
            const int nLimit = nLineFeed == -1 ? lines.m_len : nLineFeed;
            const std::size_t nBreak =
                std::string_view(lines.m_str + p, static_cast<std::size_t>(nLimit - p)).find("<br>");
            nEnd = nBreak == std::string_view::npos ? nLineFeed : p + static_cast<int>(nBreak);
        }
        line.SetMid(lines, p, nEnd);
        line.RemoveChars(0, kNoLetters);
        result += line;
    }
    return result;
}

std::size_t FindAlignmentLine(std::string_view text, std::string_view label, std::size_t nFrom)
{
    for (std::size_t p = FindAnyCase(text, label, nFrom); p != std::string_view::npos;
         p = FindAnyCase(text, label, p + 1)) {
        if (IsAlignmentLine(text, p, label))
            return p;
    }
    return std::string_view::npos;
}

std::size_t FindLastAlignmentLine(std::string_view text, std::string_view label)
{
    for (std::size_t p = text.size(); p > 0; --p) {
        if (IsAlignmentLine(text, p - 1, label))
            return p - 1;
    }
    return std::string_view::npos;
}

CCharz ReadBlastPlusLetters(const CCharz& page, const char* label, int* pnFirstNumber)
{
    const std::string_view text = View(page);
    const std::string_view strLabel(label);
    CCharz result;
    const std::size_t nFirstQuery = FindAlignmentLine(text, kQueryLabel, 0);
    if (nFirstQuery == std::string_view::npos)
        return result;
    // Only the first alignment block, as in the classic layout: the next one begins with its
    // score line.
    const std::string_view block = text.substr(0, FindAnyCase(text, "score", nFirstQuery + kQueryLabel.size()));

    bool bFirst = true;
    for (std::size_t p = FindAlignmentLine(block, strLabel, nFirstQuery); p != std::string_view::npos;
         p = FindAlignmentLine(block, strLabel, p + strLabel.size())) {
        if (bFirst && pnFirstNumber)
            *pnFirstNumber = StartNumber(block, p + strLabel.size());
        bFirst = false;
        result += LetterColumn(block, p + strLabel.size());
    }
    return result;
}

bool HasBlastPlusLayout(const CCharz& page)
{
    const std::string_view text = View(page);
    return FindAnyCase(text, "query:", 0) == std::string_view::npos &&
           FindAlignmentLine(text, kQueryLabel, 0) != std::string_view::npos;
}

bool SaysNoSimilarity(const CCharz& page)
{
    const std::string_view text = View(page);
    return std::any_of(std::begin(kNoSimilarityNotices), std::end(kNoSimilarityNotices),
                       [text](std::string_view notice) { return text.find(notice) != std::string_view::npos; });
}

CCharz ReadQueryLetters(const CCharz& page, int* pnFirstNumber)
{
    if (HasBlastPlusLayout(page))
        return ReadBlastPlusLetters(page, "query", pnFirstNumber);
    return ReadAlignmentLetters(page, "query:", pnFirstNumber);
}

CCharz ReadSbjctLetters(const CCharz& page)
{
    if (HasBlastPlusLayout(page))
        return ReadBlastPlusLetters(page, "sbjct", nullptr);
    return ReadAlignmentLetters(page, "sbjct:", nullptr);
}
