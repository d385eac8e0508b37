// CCharz as an HTML page: the template, the head, the BODY colours and the closing step.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "html/internal/charz_html_build.h"
#include "html/internal/page_template.h"
#include "platform/ctime.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

// "%b" of the "C" locale, whatever locale the process runs in.
const char* const kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Sets the colour attribute of the BODY tag, or adds it right after "<BODY" when the tag
// lacks it. attribute is blank, name, "=" and the opening quote.
bool SetBodyColor(CCharz& page, const char* attribute, int rgb)
{
    HtmlNoCase noCase(page);
    HtmlFragment color(page);
    HtmlAppendColor(color, rgb);
    if (color.Failed())
        return false;

    const int nAfterBody = page.FindEnd(0, "<BODY");
    if (nAfterBody < 0)
        return false;
    // Only the BODY tag itself is looked at: the same words in the body are text.
    int nTagEnd = page.Find(nAfterBody, '>');
    if (nTagEnd < 0)
        nTagEnd = page.m_len;

    const int nValue = page.FindEnd(nAfterBody, attribute);
    if (nValue >= 0 && nValue <= nTagEnd) {
        // The old value runs to its closing quote, so a colour of more than six digits is
        // replaced whole.
        int nValueEnd = page.Find(nValue, '"');
        if (nValueEnd < 0 || nValueEnd > nTagEnd)
            nValueEnd = nValue + 7 < nTagEnd ? nValue + 7 : nTagEnd;
        return page.ReplaceRange(nValue, nValueEnd, color.Text()) >= 0;
    }

    HtmlFragment added(page);
    added << attribute << color.Text() << "\"";
    return HtmlInsertFragment(page, nAfterBody, added);
}

// Font, styles, preformatted mode and lists as a new page has them.
void ResetMarkupState(CCharz& page)
{
    page.m_bFontColor = false;
    page.m_nFontColor = 0;
    page.m_bFontFace = false;
    std::memset(page.m_szFontFace, 0, sizeof page.m_szFontFace);
    std::strcpy(page.m_szFontFace, kHtmlDefaultFontFace);
    page.m_bFontSize = false;
    page.m_nFontSize = 3;
    page.m_nStyles = 0;
    page.m_bPre = false;
    page.m_bOrderedList = false;
    page.m_bBulletList = false;
}

} // namespace

bool CCharz::HtmlNew()
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (Empty() || SetString(kHtmlPageTemplate) < 0)
        return false;
    ResetMarkupState(*this);
    m_nTableCount = -1;
    return true;
}

// ---- head ------------------------------------------------------------------------------------------

bool CCharz::HtmlSetTitle(const char* text)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    HtmlNoCase noCase(*this);
    return Replace(0, kHtmlTitlePlaceholder, text) >= 0;
}

bool CCharz::HtmlSetAuthor(const char* text)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    HtmlNoCase noCase(*this);
    return Replace(0, kHtmlAuthorPlaceholder, text) >= 0;
}

bool CCharz::HtmlSetKeywords(const char* text)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    HtmlNoCase noCase(*this);
    return Replace(0, kHtmlKeywordsPlaceholder, text) >= 0;
}

bool CCharz::HtmlSetDate(const CTime& time, bool bWithTime, int nZoneHours)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    HtmlNoCase noCase(*this);

    const int nMonth = time.GetMonth();
    const char* month = nMonth >= 1 && nMonth <= 12 ? kMonthAbbreviations[nMonth - 1] : "???";
    char date[80];
    int n = std::snprintf(date, sizeof date, "%04d-%s-%02d", time.GetYear(), month, time.GetDay());
    if (bWithTime) {
        // An offset of 0 counts as west of Greenwich: "-00:00".
        const long long nZone = std::llabs(static_cast<long long>(nZoneHours));
        std::snprintf(date + n, sizeof date - static_cast<std::size_t>(n), "T%02d:%02d:%02d%c%02lld:00",
                      time.GetHour(), time.GetMinute(), time.GetSecond(), nZoneHours > 0 ? '+' : '-', nZone);
    }
    return Replace(0, kHtmlDatePlaceholder, date) >= 0;
}

// ---- BODY colours ----------------------------------------------------------------------------------

bool CCharz::HtmlSetTextColor(int r, int g, int b)
{
    return HtmlSetTextColor(HtmlRgb(r, g, b));
}

bool CCharz::HtmlSetTextColor(int rgb)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return SetBodyColor(*this, " text=\"", rgb);
}

bool CCharz::HtmlSetBackColor(int r, int g, int b)
{
    return HtmlSetBackColor(HtmlRgb(r, g, b));
}

bool CCharz::HtmlSetBackColor(int rgb)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return SetBodyColor(*this, " bgcolor=\"", rgb);
}

// ---- closing ---------------------------------------------------------------------------------------

bool CCharz::HtmlFinish()
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    HtmlNoCase noCase(*this);
    const int nMarker = HtmlFindInsertMarker(*this);
    if (nMarker < 0)
        return false;

    // These closing texts carry line ends, unlike those of the single operations.
    HtmlFragment closing(*this);
    HtmlAppendStyleTags(closing, m_nStyles, true);
    if (HtmlFontOpen(*this))
        closing << "</font>\r\n";
    if (m_bPre)
        closing << "</pre>\r\n";
    if (m_bOrderedList)
        closing << "</ol>\r\n\r\n";
    if (m_bBulletList)
        closing << "</ul>\r\n\r\n";
    if (!HtmlInsertFragment(*this, nMarker, closing))
        return false;

    ResetMarkupState(*this);

    Replace(0, kHtmlStyleSheetMarker, "");
    return Replace(0, kHtmlInsertMarker, "") >= 0;
}
