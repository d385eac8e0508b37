/*
 * Builds the comparison diagram from the two groups' lollipop SVGs. ReadGeometry scans each one's
 * markup for its size, track and site columns. ComparisonSvg uses that geometry to shift one panel
 * so both tracks start at the same x, and stacks the title, panel A, panel B, the difference row
 * and the legend. DifferenceRow draws its bars at A's shifted columns. Num formats every
 * coordinate, and GermanNumber formats the numbers in the titles.
 */
#include "batch/comparison_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "batch/comparison_sites.h"
#include "batch/lollipop_svg.h"
#include "batch/page_markup.h"

namespace {

constexpr double kMargin = 12.0;
constexpr double kHeadingHeight = 22.0;
constexpr double kDiffHalfHeight = 40.0; // pixels for a difference of 100 percentage points
constexpr double kDiffBarWidth = 6.0;
constexpr double kCharWidth = 6.5;
const char kMinus[] = "\xE2\x88\x92";
const char kEnDash[] = "\xE2\x80\x93";

// Where a lollipop diagram put its parts, read from its own documented marks: the root's size,
// the reference bar (class "bar") and the columns of its sites (x2 of the "link" lines, in the
// order of the sites).
struct PanelGeometry {
    double dWidth = 0;
    double dHeight = 0;
    double dTrackLeft = 0;
    double dTrackRight = 0;
    std::vector<double> columns;
};

// The key starts with a space and ends with '="'. For name "x" it therefore matches neither " x2="
// nor "-x=". The result is nullopt when the attribute is absent or its value is not a number
// followed directly by the closing quote.
std::optional<double> Attribute(std::string_view tag, std::string_view name)
{
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t nStart = tag.find(key);
    if (nStart == std::string_view::npos)
        return std::nullopt;
    const char* pFirst = tag.data() + nStart + key.size();
    double d = 0;
    const auto [pEnd, ec] = std::from_chars(pFirst, tag.data() + tag.size(), d);
    return ec == std::errc() && *pEnd == '"' ? std::optional<double>(d) : std::nullopt;
}

// The text of the first element opened by prefix, from prefix to its '>'.
std::string_view Tag(std::string_view svg, std::string_view prefix, std::size_t nFrom = 0)
{
    // Returns an empty view when prefix does not occur. When no '>' follows, it returns the rest
    // of svg.
    const std::size_t nStart = svg.find(prefix, nFrom);
    if (nStart == std::string_view::npos)
        return {};
    const std::size_t nEnd = svg.find('>', nStart);
    return svg.substr(nStart, nEnd == std::string_view::npos ? std::string_view::npos : nEnd - nStart + 1);
}

PanelGeometry ReadGeometry(std::string_view svg)
{
    // Any missing element or attribute reads as 0, so a diagram without a bar gives a track of
    // zero width at x 0.
    PanelGeometry geometry;
    const std::string_view root = Tag(svg, "<svg ");
    geometry.dWidth = Attribute(root, "width").value_or(0);
    geometry.dHeight = Attribute(root, "height").value_or(0);
    const std::string_view bar = Tag(svg, "<rect class=\"bar\"");
    geometry.dTrackLeft = Attribute(bar, "x").value_or(0);
    geometry.dTrackRight = geometry.dTrackLeft + Attribute(bar, "width").value_or(0);
    const std::string_view linkPrefix = "<line class=\"link\"";
    // Each occurrence of the link prefix adds one column, searching on from one character past the
    // last match. The column count therefore equals the number of link lines, in document order.
    for (std::size_t nAt = svg.find(linkPrefix); nAt != std::string_view::npos; nAt = svg.find(linkPrefix, nAt + 1))
        geometry.columns.push_back(Attribute(Tag(svg, linkPrefix, nAt), "x2").value_or(0));
    return geometry;
}

// A coordinate with at most one decimal, the point whatever the locale.
std::string Num(double d)
{
    char sz[32];
    // Rounds to a tenth before formatting. For example, 12.345 becomes round(123.45) / 10 = 12.3,
    // and 40.0 is written "40". An error from to_chars gives "0".
    const auto [pEnd, ec] = std::to_chars(sz, sz + sizeof sz, std::round(d * 10) / 10, std::chars_format::general, 8);
    return ec == std::errc() ? std::string(sz, pEnd) : "0";
}

// A percentage or a q value in German form for the titles.
std::string GermanNumber(double d, int nSignificant)
{
    char sz[32];
    // For example, -3.14159 with 4 significant digits becomes "-3.142", then "-3,142", and the
    // leading '-' is then replaced by kMinus. An error from to_chars gives an empty text.
    const auto [pEnd, ec] = std::to_chars(sz, sz + sizeof sz, d, std::chars_format::general, nSignificant);
    std::string s = ec == std::errc() ? std::string(sz, pEnd) : "";
    std::replace(s.begin(), s.end(), '.', ',');
    return s.starts_with('-') ? kMinus + s.substr(1) : s;
}

std::string Text(double x, double y, const char* pszAnchor, const std::string& strMarkup, const std::string& strMore = "")
{
    // strMarkup goes in unescaped, so callers pass escaped text. strMore must begin with a space
    // because it follows the closing quote directly.
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + pszAnchor + "\"" + strMore + ">" +
           strMarkup + "</text>\n";
}

std::string Panel(const std::string& strHeading, std::string_view svg, double dx, double y)
{
    // The heading's baseline is 15 below y. The diagram starts kHeadingHeight below y and is
    // shifted right by dx.
    std::string s = Text(kMargin, y + 15, "start", strHeading, " font-weight=\"bold\" class=\"group\"");
    s += "<g transform=\"translate(" + Num(dx) + " " + Num(y + kHeadingHeight) + ")\">\n";
    // The embedded diagram loses its XML declaration, which may not stand inside another document.
    s += SvgWithoutDeclaration(svg);
    s += "</g>\n";
    return s;
}

std::string SiteTitle(const ComparedSite& site, double dA, double dB)
{
    // Plain text; DifferenceRow escapes it before it goes into the title element.
    std::string s = "Position " + std::to_string(site.nPosition) + " (" + site.strContext + "): A " +
                    GermanNumber(dA, 4) + " %, B " + GermanNumber(dB, 4) + " %, A " + kMinus + " B = " +
                    GermanNumber(dA - dB, 4) + " Prozentpunkte";
    if (site.q)
        s += ", q = " + GermanNumber(*site.q, 3);
    return s;
}

std::string DifferenceRow(const BatchComparison& comparison, const std::vector<double>& columns, double dTrackLeft,
                          double dTrackRight, double yTop)
{
    // The zero line lies kDiffHalfHeight + 4 below yTop, so a bar of +100 points reaches up to
    // yTop + 4.
    const double yZero = yTop + kDiffHalfHeight + 4;
    std::string s = "<g class=\"differences\">\n";
    // Above the row, from the margin: the track may start closer to the edge than the label is long.
    s += Text(kMargin, yTop - 2, "start", std::string("Differenz der Methylierung A ") + kMinus + " B (Prozentpunkte)",
              " font-weight=\"bold\"");
    s += Text(dTrackRight + 4, yZero + 3, "start", "0", " font-size=\"9\"");
    s += "<line class=\"zero\" x1=\"" + Num(dTrackLeft) + "\" y1=\"" + Num(yZero) + "\" x2=\"" + Num(dTrackRight) +
         "\" y2=\"" + Num(yZero) + "\" stroke=\"#888\" stroke-width=\"1\"/>\n";
    for (const double dLevel : {100.0, -100.0}) {
        // +100 maps to yZero − 40 and −100 to yZero + 40.
        const double y = yZero - dLevel / 100 * kDiffHalfHeight;
        s += "<line class=\"scale\" x1=\"" + Num(dTrackLeft) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(dTrackRight) +
             "\" y2=\"" + Num(y) + "\" stroke=\"#ddd\" stroke-width=\"1\"/>\n";
        s += Text(dTrackRight + 4, y + 3, "start", dLevel > 0 ? "+100" : std::string(kMinus) + "100",
                  " font-size=\"9\"");
    }
    // The loop stops at the shorter of sites and columns, so an empty column list draws no bars.
    for (std::size_t i = 0; i < comparison.sites.size() && i < columns.size(); ++i) {
        const ComparedSite& site = comparison.sites[i];
        const std::optional<double> dA = site.PercentA(), dB = site.PercentB();
        if (!dA || !dB)
            continue;
        const double dDifference = *dA - *dB;
        const bool bSignificant = site.q && *site.q < kSignificantQ;
        // For example, A 75 % and B 25 % give a difference of 50 and a height of 20, so the rect
        // spans from yZero − 20 to yZero. A negative difference hangs down from yZero.
        const double dHeight = std::abs(dDifference) / 100 * kDiffHalfHeight;
        const double y = dDifference >= 0 ? yZero - dHeight : yZero;
        s += "<g class=\"tip\"><title>" + EscapeMarkup(SiteTitle(site, *dA, *dB)) + "</title>";
        s += std::string("<rect class=\"diff") + (bSignificant ? " sig" : "") + "\" x=\"" +
             Num(columns[i] - kDiffBarWidth / 2) + "\" y=\"" + Num(y) + "\" width=\"" + Num(kDiffBarWidth) +
             "\" height=\"" + Num(std::max(dHeight, 0.5)) + "\" fill=\"" + (bSignificant ? "#c00" : "#999") +
             "\" stroke=\"none\"/>";
        if (bSignificant)
            s += "<text class=\"sig\" x=\"" + Num(columns[i]) + "\" y=\"" +
                 Num(dDifference >= 0 ? y - 2 : y + dHeight + 9) +
                 "\" text-anchor=\"middle\" font-size=\"11\" fill=\"#c00\">*</text>";
        s += "</g>\n";
    }
    return s + "</g>\n";
}

std::string Legend(double y)
{
    std::string s = "<g class=\"legend\">\n";
    s += "<rect class=\"key\" x=\"" + Num(kMargin) + "\" y=\"" + Num(y - 5) +
         "\" width=\"10\" height=\"10\" fill=\"#c00\" stroke=\"none\"/>\n";
    s += Text(kMargin + 16, y + 4, "start", "* q &lt; 0,05 (Benjamini-Hochberg, Fisher je Position)");
    // The second key is placed about 52 character widths after the first label: 12 + 16 + 52 × 6.5
    // = 366.
    const double x = kMargin + 16 + 52 * kCharWidth;
    s += "<rect class=\"key\" x=\"" + Num(x) + "\" y=\"" + Num(y - 5) +
         "\" width=\"10\" height=\"10\" fill=\"#999\" stroke=\"none\"/>\n";
    s += Text(x + 16, y + 4, "start", "nicht signifikant");
    return s + "</g>\n";
}

} // namespace

std::string ComparisonSvg(const BatchComparison& comparison, const BatchResult& a, const BatchResult& b)
{
    const std::string svgA = LollipopSvg(a), svgB = LollipopSvg(b);
    // Both panels are rendered first because their geometry decides the shifts and the size of the
    // whole diagram.
    const PanelGeometry geometryA = ReadGeometry(svgA), geometryB = ReadGeometry(svgB);
    // The longer clone names push a diagram's track to the right; the other follows it.
    const double dTrackLeft = std::max(geometryA.dTrackLeft, geometryB.dTrackLeft);
    // One of the two shifts is always 0. For example, track lefts of 80 for A and 110 for B give
    // dxA = 30 and dxB = 0.
    const double dxA = dTrackLeft - geometryA.dTrackLeft, dxB = dTrackLeft - geometryB.dTrackLeft;
    // The shared track's right end is taken from A after its shift.
    const double dTrackRight = geometryA.dTrackRight + dxA;

    // The differences stand under A's columns, which follow A's sites as the comparison does.
    std::vector<double> columns;
    // A's columns are used only when their count matches A's sites. Otherwise columns stays empty
    // and the difference row shows only its axes.
    if (geometryA.columns.size() == CountSites(a).size())
        for (const double x : geometryA.columns)
            columns.push_back(x + dxA);

    // Panel A starts below the title line.
    const double yPanelA = kMargin + 22;
    const double yPanelB = yPanelA + kHeadingHeight + geometryA.dHeight;
    // The difference row starts 20 below panel B and is 2 × kDiffHalfHeight high, with 28 more
    // before the legend.
    const double yDifferences = yPanelB + kHeadingHeight + geometryB.dHeight + 20;
    const double yLegend = yDifferences + 2 * kDiffHalfHeight + 28;
    // The width covers both shifted panels and 40 past the track for the scale labels, plus the
    // margin, rounded up.
    const double dWidth = std::ceil(std::max({geometryA.dWidth + dxA, geometryB.dWidth + dxB, dTrackRight + 40}) + kMargin);
    const double dHeight = std::ceil(yLegend + 10 + kMargin);

    const std::string strWidth = Num(dWidth), strHeight = Num(dHeight);
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                    strWidth + "\" height=\"" + strHeight + "\" viewBox=\"0 0 " + strWidth + " " + strHeight +
                    "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    // The names are escaped once and reused in the title, the heading and both panel headings.
    const std::string strA = EscapeMarkup(comparison.a.strName), strB = EscapeMarkup(comparison.b.strName);
    s += "<title>Vergleich der Methylierung: A " + strA + ", B " + strB + "</title>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\" stroke=\"none\"/>\n";
    s += Text(kMargin, kMargin + 11, "start",
              "Vergleich: A " + strA + " " + kEnDash + " B " + strB + " (" +
                  EscapeMarkup(comparison.strReferenceName) + ")",
              " font-weight=\"bold\" font-size=\"13\"");
    s += Panel("A: " + strA, svgA, dxA, yPanelA);
    s += Panel("B: " + strB, svgB, dxB, yPanelB);
    s += DifferenceRow(comparison, columns, dTrackLeft, dTrackRight, yDifferences);
    s += Legend(yLegend);
    s += "</svg>\n";
    return s;
}
