// Steps shared by the Html... operations of CCharz.

#include "html/internal/charz_html_build.h"

#include <cstdio>

#include "html/internal/charz_html_index.h"
#include "html/internal/page_template.h"

// ---- fragments -------------------------------------------------------------------------------

HtmlFragment& HtmlFragment::operator<<(const char* psz)
{
    if (!Failed())
        m_text.Append(psz);
    return *this;
}

HtmlFragment& HtmlFragment::operator<<(const CCharz& z)
{
    if (!Failed())
        m_text.Append(z);
    return *this;
}

HtmlFragment& HtmlFragment::operator<<(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return *this << text;
}

HtmlFragment& HtmlFragment::operator<<(char ch)
{
    if (!Failed())
        m_text.AppendChar(ch);
    return *this;
}

bool HtmlInsertFragment(CCharz& page, int nPos, const HtmlFragment& fragment)
{
    if (fragment.Failed())
        return false;
    if (fragment.Text().m_len == 0)
        return true;
    return HtmlPageIndex::Insert(page, fragment.Text(), nPos) >= 0;
}

int HtmlFindInsertMarker(CCharz& page)
{
    return HtmlPageIndex::FindInsertMarker(page);
}

// ---- colours and styles ----------------------------------------------------------------------------

void HtmlAppendColor(HtmlFragment& fragment, int rgb)
{
    // A value above 0xFFFFFF keeps all its digits; a negative one shows its 32 bits.
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
    fragment << text;
}

int HtmlRgb(int r, int g, int b)
{
    return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

namespace {

const char* const kStyleTags[kHtmlStyleTagCount] = {"B",   "U",   "I",     "S",     "sup",
                                                     "sub", "big", "small", "blink", "TT"};

} // namespace

void HtmlAppendStyleTags(HtmlFragment& fragment, int nStyles, bool bClosing)
{
    // Closing tags follow the bit order too, not the reverse of the opening ones.
    for (int i = 0; i < kHtmlStyleTagCount; ++i)
        if (nStyles & (1 << i))
            fragment << (bClosing ? "</" : "<") << kStyleTags[i] << ">";
}

// ---- text --------------------------------------------------------------------------------------

void HtmlAppendConvertedText(HtmlFragment& fragment, const CCharz& page, const char* text)
{
    CCharz converted(text);
    converted.m_bMsgBox = page.m_bMsgBox;
    // "<BR>" written by the caller becomes a list item boundary as well as our own "<br>".
    converted.m_bNoCase = true;
    bool bDone = !converted.m_bError;

    if (bDone && !page.m_bPre)
        bDone = converted.ReplaceAll("\r\n", "\n") >= 0 && converted.ReplaceAll("\n", "<br>") >= 0;

    if (bDone && (page.m_bOrderedList || page.m_bBulletList)) {
        // A text ending in a line break therefore ends with an empty item.
        bDone = converted.Insert("<li>", 0) >= 0;
        if (bDone) {
            converted.Append("</li>");
            bDone = !converted.m_bError;
        }
        if (bDone && page.m_bPre)
            bDone = converted.ReplaceAll("\r\n", "\n") >= 0 && converted.ReplaceAll("\n", "</li><li>") >= 0;
        else if (bDone)
            bDone = converted.ReplaceAll("<br>", "</li><li>") >= 0;
    }

    if (bDone)
        fragment << converted;
    else
        fragment.Fail();
}

// ---- fonts -------------------------------------------------------------------------------------

bool HtmlFontOpen(const CCharz& page)
{
    return page.m_bFontColor || page.m_bFontFace || page.m_bFontSize;
}

void HtmlAppendFontTag(HtmlFragment& fragment, const CCharz& page, bool bColor, int nColor, bool bFace,
                       const char* face, bool bSize, int nSize)
{
    // Only one font element is ever open: the new tag repeats what stays in force.
    if (HtmlFontOpen(page))
        fragment << "</font>";
    fragment << "<font";
    if (bColor) {
        fragment << " color=\"";
        HtmlAppendColor(fragment, nColor);
        fragment << "\"";
    }
    if (bFace)
        fragment << " face=\"" << face << "\"";
    if (bSize)
        fragment << " size=\"" << nSize << "\"";
    fragment << ">";
}
