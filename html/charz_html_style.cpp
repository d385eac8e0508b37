// CCharz as an HTML page: the rules of the page's own style sheet.

#include "html/internal/charz_html_build.h"
#include "html/internal/page_template.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

// A colour of the settings: red in the low byte.
void AppendCssRgb(HtmlFragment& f, COLORREF color)
{
    f << "rgb(" << static_cast<int>(color & 0xFF) << "," << static_cast<int>((color >> 8) & 0xFF) << ","
      << static_cast<int>((color >> 16) & 0xFF) << ")";
}

} // namespace

bool CCharz::HtmlStyleRule(const char* id, const char* family, int sizePt, int styles, COLORREF color,
                           COLORREF back)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    HtmlNoCase noCase(*this);
    const int nMarker = Find(0, kHtmlStyleSheetMarker);
    if (nMarker < 0)
        return false;

    HtmlFragment f(*this);
    f << "#" << id << " { ";
    if (family)
        f << "font-family:\"" << family << "\"; ";
    if (sizePt == -1)
        f << "font-size:normal; ";
    else
        f << "font-size:" << sizePt << "pt; ";
    f << ((styles & 0x004) ? "font-style:italic; " : "font-style:normal; ");

    // Decorations combine in CSS, a blank between them; weight and vertical alignment take
    // one value, the first bit in this order.
    f << "text-decoration:";
    if (!(styles & (0x002 | 0x008 | 0x100)))
        f << "none";
    const char* separator = "";
    if (styles & 0x002) {
        f << separator << "underline";
        separator = " ";
    }
    if (styles & 0x008) {
        f << separator << "line-through";
        separator = " ";
    }
    if (styles & 0x100)
        f << separator << "blink";
    f << "; ";

    f << "font-weight:";
    if (styles & 0x001)
        f << "bold";
    else if (styles & 0x400)
        f << "bolder";
    else if (styles & 0x800)
        f << "lighter";
    else
        f << "normal";
    f << "; ";

    f << "vertical-align:";
    if (styles & 0x010)
        f << "super";
    else if (styles & 0x020)
        f << "sub";
    else
        f << "top";
    f << "; ";

    if (styles & 0x1000)
        f << "border-style:solid; border-width:thin; ";

    f << "color:";
    if (color == 0)
        f << "black";
    else
        AppendCssRgb(f, color);
    f << "; background-color:";
    if (back == 0xFFFFFF)
        f << "white";
    else
        AppendCssRgb(f, back);
    f << "; }\r\n";

    return HtmlInsertFragment(*this, nMarker, f);
}
