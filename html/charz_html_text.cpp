// CCharz as an HTML page: headings, text, preformatted blocks, styles, lists, rules, links
// and spans, each written directly before the insertion marker.

#include "html/internal/charz_html_build.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

// A CCharz argument that lost its text counts as the empty text.
const char* TextOf(const CCharz& z)
{
    return z.m_str ? z.m_str : "";
}

// Maps 1 to "center" and 2 to "right"; any other value, such as 0, 5 or a negative one, gives
// "left".
const char* AlignmentWord(int align)
{
    switch (align) {
    case 1:
        return "center";
    case 2:
        return "right";
    default:
        return "left";
    }
}

} // namespace

// ---- headings and text -----------------------------------------------------------------------

bool CCharz::HtmlHeading(const char* text, int level)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return HtmlInsertBody(*this, [&](HtmlFragment& f) {
        // The level goes in as a decimal number without a range check, so level 2 gives
        // "<H2>text</H2>\r\n". The text is written as it stands, without the line-break conversion
        // HtmlText applies, and a null text adds nothing.
        f << "<H" << level << ">" << text << "</H" << level << ">\r\n";
    });
}

bool CCharz::HtmlHeading(CCharz text, int level)
{
    return HtmlHeading(TextOf(text), level);
}

bool CCharz::HtmlText(const char* text)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    // The conversion reads this page's m_bPre and list state, so the same text comes out
    // differently after HtmlPre or a list call. Those calls must come first.
    return HtmlInsertBody(*this, [&](HtmlFragment& f) { HtmlAppendConvertedText(f, *this, text); });
}

bool CCharz::HtmlText(CCharz text)
{
    return HtmlText(TextOf(text));
}

bool CCharz::HtmlColoredText(const char* text, int rgb, int styles)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    // A font element of its own, closed again: the builder's font stays as it is.
    return HtmlInsertBody(*this, [&](HtmlFragment& f) {
        // Colour 0xFF0000 is written as "#FF0000".
        f << "<font color=\"";
        HtmlAppendColor(f, rgb);
        f << "\">";
        // These style tags are opened before the text and closed after it, apart from m_nStyles.
        // The page's recorded styles stay as they were.
        HtmlAppendStyleTags(f, styles, false);
        HtmlAppendConvertedText(f, *this, text);
        HtmlAppendStyleTags(f, styles, true);
        f << "</font>";
    });
}

bool CCharz::HtmlColoredText(CCharz text, int rgb, int styles)
{
    return HtmlColoredText(TextOf(text), rgb, styles);
}

// ---- preformatted mode, paragraphs, line breaks ---------------------------------------------------

bool CCharz::HtmlPre(bool bOn)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    // The old state is taken before the insert, so a tag is written only when the mode changes. A
    // repeated HtmlPre(true) builds an empty fragment.
    const bool bWasOn = m_bPre;
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            if (bOn && !bWasOn)
                f << "<pre>\r\n";
            else if (!bOn && bWasOn)
                f << "</pre>\r\n\r\n";
        }))
        return false;
    // The mode is recorded only after a successful insert. When the marker is missing, no tag is
    // written and m_bPre keeps its old value.
    m_bPre = bOn;
    return true;
}

bool CCharz::HtmlParagraph()
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    // A paragraph cannot stand inside "pre": leave it and come back.
    return HtmlInsertBody(*this, [&](HtmlFragment& f) {
        // In preformatted mode this writes "</pre>\r\n<p>\r\n<pre>\r\n". Otherwise it writes
        // "<p>\r\n".
        f << (m_bPre ? "</pre>\r\n<p>\r\n<pre>\r\n" : "<p>\r\n");
    });
}

bool CCharz::HtmlLineBreak()
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    // Unlike the block tags, the break gets no CR LF after it.
    return HtmlInsertBody(*this, [](HtmlFragment& f) { f << "<br>"; });
}

// ---- styles ----------------------------------------------------------------------------------------

bool CCharz::HtmlSetStyles(int styles)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    // Only bits that change produce tags. With m_nStyles 0b011 and styles 0b110, nClosing is 0b001
    // and nOpening is 0b100, while bit 1 stays open untouched.
    const int nClosing = m_nStyles & ~styles;
    const int nOpening = styles & ~m_nStyles;
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            // One pass in bit order, so a closed style can come before an opened one.
            for (int i = 0; i < kHtmlStyleTagCount; ++i) {
                HtmlAppendStyleTags(f, nClosing & (1 << i), true);
                HtmlAppendStyleTags(f, nOpening & (1 << i), false);
            }
        }))
        return false;
    // The new set is stored only after its tags went into the page, so the recorded styles match
    // the tags written.
    m_nStyles = styles;
    return true;
}

int CCharz::HtmlGetStyles() const
{
    return m_nStyles;
}

// ---- lists ----------------------------------------------------------------------------------------

bool CCharz::HtmlBeginOrderedList(char type, int start)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            // An open ordered list is closed first, so lists of this kind never nest. Type 'z'
            // leaves out the type attribute, and start is always written: ('a', 3) gives "<ol
            // type=a start=3>\r\n".
            if (m_bOrderedList)
                f << "</ol>";
            f << "<ol";
            if (type != 'z')
                f << " type=" << type;
            f << " start=" << start << ">\r\n";
        }))
        return false;
    m_bOrderedList = true;
    return true;
}

bool CCharz::HtmlEndOrderedList()
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            if (m_bOrderedList)
                f << "</ol>\r\n";
        }))
        return false;
    // The flag is cleared even when no list was open and nothing was written.
    m_bOrderedList = false;
    return true;
}

bool CCharz::HtmlBeginBulletList(int bullet)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            if (m_bBulletList)
                f << "</ul>";
            f << "<ul";
            // Bullet 1, 2 and 3 select circle, square and disc. Any other value gives a plain
            // "<ul>".
            if (bullet == 1)
                f << " type=circle";
            else if (bullet == 2)
                f << " type=square";
            else if (bullet == 3)
                f << " type=disc";
            f << ">\r\n";
        }))
        return false;
    m_bBulletList = true;
    return true;
}

bool CCharz::HtmlEndBulletList()
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (!HtmlInsertBody(*this, [&](HtmlFragment& f) {
            // The closing tag is followed by a blank line, unlike the ordered list's single CR LF.
            if (m_bBulletList)
                f << "</ul>\r\n\r\n";
        }))
        return false;
    m_bBulletList = false;
    return true;
}

// ---- rules, links, spans ---------------------------------------------------------------------------

bool CCharz::HtmlRule(int widthPercent, int size, int rgb, int align, bool shade)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return HtmlInsertBody(*this, [&](HtmlFragment& f) {
        // HtmlRule(50, 2, 0, 1, true) writes "<hr width=50% size=2 align=center>\r\n".
        f << "<hr width=" << widthPercent << "% size=" << size;
        // 0 (black) means "the browser's own rule colour".
        if (rgb != 0) {
            f << " color=";
            HtmlAppendColor(f, rgb);
        }
        f << " align=" << AlignmentWord(align);
        if (!shade)
            f << " noshade";
        f << ">\r\n";
    });
}

bool CCharz::HtmlLink(const char* text, const char* url)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return HtmlInsertBody(*this, [&](HtmlFragment& f) {
        // The url and the text both go in as given, without any conversion.
        f << "<a href=\"" << url << "\">" << text << "</a>";
    });
}

bool CCharz::HtmlLink(const char* text, CCharz url)
{
    return HtmlLink(text, TextOf(url));
}

bool CCharz::HtmlMailLink(const char* text, const char* address, const char* subject, const char* cc,
                          const char* body)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return HtmlInsertBody(*this, [&](HtmlFragment& f) {
        // The "?" stands even when no field follows it.
        f << "<a href=\"mailto: " << address << "?";
        if (subject)
            f << "subject=" << subject;
        if (cc)
            f << "&cc=" << cc;
        if (body)
            f << "&body=" << body;
        f << "\">" << text << "</a>";
    });
}

bool CCharz::HtmlMailLink(const char* text, CCharz address, const char* subject, const char* cc,
                          const char* body)
{
    return HtmlMailLink(text, TextOf(address), subject, cc, body);
}

bool CCharz::HtmlSpan(const char* id, const char* text)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return HtmlInsertBody(*this, [&](HtmlFragment& f) {
        f << "<span id=\"" << id << "\">" << text << "</span>";
    });
}

bool CCharz::HtmlSpan(const char* id, CCharz text)
{
    return HtmlSpan(id, TextOf(text));
}

bool CCharz::HtmlSymbol(const char* id, int character)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    // Byte 128 is the euro sign, which the Symbol font lacks. The byte decides, so 128 passed
    // through a signed char (-128) is the same character.
    const char ch = static_cast<char>(character & 0xFF);
    const bool bSymbolFont = (character & 0xFF) != 128;
    return HtmlInsertBody(*this, [&](HtmlFragment& f) {
        // The outer span with the id is always written. Only the inner span switches to the Symbol
        // font. A byte of 0, as from 256, adds no character and leaves the span empty.
        f << "<span id=\"" << id << "\">";
        if (bSymbolFont)
            f << "<span style=\"font-family:Symbol\">";
        f << ch << "</span>";
        if (bSymbolFont)
            f << "</span>";
    });
}
