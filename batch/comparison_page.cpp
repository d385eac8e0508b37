/*
 * Builds the German HTML page of a two-group comparison. ComparisonPage joins fixed sections in
 * order: the groups with summary links, each group's mean, standard deviation and standard error,
 * one paragraph per test, the SVG diagram and a per-site table. Each section is made of Row
 * fragments. Numbers pass through German or Percent, which write a decimal comma, a true minus and
 * kEnDash for a missing value.
 */
#include "batch/comparison_page.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "batch/comparison_svg.h"
#include "batch/lollipop_svg.h"
#include "batch/page_markup.h"

namespace {

// kEnDash fills cells with no value; kMinus stands in for the ASCII hyphen in negative numbers and
// headings.
const char kEnDash[] = "\xE2\x80\x93";
const char kMinus[] = "\xE2\x88\x92";

const char kPageHead[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"de\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>Corvina : Gruppenvergleich</title>\n"
    "<style>\n"
    "body{font-family:sans-serif;margin:1.5em;color:#222}\n"
    "table{border-collapse:collapse;margin:.5em 0 1.5em}\n"
    "th,td{border:1px solid #ccc;padding:.2em .5em;text-align:left;vertical-align:top}\n"
    "th{background:#f2f2f2}\n"
    "#positionen td{text-align:right}\n"
    "#positionen tr.sig td{background:#fde8e8}\n"
    "p.test{max-width:50em}\n"
    ".diagram{overflow-x:auto}\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>Corvina : Gruppenvergleich</h1>\n";

// A number in German form with the given significant digits, "–" for none.
std::string German(std::optional<double> d, int nSignificant = 4)
{
    if (!d)
        return kEnDash;
    char sz[40];
    // General format with nSignificant digits. If to_chars fails, the text is empty rather than
    // partial.
    const auto [pEnd, ec] = std::to_chars(sz, sz + sizeof sz, *d, std::chars_format::general, nSignificant);
    std::string s = ec == std::errc() ? std::string(sz, pEnd) : "";
    // 3.2e-05 as 3,2·10^-5, with a true minus.
    const std::size_t nE = s.find('e');
    if (nE != std::string::npos) {
        std::string strExponent = s.substr(nE + 1);
        const bool bNegative = !strExponent.empty() && strExponent[0] == '-';
        strExponent.erase(0, strExponent.find_first_not_of("+-"));
        // Strips leading zeros but keeps at least one digit, so "-05" becomes "5" and a zero
        // exponent stays "0".
        strExponent.erase(0, std::min(strExponent.find_first_not_of('0'), strExponent.size() - 1));
        s = s.substr(0, nE) + "\xC2\xB7" "10<sup>" + (bNegative ? kMinus : "") + strExponent + "</sup>";
    }
    // The comma replaces only the mantissa's point, since the exponent markup added above holds
    // none.
    std::replace(s.begin(), s.end(), '.', ',');
    if (s == "inf")
        return "\xE2\x88\x9E"; // ∞
    // For example, -1.5 becomes kMinus followed by "1,5".
    return s.starts_with('-') ? kMinus + s.substr(1) : s;
}

std::string Link(const std::string& strHref)
{
    // An empty href means there is no summary to link, so the cell shows the dash.
    return strHref.empty() ? kEnDash
                           : "<a href=\"" + EscapeMarkup(strHref) + "\">Zusammenfassung</a>";
}

std::string Groups(const BatchComparison& comparison, const ComparisonLinks& links)
{
    std::string s = "<h2>Gruppen</h2>\n<table id=\"gruppen\">\n";
    s += Row({"", "Name", "Ordner", "Klone in der Auswertung", "Zusammenfassung"}, "th");
    s += Row({"A", EscapeMarkup(comparison.a.strName), EscapeMarkup(comparison.a.strFolder),
              std::to_string(comparison.a.nClonesCounted), Link(links.strSummaryA)});
    s += Row({"B", EscapeMarkup(comparison.b.strName), EscapeMarkup(comparison.b.strFolder),
              std::to_string(comparison.b.nClonesCounted), Link(links.strSummaryB)});
    return s + "</table>\n<p>Referenz: " + EscapeMarkup(comparison.strReferenceName) + "</p>\n";
}

// A group's percentage with two decimals: significant digits would show the rounding noise
// of a deviation that is 0.
std::string Percent(const std::optional<double>& d)
{
    if (!d)
        return kEnDash;
    char sz[40];
    // Fixed two decimals, so 50 shows as "50,00 %".
    const auto [pEnd, ec] = std::to_chars(sz, sz + sizeof sz, *d, std::chars_format::fixed, 2);
    std::string s = ec == std::errc() ? std::string(sz, pEnd) : "";
    std::replace(s.begin(), s.end(), '.', ',');
    return s + " %";
}

std::string DescriptionRows(const char* pszWhat, const GroupFigures& a, const GroupFigures& b, bool bAccessibility)
{
    std::string s;
    // Writes one row for A and then one for B, taking the GCH description when bAccessibility is
    // set and the methylation one otherwise.
    for (const GroupFigures* pGroup : {&a, &b}) {
        const SampleDescription& d = bAccessibility ? pGroup->accessibilityDescription : pGroup->methylationDescription;
        s += Row({pszWhat, pGroup == &a ? "A" : "B", std::to_string(d.nValues), Percent(d.mean),
                  Percent(d.standardDeviation), Percent(d.standardError)});
    }
    return s;
}

std::string Figures(const BatchComparison& comparison)
{
    std::string s = "<h2>Methylierung je Gruppe</h2>\n<p>\xC3\x9C" "ber die Klone der Auswertung mit mindestens einem "
                    "auswertbaren Aufruf (M oder n): der Mittelwert ihrer Prozentwerte, die Standardabweichung "
                    "(n&nbsp;" + std::string(kMinus) + "&nbsp;1) und der Standardfehler des Mittelwerts.</p>\n"
                    "<table id=\"gruppenwerte\">\n";
    s += Row({"", "Gruppe", "Klone", "Mittelwert", "Standardabweichung", "Standardfehler"}, "th");
    // In NOMe mode, the methylation rows are labelled HCG and a second pair for GCH accessibility
    // follows.
    s += DescriptionRows(comparison.bNome ? "Methylierung (HCG)" : "Methylierung", comparison.a, comparison.b, false);
    if (comparison.bNome)
        s += DescriptionRows("Zug\xC3\xA4nglichkeit (GCH)", comparison.a, comparison.b, true);
    return s + "</table>\n";
}

std::string FisherSentence(const GroupTest& test)
{
    const char* pszWhat = test.bAccessibility ? "zug\xC3\xA4nglicher Aufrufe (M unter M und n der GCH)"
                                              : "methylierter Aufrufe (M unter M und n)";
    // The statistic is printed as the odds ratio and p with 3 significant digits. Either one
    // missing shows as the dash.
    std::string s = "Exakter Test nach Fisher (zweiseitig) auf die zusammengefassten Aufrufe aller Positionen: A " +
                    std::to_string(test.nMA) + " M, " + std::to_string(test.nNA) + " n; B " +
                    std::to_string(test.nMB) + " M, " + std::to_string(test.nNB) +
                    " n. Er fragt, ob der Anteil " + pszWhat +
                    " in beiden Gruppen gleich sein kann. Das Quotenverh\xC3\xA4ltnis (Odds Ratio) A zu B ist " +
                    German(test.statistic) + "; p = " + German(test.p, 3) + ".";
    // A missing p means one group has no usable call; the counts are still listed.
    if (!test.p)
        s += " Eine Gruppe hat keinen auswertbaren Aufruf: kein Test.";
    s += " Er z\xC3\xA4hlt jeden Aufruf f\xC3\xBCr sich und nimmt an, dass sie unabh\xC3\xA4ngig sind; Aufrufe "
         "desselben Klons sind es oft nicht, dann ist p zu klein.";
    return s;
}

std::string MannWhitneySentence(const GroupTest& test)
{
    std::string s = "Mann-Whitney-U-Test (zweiseitig) auf die Prozentwerte der Klone: er fragt, ob die Klone "
                    "der einen Gruppe h\xC3\xA4ufiger h\xC3\xB6her liegen als die der anderen, und z\xC3\xA4hlt "
                    "jeden Klon einmal. U von A = " +
                    German(test.statistic) + "; p = " + German(test.p, 3) + ". ";
    switch (test.method) {
    case MannWhitneyMethod::Exact:
        s += "Berechnet mit der exakten Verteilung von U (beide Gruppen h\xC3\xB6" "chstens 20 Klone, keine "
             "gleichen Werte).";
        break;
    case MannWhitneyMethod::Normal:
        s += "Berechnet mit der Normalverteilung als N\xC3\xA4herung (mehr als 20 Klone in einer Gruppe oder "
             "gleiche Werte), mit Bindungs- und Stetigkeitskorrektur.";
        break;
    case MannWhitneyMethod::NotTestable:
        s += "Nicht pr\xC3\xBC" "fbar: eine Gruppe hat keinen Klon mit auswertbarem Aufruf, oder alle Werte sind "
             "gleich.";
        break;
    }
    return s;
}

std::string Tests(const BatchComparison& comparison)
{
    std::string s = "<h2>Tests der Gruppen</h2>\n";
    for (const GroupTest& test : comparison.tests) {
        // The test kind comes from strTest's prefix: "fisher" selects the Fisher sentence and
        // anything else the Mann-Whitney one. strTest also becomes the paragraph's id.
        const bool bFisher = test.strTest.starts_with("fisher");
        s += std::string("<p class=\"test\" id=\"") + test.strTest + "\"><b>" +
             (test.bAccessibility ? "Zug\xC3\xA4nglichkeit (GCH)" : comparison.bNome ? "Methylierung (HCG)" : "Methylierung") +
             ":</b> " + (bFisher ? FisherSentence(test) : MannWhitneySentence(test)) + "</p>\n";
    }
    // The closing note describes the per-site tests of the table below; in NOMe mode the
    // correction is per context.
    s += "<p class=\"test\">Je Position: exakter Test nach Fisher auf die Aufrufe beider Gruppen, wo beide "
         "welche haben; q nach Benjamini-Hochberg \xC3\xBC" "ber die getesteten Positionen" +
         std::string(comparison.bNome ? " jedes Kontexts" : "") +
         " (der erwartete Anteil falscher Befunde unter denen mit kleinerem q). Rot markiert: q &lt; 0,05.</p>\n";
    return s;
}

std::string SiteTable(const BatchComparison& comparison)
{
    std::string s = "<h2>Positionen</h2>\n<table id=\"positionen\">\n";
    const std::string strDifference = std::string("Differenz A ") + kMinus + " B";
    // The Kontext column appears only in NOMe mode, matching the cell skipped below.
    if (comparison.bNome)
        s += Row({"Position", "Kontext", "M A", "n A", "M B", "n B", "% A", "% B", strDifference, "p", "q"}, "th");
    else
        s += Row({"Position", "M A", "n A", "M B", "n B", "% A", "% B", strDifference, "p", "q"}, "th");
    for (const ComparedSite& site : comparison.sites) {
        const std::optional<double> dA = site.PercentA(), dB = site.PercentB();
        // A difference needs both percentages. Per-site percentages use German's 4 significant
        // digits, not Percent's fixed decimals.
        const std::string strDifference = dA && dB ? German(*dA - *dB) : kEnDash;
        // A row is marked red only when q exists and falls below kSignificantQ.
        const bool bSignificant = site.q && *site.q < kSignificantQ;
        const std::string cells[] = {std::to_string(site.nPosition), site.strContext, std::to_string(site.nMA),
                                     std::to_string(site.nNA),       std::to_string(site.nMB),
                                     std::to_string(site.nNB),       German(dA),
                                     German(dB),                     strDifference,
                                     German(site.p, 3),              German(site.q, 3)};
        s += bSignificant ? "<tr class=\"sig\">" : "<tr>";
        // Index 1 is the context cell, left out outside NOMe mode so each row lines up with the
        // header.
        for (std::size_t i = 0; i < std::size(cells); ++i)
            if (i != 1 || comparison.bNome)
                s += "<td>" + cells[i] + "</td>";
        s += "</tr>\n";
    }
    return s + "</table>\n";
}

} // namespace

std::string ComparisonPage(const BatchComparison& comparison, const std::string& strSvg, const ComparisonLinks& links)
{
    std::string s = kPageHead;
    // The reserve is only an estimate (the SVG, 4096 bytes, and 256 per site) to spare
    // reallocations; the page may grow past it.
    s.reserve(strSvg.size() + 4096 + comparison.sites.size() * 256);
    s += Groups(comparison, links);
    s += Figures(comparison);
    s += Tests(comparison);
    s += "<h2>Diagramm</h2>\n<div class=\"diagram\">\n";
    // strSvg is the drawing WriteComparisonOutputs also saves as compare.svg; here it is embedded
    // inline rather than linked.
    s += SvgWithoutDeclaration(strSvg);
    s += "</div>\n";
    s += SiteTable(comparison);
    s += "</body>\n</html>\n";
    return s;
}
