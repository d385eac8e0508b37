/*
 * Collects the ASCII letters of a text in order, dropping line breaks, blanks, digits and every
 * other character, and skipping each line whose first character after leading blanks and tabs is
 * '>'.
 */
#include "analysis/sequence_letters.h"

#include <string>

CCharz SequenceLetters(const CCharz& text)
{
    std::string letters;
    // A CCharz without a buffer counts as empty text and gives an empty result.
    const char* p = text.m_str ? text.m_str : "";
    const int n = text.m_str ? text.m_len : 0;
    letters.reserve(static_cast<std::size_t>(n));
    bool bLineStart = true;
    bool bHeader = false;
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        // Either CR or LF starts a new line and ends a header, so CR LF, a lone LF and a lone CR
        // all behave alike.
        if (c == '\n' || c == '\r') {
            bLineStart = true;
            bHeader = false;
            continue;
        }
        // Blanks before a '>' still leave it at the start of its line, as BLAST reads it.
        if (bLineStart && (c == ' ' || c == '\t'))
            continue;
        if (bLineStart && c == '>')
            bHeader = true;
        // Past the first other character, a later '>' on the same line does not start a header:
        // "ac>gt" gives "acgt".
        bLineStart = false;
        if (!bHeader && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            letters += c;
    }
    return CCharz(letters.c_str(), static_cast<int>(letters.size()));
}
