// CCharz as an HTML page: the font element of the body (colour, face, size).

#include <cstring>

#include "html/internal/charz_html_build.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

bool CCharz::HtmlFontColor(int r, int g, int b)
{
    return HtmlFontColor(HtmlRgb(r, g, b));
}

bool CCharz::HtmlFontColor(int rgb)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            HtmlAppendFontTag(f, *this, true, rgb, m_bFontFace, m_szFontFace, m_bFontSize, m_nFontSize);
        }))
        return false;
    m_bFontColor = true;
    m_nFontColor = rgb;
    return true;
}

bool CCharz::HtmlFontFace(const char* face)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    // The name is kept for the later font tags in a field of 100 bytes: a longer name is
    // refused rather than written once whole and afterwards cut.
    const int nLength = TextLength(face);
    CHARZ_CHECK_ARGUMENT(nLength < static_cast<int>(sizeof m_szFontFace), "strlen(face) < 100", false);
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            HtmlAppendFontTag(f, *this, m_bFontColor, m_nFontColor, true, face, m_bFontSize, m_nFontSize);
        }))
        return false;
    m_bFontFace = true;
    std::memset(m_szFontFace, 0, sizeof m_szFontFace);
    if (nLength > 0)
        std::memcpy(m_szFontFace, face, static_cast<std::size_t>(nLength));
    return true;
}

bool CCharz::HtmlFontSize(int size)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            HtmlAppendFontTag(f, *this, m_bFontColor, m_nFontColor, m_bFontFace, m_szFontFace, true, size);
        }))
        return false;
    m_bFontSize = true;
    m_nFontSize = size;
    return true;
}
