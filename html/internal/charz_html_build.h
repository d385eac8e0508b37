#pragma once
// Only the core library's own sources may use this header.
#ifndef CORVINA_CORE_INTERNAL
#error "an internal header of corvina_core"
#endif
// Steps shared by the Html... operations of CCharz. (Not part of the public interface.)

#include "text/charz.h"

// The marker and attribute searches of an HTML operation ignore letter case; the page's own
// setting comes back however the operation ends.
class HtmlNoCase {
public:
    explicit HtmlNoCase(CCharz& page) : m_page(page), m_bPrevious(page.m_bNoCase) { page.m_bNoCase = true; }
    ~HtmlNoCase() { m_page.m_bNoCase = m_bPrevious; }
    HtmlNoCase(const HtmlNoCase&) = delete;
    HtmlNoCase& operator=(const HtmlNoCase&) = delete;

private:
    CCharz& m_page;
    bool m_bPrevious;
};

// A piece of page text built before it goes into the page. It shows its failures only when
// the page would, and once one append has failed it stops, so a lost allocation gives one
// message and not one per remaining piece.
class HtmlFragment {
public:
    explicit HtmlFragment(const CCharz& page) { m_text.m_bMsgBox = page.m_bMsgBox; }

    HtmlFragment& operator<<(const char* psz);   // null adds nothing
    HtmlFragment& operator<<(const CCharz& z);   // a string in error state adds nothing
    HtmlFragment& operator<<(int n);             // decimal
    HtmlFragment& operator<<(char ch);           // NUL adds nothing

    void Fail() { m_bFailed = true; }
    bool Failed() const { return m_bFailed || m_text.m_bError; }
    CCharz& Text() { return m_text; }
    const CCharz& Text() const { return m_text; }

private:
    CCharz m_text;
    bool m_bFailed = false;
};

// Puts the fragment at nPos of the page. An empty fragment changes nothing and counts as
// done; false when the fragment could not be built or the page could not grow.
bool HtmlInsertFragment(CCharz& page, int nPos, const HtmlFragment& fragment);

// Position of the first insertion marker from the start of the page, or -1.
int HtmlFindInsertMarker(CCharz& page);

// The insertion step of the body operations (after their refusal test): build(fragment)
// writes the fragment, which then goes in directly before the insertion marker. False when
// the marker is missing (nothing is built then) or the fragment could not be inserted.
template <typename Build>
bool HtmlInsertBody(CCharz& page, Build build)
{
    HtmlNoCase noCase(page);
    const int nMarker = HtmlFindInsertMarker(page);
    if (nMarker < 0)
        return false;
    HtmlFragment fragment(page);
    build(fragment);
    return HtmlInsertFragment(page, nMarker, fragment);
}

// "#" and the colour's hexadecimal digits in upper case, at least six of them.
void HtmlAppendColor(HtmlFragment& fragment, int rgb);
// 0xRRGGBB from three values, of which only the low byte of each counts.
int HtmlRgb(int r, int g, int b);

// Opening or closing tags of the ten style bits set in nStyles, always in bit order.
void HtmlAppendStyleTags(HtmlFragment& fragment, int nStyles, bool bClosing);
inline constexpr int kHtmlStyleTagCount = 10;

// Text for the body: line breaks become "<br>" outside preformatted mode, and each line a
// list item while a list is open.
void HtmlAppendConvertedText(HtmlFragment& fragment, const CCharz& page, const char* text);

// An opening font tag with the attributes in force: colour, face, size in this order, after
// closing the font element that is open.
void HtmlAppendFontTag(HtmlFragment& fragment, const CCharz& page, bool bColor, int nColor, bool bFace,
                       const char* face, bool bSize, int nSize);

// The closing tag of a font element, when one is open.
bool HtmlFontOpen(const CCharz& page);
