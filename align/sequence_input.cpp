/*
 * Parses a pasted sequence text line by line into a SequenceInput, keeping the header's name and
 * the nucleotide letters, and stops at the first broken rule with a German message that names the
 * line and, for bad characters, the column. Lines are split at LF, CR LF or CR, and lines holding
 * only blanks are skipped. A header is accepted only before any other content. The output is reset
 * first, so after a failure it may still hold the letters read up to that point.
 */
#include "align/sequence_input.h"

#include <cstdio>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The IUPAC nucleotide codes; blastn would drop any other letter silently and shift every
// position behind it.
bool IsNucleotideCode(char c)
{
    switch (c) {
    case 'A': case 'C': case 'G': case 'T': case 'U': case 'R': case 'Y': case 'K':
    case 'M': case 'S': case 'W': case 'B': case 'D': case 'H': case 'V': case 'N':
    case 'a': case 'c': case 'g': case 't': case 'u': case 'r': case 'y': case 'k':
    case 'm': case 's': case 'w': case 'b': case 'd': case 'h': case 'v': case 'n':
        return true;
    default:
        return false;
    }
}

// The character as the message shows it: printable ASCII quoted, always with its code, so
// that a byte that cannot be shown is still named.
std::string DescribeCharacter(char c)
{
    // The cast keeps a byte such as 0xE4 from sign-extending, so it prints as two hex digits.
    const unsigned char uc = static_cast<unsigned char>(c);
    char szCode[16];
    std::snprintf(szCode, sizeof szCode, "0x%02X", uc);
    // Space and DEL fall outside the range, so a TAB (0x09) is named only as "(Code 0x09)" while
    // '@' is quoted and given as 0x40.
    if (uc > 0x20 && uc < 0x7F)
        return std::string("\xC2\xBB") + c + "\xC2\xAB (Code " + szCode + ")";
    return std::string("(Code ") + szCode + ")";
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool ReadSequenceInput(std::string_view text, const char* pszWhich, SequenceInput* pSequence,
                       std::string* pstrError, int nFirstLine)
{
    const std::string strWhich(pszWhich);
    *pSequence = SequenceInput();
    // The limit counts every byte of the text, including header, blanks and line ends, and is
    // checked before any parsing.
    if (text.size() > kMaxSequenceTextBytes) {
        *pstrError = strWhich + " ist zu lang (h\xC3\xB6" "chstens " + std::to_string(kMaxSequenceTextBytes) +
                     " Zeichen).";
        return false;
    }

    pSequence->strLetters.reserve(text.size()); // at most every character a letter
    bool bContentSeen = false;
    // One below nFirstLine because the loop increments first: with nFirstLine 5 the first line is
    // numbered 5.
    int nLine = nFirstLine - 1;
    std::size_t nPos = 0;
    while (nPos < text.size()) {
        ++nLine;
        std::size_t nEnd = text.find_first_of("\r\n", nPos);
        if (nEnd == std::string_view::npos)
            nEnd = text.size();
        const std::string_view line = text.substr(nPos, nEnd - nPos);
        // For "ab\r\ncd" the first line is "ab", and nPos moves past both CR and LF to 4. A line
        // end at the very end of the text adds no empty line, because the loop stops at size().
        nPos = nEnd;
        if (nPos < text.size()) // one line end: LF, CR LF or CR
            nPos += (text[nPos] == '\r' && nPos + 1 < text.size() && text[nPos + 1] == '\n') ? 2 : 1;

        // Only spaces and TABs are trimmed. A blank line does not set bContentSeen, so blank lines
        // may come before the header.
        const std::string_view content = Trimmed(line);
        if (content.empty())
            continue;
        if (content.front() == '>') {
            // bContentSeen is also set by any sequence line, even one of digits only, so a header
            // after bases is refused like a second header.
            if (bContentSeen) {
                *pstrError = strWhich + " enth\xC3\xA4lt in Zeile " + std::to_string(nLine) +
                             " eine weitere Kopfzeile (\xC2\xBB>\xC2\xAB am Zeilenanfang). "
                             "Erlaubt ist nur eine Kopfzeile, vor den Basen.";
                return false;
            }
            bContentSeen = true;
            // The whole trimmed line, '>' included, is checked. TAB and bytes from 0x80 upward
            // pass, so names may hold UTF-8.
            for (const char c : content) {
                const unsigned char uc = static_cast<unsigned char>(c);
                if ((uc < 0x20 && c != '\t') || uc == 0x7F) {
                    *pstrError = strWhich + " enth\xC3\xA4lt in ihrer Kopfzeile (Zeile " + std::to_string(nLine) +
                                 ") ein Steuerzeichen " + DescribeCharacter(c) + ".";
                    return false;
                }
            }
            // Trimmed again after '>', so "> foo " yields "foo".
            pSequence->strName = std::string(Trimmed(content.substr(1)));
            continue;
        }
        bContentSeen = true;
        // The untrimmed line is walked so that the 1-based column in messages counts leading
        // blanks too.
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (IsNucleotideCode(c)) {
                pSequence->strLetters += c;
            } else if (IsAsciiLetter(c)) {
                *pstrError = strWhich + " enth\xC3\xA4lt in Zeile " + std::to_string(nLine) + ", Stelle " +
                             std::to_string(i + 1) + ", den Buchstaben \xC2\xBB" + std::string(1, c) +
                             "\xC2\xAB, der f\xC3\xBCr keine Base steht. Erlaubt sind A, C, G, T, U und die "
                             "IUPAC-Codes R, Y, K, M, S, W, B, D, H, V und N.";
                return false;
            } else if (!(c >= '0' && c <= '9') && c != '-' && c != '*' && !IsBlank(c)) {
                *pstrError = strWhich + " enth\xC3\xA4lt in Zeile " + std::to_string(nLine) + ", Stelle " +
                             std::to_string(i + 1) + ", ein unzul\xC3\xA4ssiges Zeichen " + DescribeCharacter(c) +
                             ". Erlaubt sind Buchstaben, Ziffern, Leerzeichen, Zeilenumbr\xC3\xBC" "che, "
                             "\xC2\xBB-\xC2\xAB, \xC2\xBB*\xC2\xAB und eine Kopfzeile, die mit "
                             "\xC2\xBB>\xC2\xAB beginnt.";
                return false;
            }
        }
    }
    // A text of only a header, digits or '-' passes every line check but yields no letters.
    if (pSequence->strLetters.empty()) {
        *pstrError = strWhich + " ist leer: sie enth\xC3\xA4lt keine Basen.";
        return false;
    }
    return true;
}
