#include "batch/lollipop_svg.h"
#include "platform/large_text.h"
#include "platform/strings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kRadius = 5.0;                  // the marks of M and n
constexpr double kUnclearRadius = 3.0;           // the mark of ?
constexpr double kColumnPitch = 2 * kRadius + 3; // the least distance between two columns
constexpr double kRowPitch = 16.0;
constexpr double kMinTrackWidth = 520.0;
constexpr double kMargin = 12.0;
constexpr double kCharWidth = 6.5;      // a generous average width at font size 11
constexpr double kSmallCharWidth = 5.5; // at font size 9
constexpr std::size_t kMaxNameChars = 30;
constexpr std::size_t kMaxCaptionNameChars = 60;
constexpr double kLabelGap = 8.0;
constexpr double kUprightPercentPitch = 24.0; // narrower columns get their percentages turned

// Heights, from the top: caption, position labels, reference bar, links, rows.
constexpr double kCaptionBaseline = kMargin + 11;
constexpr double kPositionBaseline = 42.0;
constexpr double kBarTop = 46.0;
constexpr double kBarHeight = 4.0;
constexpr double kLinkBottom = 70.0;
constexpr double kRowsTop = 78.0;

const char kEnDash[] = "\xE2\x80\x93";
const char kEllipsis[] = "\xE2\x80\xA6";
const char kPercentLabel[] = "Methylierung %";
const char kNomePercentLabel[] = "Methyl. / Zug\xC3\xA4ngl. %";
// The colour of accessibility (GCH) in NOMe mode.
const char kAccessibleColour[] = "#c0392b";
// NOMe mode draws each clone as two rows, methylation above and accessibility below.
constexpr double kNomeRowOffset = 6.5;

std::size_t CodePoints(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// At most nMax code points, the last one an ellipsis where text was cut.
std::string Shortened(std::string_view text, std::size_t nMax)
{
    if (CodePoints(text) <= nMax)
        return std::string(text);
    std::size_t nKept = 0, nBytes = 0;
    for (; nBytes < text.size(); ++nBytes) {
        if ((static_cast<unsigned char>(text[nBytes]) & 0xC0) != 0x80 && ++nKept == nMax)
            break;
    }
    return std::string(text.substr(0, nBytes)) + kEllipsis;
}

// Appends a coordinate with at most one decimal, the point whatever the locale: tenths,
// rounded half away from zero; integers without a fraction. (Cheaper than a floating-point
// conversion, and a diagram of a thousand clones writes many.)
void AppendNum(std::string& out, double d)
{
    const long long nTenths = std::llround(d * 10.0);
    if (nTenths == 0) {
        out += '0';
        return;
    }
    unsigned long long nAbs = nTenths < 0 ? 0ULL - static_cast<unsigned long long>(nTenths)
                                          : static_cast<unsigned long long>(nTenths);
    char digits[24];
    char* p = digits + sizeof digits;
    if (nAbs % 10 != 0) {
        *--p = static_cast<char>('0' + nAbs % 10);
        *--p = '.';
    }
    nAbs /= 10;
    do {
        *--p = static_cast<char>('0' + nAbs % 10);
        nAbs /= 10;
    } while (nAbs != 0);
    if (nTenths < 0)
        *--p = '-';
    out.append(p, static_cast<std::size_t>(digits + sizeof digits - p));
}

std::string Num(double d)
{
    std::string s;
    AppendNum(s, d);
    return s;
}

// Columns as close to their ideal places as can be with at least dPitch between neighbours,
// in order, inside [dLeft, dRight] (wide enough for all of them). With y[i] = x[i] - i dPitch
// the spacing asks for a non-decreasing y; pooling adjacent violators gives the least squares
// such y, so a crowd of CpGs spreads evenly about its true centre.
std::vector<double> SpreadColumns(const std::vector<double>& ideal, double dPitch, double dLeft, double dRight)
{
    struct Pool {
        double dSum;
        std::size_t nCount;
    };
    std::vector<Pool> pools;
    for (std::size_t i = 0; i < ideal.size(); ++i) {
        pools.push_back({ideal[i] - static_cast<double>(i) * dPitch, 1});
        while (pools.size() > 1) {
            const Pool& last = pools.back();
            Pool& before = pools[pools.size() - 2];
            if (before.dSum * static_cast<double>(last.nCount) <= last.dSum * static_cast<double>(before.nCount))
                break;
            before.dSum += last.dSum;
            before.nCount += last.nCount;
            pools.pop_back();
        }
    }
    std::vector<double> columns;
    for (const Pool& pool : pools)
        for (std::size_t k = 0; k < pool.nCount; ++k)
            columns.push_back(pool.dSum / static_cast<double>(pool.nCount) +
                              static_cast<double>(columns.size()) * dPitch);
    // Either bound shifts a sequence spaced by at least dPitch into another one.
    const std::size_t n = columns.size();
    for (std::size_t i = 0; i < n; ++i)
        columns[i] = std::max(columns[i], dLeft + static_cast<double>(i) * dPitch);
    for (std::size_t i = 0; i < n; ++i)
        columns[i] = std::min(columns[i], dRight - static_cast<double>(n - 1 - i) * dPitch);
    return columns;
}

struct Layout {
    bool bNome = false;
    double dRowPitch = kRowPitch;
    std::vector<int> positions; // of the sites, in order
    int nReferenceLength = 1;  // at least 1 and the last CpG
    double dTrackLeft = 0;
    double dTrackWidth = 0;
    double dScale = 0;         // pixels per letter on the bar
    std::vector<double> bar;   // x of each CpG on the bar
    std::vector<double> columns;
    double dPercentTop = 0;
    bool bUprightPercent = true;
    double dLegendMiddle = 0;
    double dWidth = 0;
    double dHeight = 0;

    double BarX(int nPosition) const { return dTrackLeft + (nPosition - 1) * dScale; }
    double Right() const { return dTrackLeft + dTrackWidth; }
};

struct LegendEntry {
    char cSymbol; // a status, or '-' for the line of a covered stretch
    const char* pszText;
};
const LegendEntry kLegend[] = {
    {'M', "methyliert (M)"},
    {'n', "nicht methyliert (n)"},
    {'?', "nicht auswertbar (?)"},
    {'-', "vom Klon abgedeckt"},
};
// NOMe mode adds the marks of the GCH.
const LegendEntry kNomeLegend[] = {
    {'A', "zug\xC3\xA4nglich (GCH)"},
    {'a', "nicht zug\xC3\xA4nglich (GCH)"},
};
constexpr double kLegendSymbolWidth = 2 * kRadius + 6;
constexpr double kLegendSpacing = 16.0;

std::vector<LegendEntry> LegendEntries(bool bNome)
{
    std::vector<LegendEntry> entries(std::begin(kLegend), std::end(kLegend));
    if (bNome)
        entries.insert(entries.begin() + 2, std::begin(kNomeLegend), std::end(kNomeLegend));
    return entries;
}

double LegendWidth(bool bNome)
{
    double d = 0;
    for (const LegendEntry& entry : LegendEntries(bNome))
        d += kLegendSymbolWidth + static_cast<double>(CodePoints(entry.pszText)) * kCharWidth + kLegendSpacing;
    return d;
}

Layout MakeLayout(const BatchResult& result, const std::vector<const CloneResult*>& rows)
{
    Layout layout;
    layout.bNome = result.parameters.context == ContextMode::NOMe;
    layout.dRowPitch = layout.bNome ? 2 * kRowPitch : kRowPitch;
    layout.positions = SitePositions(result.sites);
    const std::vector<int>& positions = layout.positions;
    layout.nReferenceLength = std::max(result.nReferenceLength, 1);
    if (!positions.empty())
        layout.nReferenceLength = std::max(layout.nReferenceLength, positions.back());

    std::size_t nLabelChars = CodePoints(layout.bNome ? kNomePercentLabel : kPercentLabel);
    for (const CloneResult* pClone : rows)
        nLabelChars = std::max(nLabelChars, std::min(CodePoints(pClone->strName), kMaxNameChars));
    layout.dTrackLeft = kMargin + static_cast<double>(nLabelChars) * kCharWidth + kLabelGap;
    layout.dTrackWidth = std::max(kMinTrackWidth, static_cast<double>(positions.size()) * kColumnPitch);
    layout.dScale = layout.nReferenceLength > 1 ? layout.dTrackWidth / (layout.nReferenceLength - 1) : 0;

    for (const int nPosition : positions)
        layout.bar.push_back(layout.nReferenceLength > 1 ? layout.BarX(nPosition)
                                                         : layout.dTrackLeft + layout.dTrackWidth / 2);
    layout.columns = SpreadColumns(layout.bar, kColumnPitch, layout.dTrackLeft, layout.Right());
    for (std::size_t i = 1; i < layout.columns.size(); ++i)
        layout.bUprightPercent =
            layout.bUprightPercent && layout.columns[i] - layout.columns[i - 1] >= kUprightPercentPitch;

    const double dRowsHeight = rows.empty() ? 24.0 : static_cast<double>(rows.size()) * layout.dRowPitch;
    layout.dPercentTop = kRowsTop + dRowsHeight + 8;
    layout.dLegendMiddle = layout.dPercentTop + (layout.bUprightPercent ? 16 : 26) + 14;
    const double dEndLabel = 8 + static_cast<double>(std::to_string(layout.nReferenceLength).size()) * kCharWidth;
    layout.dWidth = std::ceil(std::max(layout.Right() + dEndLabel, kMargin + LegendWidth(layout.bNome)) + kMargin);
    layout.dHeight = std::ceil(layout.dLegendMiddle + 10 + kMargin);
    return layout;
}

// The reference x of a position mapped onto the columns: between two CpGs in proportion, beyond
// the first and the last at the bar's scale; inside the track.
double ColumnSpaceX(const Layout& layout, const std::vector<int>& positions, int nPosition)
{
    double x = layout.BarX(nPosition);
    if (!positions.empty()) {
        const auto it = std::lower_bound(positions.begin(), positions.end(), nPosition);
        const auto i = static_cast<std::size_t>(it - positions.begin());
        if (i == 0)
            x = layout.columns.front() - (positions.front() - nPosition) * layout.dScale;
        else if (i == positions.size())
            x = layout.columns.back() + (nPosition - positions.back()) * layout.dScale;
        else if (positions[i] == positions[i - 1]) // two sites at one position (an HCG and a GCH)
            x = layout.columns[i];
        else
            x = layout.columns[i - 1] + (layout.columns[i] - layout.columns[i - 1]) *
                                            (nPosition - positions[i - 1]) / (positions[i] - positions[i - 1]);
    }
    return std::clamp(x, layout.dTrackLeft, layout.Right());
}

const char* StatusWords(char cStatus, SiteContext context)
{
    if (context == SiteContext::GCH) {
        switch (cStatus) {
        case 'M': return "M (zug\xC3\xA4nglich)";
        case 'n': return "n (nicht zug\xC3\xA4nglich)";
        default: return "? (nicht auswertbar)";
        }
    }
    switch (cStatus) {
    case 'M': return "M (methyliert)";
    case 'n': return "n (nicht methyliert)";
    default: return "? (nicht auswertbar)";
    }
}

// The mark of a status ('M', 'n', else ?) centred at x, y. Marks of calls have the class
// "M", "n" or "u"; those of the legend "key". With a title (markup), the mark stands in a
// group of class "tip" whose first child is the title: a title inside the circle itself is
// shown as a tip by browsers but drawn or dropped differently by other renderers.
// Appends the mark of a call (or of the legend) to out.
// With bAccessibility the mark is a GCH's, in the colour of accessibility, of class "GM",
// "Gn" or "Gu".
void AppendMark(std::string& out, char cStatus, bool bCall, double x, double y, std::string_view title,
                bool bAccessibility = false)
{
    const char* pszClass = !bCall                       ? "key"
                           : !bAccessibility           ? (cStatus == 'M' ? "M" : cStatus == 'n' ? "n" : "u")
                           : cStatus == 'M' ? "GM"
                           : cStatus == 'n' ? "Gn"
                                            : "Gu";
    const char* pszInk = bAccessibility ? kAccessibleColour : "#000";
    if (!title.empty()) {
        out += "<g class=\"tip\"><title>";
        out += title;
        out += "</title>";
    }
    out += "<circle class=\"";
    out += pszClass;
    out += "\" cx=\"";
    AppendNum(out, x);
    out += "\" cy=\"";
    AppendNum(out, y);
    out += "\" r=\"";
    if (cStatus == 'M' || cStatus == 'n') {
        AppendNum(out, kRadius);
        out += cStatus == 'M' ? "\" fill=\"" : "\" fill=\"#fff\" stroke=\"";
        out += pszInk;
        if (cStatus == 'M') {
            out += "\" stroke=\"";
            out += pszInk;
        }
        out += "\"";
    } else {
        AppendNum(out, kUnclearRadius);
        out += "\" fill=\"#999\" stroke=\"none\"";
    }
    out += title.empty() ? "/>\n" : "/></g>\n";
}

std::string Mark(char cStatus, bool bCall, double x, double y, const std::string& strTitle,
                 bool bAccessibility = false)
{
    std::string s;
    AppendMark(s, cStatus, bCall, x, y, strTitle, bAccessibility);
    return s;
}

std::string Line(const char* pszClass, double x1, double y1, double x2, double y2, const char* pszStroke)
{
    return std::string("<line class=\"") + pszClass + "\" x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" +
           Num(x2) + "\" y2=\"" + Num(y2) + "\" stroke=\"" + pszStroke + "\" stroke-width=\"1\"/>\n";
}

std::string Text(double x, double y, const char* pszAnchor, const std::string& strMarkup,
                 const std::string& strMore = "")
{
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + pszAnchor + "\"" + strMore + ">" +
           strMarkup + "</text>\n";
}

// A text with a title (markup) in a group of class "tip", the title first, as the marks have
// theirs; without a title the text alone.
std::string TitledText(const std::string& strTitle, double x, double y, const char* pszAnchor,
                       const std::string& strMarkup, const std::string& strMore = "")
{
    const std::string strText = Text(x, y, pszAnchor, strMarkup, strMore);
    if (strTitle.empty())
        return strText;
    return "<g class=\"tip\"><title>" + strTitle + "</title>" + strText.substr(0, strText.size() - 1) + "</g>\n";
}

std::string ReferenceBar(const Layout& layout)
{
    std::string s = "<g class=\"reference\">\n";
    s += "<rect class=\"bar\" x=\"" + Num(layout.dTrackLeft) + "\" y=\"" + Num(kBarTop) + "\" width=\"" +
         Num(layout.dTrackWidth) + "\" height=\"" + Num(kBarHeight) + "\" fill=\"#bbb\" stroke=\"none\"/>\n";
    const double dBarMiddle = kBarTop + kBarHeight / 2 + 3.5;
    s += Text(layout.dTrackLeft - 4, dBarMiddle, "end", "1");
    s += Text(layout.Right() + 4, dBarMiddle, "start", std::to_string(layout.nReferenceLength));
    // Positions are labelled where they do not crowd the one labelled before.
    double dLabelledUpTo = -1e9;
    for (std::size_t i = 0; i < layout.bar.size(); ++i) {
        const std::string strPosition = std::to_string(layout.positions[i]);
        const double dHalf = static_cast<double>(strPosition.size()) * kSmallCharWidth / 2;
        if (layout.bar[i] - dHalf < dLabelledUpTo + 6)
            continue;
        s += Text(layout.bar[i], kPositionBaseline, "middle", strPosition, " font-size=\"9\"");
        dLabelledUpTo = layout.bar[i] + dHalf;
    }
    for (std::size_t i = 0; i < layout.bar.size(); ++i)
        s += Line("link", layout.bar[i], kBarTop + kBarHeight, layout.columns[i], kLinkBottom, "#888");
    return s + "</g>\n";
}

// Appends the row of a clone to s.
void AppendCloneRow(std::string& s, const Layout& layout, const CloneResult& clone, double y)
{
    const std::string strName = EscapeMarkup(clone.strName);
    const std::string strShown = EscapeMarkup(Shortened(clone.strName, kMaxNameChars));
    s += "<g class=\"clone\">\n";
    std::string titleBuffer;
    s += TitledText(strShown == strName ? "" : strName, layout.dTrackLeft - kLabelGap, y + 4, "end", strShown,
                    " class=\"name\"");
    if (clone.HasAlignment() && clone.nFrom > 0 && clone.nTo > 0) {
        const std::vector<int>& positions = layout.positions;
        s += Line("cover", ColumnSpaceX(layout, positions, std::min(clone.nFrom, clone.nTo)), y,
                  ColumnSpaceX(layout, positions, std::max(clone.nFrom, clone.nTo)), y, "#000");
    }
    for (const CpGCall& call : clone.calls) {
        if (call.nSite < 1 || call.nSite > static_cast<int>(layout.columns.size()))
            continue;
        const auto i = static_cast<std::size_t>(call.nSite - 1);
        const bool bAccessibility = call.context == SiteContext::GCH;
        std::string& title = titleBuffer;
        title.assign(strName);
        title += " ";
        title += kEnDash;
        title += " ";
        title += SiteContextName(call.context);
        title += " ";
        title += std::to_string(call.nSite);
        title += ", Position ";
        title += std::to_string(layout.positions[i]);
        title += ": ";
        title += StatusWords(call.cStatus, call.context);
        const double dOffset = !layout.bNome ? 0 : bAccessibility ? kNomeRowOffset : -kNomeRowOffset;
        AppendMark(s, call.cStatus, true, layout.columns[i], y + dOffset, title, bAccessibility);
    }
    s += "</g>\n";
}

std::string PercentRow(const BatchResult& result, const Layout& layout)
{
    const std::vector<SiteSummary> summary = SummariseSites(result);
    const double dBaseline = layout.dPercentTop + (layout.bUprightPercent ? 11 : 14);
    std::string s = "<g class=\"percent\">\n";
    s += Text(layout.dTrackLeft - kLabelGap, dBaseline, "end", layout.bNome ? kNomePercentLabel : kPercentLabel);
    for (std::size_t i = 0; i < summary.size() && i < layout.columns.size(); ++i) {
        const SiteSummary& cpg = summary[i];
        const double dMethylation = cpg.Methylation();
        const std::string strValue = dMethylation < 0 ? kEnDash : std::to_string(std::lround(dMethylation));
        const std::string strTitle = std::string(SiteContextName(result.sites[i].context)) + " " +
                                     std::to_string(i + 1) + ", Position " + std::to_string(layout.positions[i]) +
                                     ": " + std::to_string(cpg.nM) + " M, " + std::to_string(cpg.nN) + " n, " +
                                     std::to_string(cpg.nUnclear) + " ?";
        const std::string strColour = result.sites[i].context == SiteContext::GCH
                                          ? std::string(" fill=\"") + kAccessibleColour + "\""
                                          : std::string();
        const double x = layout.columns[i];
        if (layout.bUprightPercent)
            s += TitledText(strTitle, x, dBaseline, "middle", strValue,
                            " class=\"pct\" font-size=\"9\"" + strColour);
        else
            // Turned about its own origin: ImageMagick leaves out a text turned about another point.
            s += TitledText(strTitle, 0, 0, "end", strValue,
                            " class=\"pct\" font-size=\"9\"" + strColour + " transform=\"translate(" +
                                Num(x + 3) + " " + Num(layout.dPercentTop) + ") rotate(-90)\"");
    }
    return s + "</g>\n";
}

// "12 CpG"; in NOMe mode "5 HCG, 7 GCH".
std::string SitesCaption(const BatchResult& result)
{
    if (result.parameters.context != ContextMode::NOMe)
        return std::to_string(result.sites.size()) + " CpG";
    const auto nGch = std::count_if(result.sites.begin(), result.sites.end(),
                                    [](const Site& site) { return site.context == SiteContext::GCH; });
    return std::to_string(result.sites.size() - static_cast<std::size_t>(nGch)) + " HCG, " + std::to_string(nGch) +
           " GCH";
}

std::string Legend(const Layout& layout)
{
    std::string s = "<g class=\"legend\">\n";
    const double y = layout.dLegendMiddle;
    double x = kMargin;
    for (const LegendEntry& entry : LegendEntries(layout.bNome)) {
        if (entry.cSymbol == '-')
            s += Line("key", x, y, x + 2 * kRadius, y, "#000");
        else if (entry.cSymbol == 'A' || entry.cSymbol == 'a')
            s += Mark(entry.cSymbol == 'A' ? 'M' : 'n', false, x + kRadius, y, "", true);
        else
            s += Mark(entry.cSymbol, false, x + kRadius, y, "");
        x += kLegendSymbolWidth;
        s += Text(x, y + 4, "start", entry.pszText);
        x += static_cast<double>(CodePoints(entry.pszText)) * kCharWidth + kLegendSpacing;
    }
    return s + "</g>\n";
}

} // namespace

std::string EscapeMarkup(std::string_view text)
{
    // Broken UTF-8 and control characters have no place in XML: repaired first, then escaped.
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0)
            s += "\xEF\xBF\xBD";
        else if (n == 1 && static_cast<unsigned char>(text[i]) < 0x20)
            s += ' ';
        else
            s += text.substr(i, n);
        i += n ? n : 1;
    }
    return EscapeHtml(s);
}

std::string LollipopSvg(const BatchResult& result)
{
    std::vector<const CloneResult*> rows;
    for (const CloneResult& clone : result.clones)
        if (clone.InSummary(result.parameters.bKeepDuplicates))
            rows.push_back(&clone);
    const Layout layout = MakeLayout(result, rows);

    const std::string strWidth = Num(layout.dWidth), strHeight = Num(layout.dHeight);
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                    strWidth + "\" height=\"" + strHeight + "\" viewBox=\"0 0 " + strWidth + " " + strHeight +
                    "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    const std::string strReference = EscapeMarkup(Shortened(result.strReferenceName, kMaxCaptionNameChars));
    s += "<title>Methylierung der Klone: " + EscapeMarkup(result.strReferenceName) + "</title>\n";
    // An unstroked shape says so: ImageMagick strokes shapes that do not.
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\" stroke=\"none\"/>\n";
    s += Text(kMargin, kCaptionBaseline, "start",
              strReference + ": " + std::to_string(layout.nReferenceLength) + " Basen, " +
                  SitesCaption(result) + ", " + std::to_string(rows.size()) +
                  (rows.size() == 1 ? " Klon" : " Klone"),
              " font-weight=\"bold\"");
    std::size_t nCalls = 0;
    for (const CloneResult* pClone : rows)
        nCalls += pClone->calls.size();
    // About 250 bytes a mark: one block spares the copies of a growing text.
    ReserveLargeText(s, s.size() + 4096 + result.sites.size() * 512 + rows.size() * 256 + nCalls * 256);
    s += ReferenceBar(layout);
    for (std::size_t i = 0; i < rows.size(); ++i)
        AppendCloneRow(s, layout, *rows[i], kRowsTop + (static_cast<double>(i) + 0.5) * layout.dRowPitch);
    if (rows.empty())
        s += Text(layout.dTrackLeft, kRowsTop + 14, "start", "Keine Klone in der Auswertung.", " class=\"note\"");
    s += PercentRow(result, layout);
    s += Legend(layout);
    s += "</svg>\n";
    return s;
}
