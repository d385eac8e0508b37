/*
 * Builds a batch's German HTML summary page. It shows the run's parameters, the clone counts with
 * their notes, and the overall methylation (plus accessibility in NOMe mode), then a diagram slot,
 * a table of sites and a table of clones. SummaryPageAround returns the text before and after the
 * diagram, so a caller can write the SVG between them; SummaryPage joins the three itself.
 * Percentages use a decimal comma whatever the locale, and names, files and notes from outside
 * pass through EscapeMarkup.
 */
#include "batch/summary_page.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/quality_check.h"
#include "batch/lollipop_svg.h"
#include "batch/page_markup.h"

namespace {

const char kEnDash[] = "\xE2\x80\x93";

// The page up to its heading. The style right-aligns every site-table cell and the clone-table
// cells from the fifth column on, but keeps the seventh (Strang) and each row's last cell left.
// Rows of class fail, the clones that did not pass, turn grey.
const char kPageHead[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"de\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>Corvina : Klone</title>\n"
    "<style>\n"
    "body{font-family:sans-serif;margin:1.5em;color:#222}\n"
    "table{border-collapse:collapse;margin:.5em 0 1.5em}\n"
    "th,td{border:1px solid #ccc;padding:.2em .5em;text-align:left;vertical-align:top}\n"
    "th{background:#f2f2f2}\n"
    "#cpg td,#klone td:nth-child(n+5){text-align:right}\n"
    "#klone td:nth-child(7),#klone td:last-child{text-align:left}\n"
    "#klone tr.fail td{color:#888}\n"
    ".diagram{overflow-x:auto}\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>Corvina : Klone</h1>\n";

// One decimal and a comma, whatever locale the program runs in; "–" for the negative "not measured".
std::string GermanPercent(double dPercent)
{
    if (dPercent < 0)
        return kEnDash;
    char sz[32];
    // Fixed notation with one decimal, then the point is turned into a comma: 66.666 gives "66.7",
    // then "66,7". to_chars ignores the locale, so no other separator can appear; should it fail,
    // the text is empty.
    const auto [pEnd, ec] = std::to_chars(sz, sz + sizeof sz, dPercent, std::chars_format::fixed, 1);
    std::string s = ec == std::errc() ? std::string(sz, pEnd) : "";
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

// A header cell and a data cell; the markup goes in as it is, so callers escape names first.
std::string ParameterRow(const char* pszName, std::string_view markup)
{
    return std::string("<tr><th>") + pszName + "</th><td>" + std::string(markup) + "</td></tr>\n";
}

std::string SiteCounts(const BatchResult& result)
{
    int nHcg = 0, nGch = 0;
    for (const Site& site : result.sites)
        (site.context == SiteContext::GCH ? nGch : nHcg) += 1;
    return std::to_string(nHcg) + " HCG, " + std::to_string(nGch) + " GCH";
}

// The GCG positions, each with the strand that reads it so where only one does.
std::string ExcludedSites(const BatchResult& result)
{
    std::string s;
    for (const ExcludedSite& site : result.excludedSites) {
        s += (s.empty() ? "" : ", ") + std::to_string(site.nPosition);
        if (!site.bBottom)
            s += " (Referenzstrang)";
        else if (!site.bTop)
            s += " (Gegenstrang)";
    }
    // Example: a site at 12 with both flags set and one at 40 with bBottom false give "2: 12, 40
    // (Referenzstrang)"; with no sites the text is "keine".
    return s.empty() ? std::string("keine") : std::to_string(result.excludedSites.size()) + ": " + s;
}

std::string Parameters(const BatchResult& result)
{
    const BatchParameters& parameters = result.parameters;
    // Read files are joined by line breaks; with none, the row shows a dash.
    std::string strReads;
    for (const std::string& strFile : parameters.readsFiles)
        strReads += (strReads.empty() ? "" : "<br>") + EscapeMarkup(strFile);
    std::string s = "<h2>Lauf</h2>\n<table id=\"lauf\">\n";
    s += ParameterRow("Referenzdatei", EscapeMarkup(parameters.strReferenceFile));
    s += ParameterRow("Referenz", EscapeMarkup(result.strReferenceName));
    s += ParameterRow("L\xC3\xA4nge", std::to_string(result.nReferenceLength) + " Basen");
    // NOMe mode shows three rows in place of the single CpG count: the context, the HCG and GCH
    // counts, and the excluded GCG positions.
    if (parameters.context == ContextMode::NOMe) {
        s += ParameterRow("Kontext", "NOMe-seq: HCG Methylierung, GCH Zug\xC3\xA4nglichkeit, Umwandlung an HCH");
        s += ParameterRow("Stellen", SiteCounts(result));
        s += ParameterRow("GCG (ausgeschlossen)", ExcludedSites(result));
    } else {
        s += ParameterRow("CpG", std::to_string(result.sites.size()));
    }
    s += ParameterRow("Klondateien", strReads.empty() ? kEnDash : strReads);
    s += ParameterRow("Mindestumwandlung", GermanPercent(parameters.dMinConversion) + " %");
    s += ParameterRow("Mindestidentit\xC3\xA4t", GermanPercent(parameters.dMinIdentity) + " %");
    // The literal is split because a hex escape runs on through every hex digit that follows:
    // \xB6c would be one escape, not two characters.
    s += ParameterRow("H\xC3\xB6" "chster Expect", GermanExpectText(parameters.dMaxEvalue));
    s += ParameterRow("Duplikate mitgez\xC3\xA4hlt", parameters.bKeepDuplicates ? "ja" : "nein");
    return s + "</table>\n";
}

// Each note the clones carry, once, with the number of clones that carry it.
std::string Notes(const BatchResult& result)
{
    // Notes keep the order in which they first appear, and a linear search finds an existing one.
    // Example: clones with notes {x} and {x, y} give x with 2 clones, then y with 1.
    std::vector<std::pair<std::string, int>> notes;
    for (const CloneResult& clone : result.clones) {
        for (const std::string& strNote : clone.notes) {
            const auto it = std::find_if(notes.begin(), notes.end(),
                                         [&strNote](const auto& note) { return note.first == strNote; });
            if (it == notes.end())
                notes.emplace_back(strNote, 1);
            else
                ++it->second;
        }
    }
    std::string s;
    for (const auto& [strNote, nClones] : notes)
        s += "<p class=\"hinweis\">Hinweis (" + std::to_string(nClones) + (nClones == 1 ? " Klon" : " Klone") +
             "): " + EscapeMarkup(strNote) + "</p>\n";
    return s;
}

std::string Counts(const BatchResult& result)
{
    int nPassed = 0, nDuplicates = 0, nCounted = 0;
    for (const CloneResult& clone : result.clones) {
        // Each bool adds 0 or 1. Duplicates are counted whether or not they passed, and whether a
        // clone is in the summary depends on the run's keep-duplicates setting.
        nPassed += clone.bPassed;
        nDuplicates += !clone.strDuplicateOf.empty();
        nCounted += clone.InSummary(result.parameters.bKeepDuplicates);
    }
    const int nFailed = static_cast<int>(result.clones.size()) - nPassed;
    const char* pszDot = " \xC2\xB7 ";
    std::string s = "<p class=\"anzahl\">Klone gesamt: " + std::to_string(result.clones.size()) + pszDot +
                    "bestanden: " + std::to_string(nPassed) + pszDot + "nicht bestanden: " + std::to_string(nFailed) +
                    pszDot + "Duplikate: " + std::to_string(nDuplicates) + pszDot +
                    "in der Auswertung: " + std::to_string(nCounted) + "</p>\n";
    // The reasons are given only when clones exist and none passed; an empty batch gets the counts
    // alone.
    if (nPassed == 0 && !result.clones.empty())
        s += "<p class=\"keine\">Keine Klone in der Auswertung: " + EscapeMarkup(ReasonCountsText(result)) + "</p>\n";
    s += Notes(result);
    return s;
}

// The methylation (or accessibility) over the clones in the summary: the mean of the clones
// and that of all calls.
std::string Overall(const BatchResult& result, bool bAccessibility = false)
{
    const MethylationSummary summary = SummariseMethylation(result, bAccessibility);
    const bool bNome = result.parameters.context == ContextMode::NOMe;
    // Without NOMe the heading names no context; both methylation forms share the table id gesamt.
    std::string s = bAccessibility ? "<h2>Zug\xC3\xA4nglichkeit gesamt (GCH)</h2>\n<table id=\"zugang\">\n"
                    : bNome        ? "<h2>Methylierung gesamt (HCG)</h2>\n<table id=\"gesamt\">\n"
                                   : "<h2>Methylierung gesamt</h2>\n<table id=\"gesamt\">\n";
    const char* pszCalls = bAccessibility ? "\xC3\x9C" "ber alle GCH-Aufrufe"
                           : bNome        ? "\xC3\x9C" "ber alle HCG-Aufrufe"
                                          : "\xC3\x9C" "ber alle CpG-Aufrufe";
    // A negative mean means no value, so the dash stands without " %". One clone reads "(1 Klon)";
    // any other count reads "(n Klone)".
    s += ParameterRow("Mittel \xC3\xBC" "ber die Klone",
                      GermanPercent(summary.dMeanOfClones) + (summary.dMeanOfClones < 0 ? "" : " %") + " (" +
                          std::to_string(summary.nClones) + (summary.nClones == 1 ? " Klon)" : " Klone)"));
    s += ParameterRow(pszCalls,
                      GermanPercent(summary.dOfCalls) + (summary.dOfCalls < 0 ? "" : " %") + " (" +
                          std::to_string(summary.nM) + " M von " + std::to_string(summary.nEvaluated) + " M und n)");
    return s + "</table>\n";
}

std::string CpGTable(const BatchResult& result)
{
    const std::vector<SiteSummary> summary = SummariseSites(result);
    // NOMe mode adds a context column and labels the percentage for both kinds of site.
    if (result.parameters.context == ContextMode::NOMe) {
        std::string s = "<h2>Stellen</h2>\n<table id=\"cpg\">\n";
        s += Row({"Nr.", "Position", "Kontext", "M", "n", "?", "Methylierung bzw. Zug\xC3\xA4nglichkeit %"}, "th");
        // Both sizes bound the loop, so a summary and a site list of different lengths never index
        // past either.
        for (std::size_t i = 0; i < summary.size() && i < result.sites.size(); ++i) {
            const SiteSummary& site = summary[i];
            s += Row({std::to_string(i + 1), std::to_string(result.sites[i].nPosition),
                      SiteContextName(result.sites[i].context), std::to_string(site.nM), std::to_string(site.nN),
                      std::to_string(site.nUnclear), GermanPercent(site.Methylation())});
        }
        return s + "</table>\n";
    }
    std::string s = "<h2>CpG</h2>\n<table id=\"cpg\">\n";
    s += Row({"Nr.", "Position", "M", "n", "?", "Methylierung %"}, "th");
    for (std::size_t i = 0; i < summary.size() && i < result.sites.size(); ++i) {
        const SiteSummary& cpg = summary[i];
        s += Row({std::to_string(i + 1), std::to_string(result.sites[i].nPosition), std::to_string(cpg.nM),
                  std::to_string(cpg.nN), std::to_string(cpg.nUnclear), GermanPercent(cpg.Methylation())});
    }
    return s + "</table>\n";
}

const char* GermanStrand(CloneStrand strand)
{
    switch (strand) {
    case CloneStrand::Top: return "Referenzstrang";
    case CloneStrand::Bottom: return "Gegenstrang";
    case CloneStrand::None: break;
    }
    // CloneStrand::None, and any value the switch does not name, falls through to the dash.
    return kEnDash;
}

// Cells added at the end of a row (before its "</tr>").
void AppendCells(std::string& row, const std::string& cells)
{
    // The cells go before the last "</tr>\n" of the whole text, so row must end with a row just
    // written by Row. The header and each clone row are extended this way right after being
    // appended.
    row.insert(row.size() - std::char_traits<char>::length("</tr>\n"), cells);
}

std::string CloneTable(const BatchResult& result)
{
    // NOMe mode: M, n, ? and the methylation are those of the HCG; the GCH follow.
    const bool bNome = result.parameters.context == ContextMode::NOMe;
    std::string s = "<h2>Klone</h2>\n<table id=\"klone\">\n";
    s += Row({"Klon", "Datei", "QC", "Gr\xC3\xBCnde", "Umwandlung %", "Identit\xC3\xA4t %", "Strang", "von", "bis", "M",
              "n", "?", "Methylierung %", "CpG ausgewertet", "Duplikat von"},
             "th");
    if (bNome)
        AppendCells(s, Cell("th", "Zug\xC3\xA4nglichkeit %") + Cell("th", "GCH ausgewertet"));
    for (const CloneResult& clone : result.clones) {
        std::string strReasons;
        // Reasons come first, joined by "; ", then each note prefixed with "Hinweis: ". For
        // example, reasons r1 and note h give "r1; Hinweis: h".
        for (const std::string& strReason : clone.reasons)
            strReasons += (strReasons.empty() ? "" : "; ") + EscapeMarkup(strReason);
        for (const std::string& strNote : clone.notes)
            strReasons += (strReasons.empty() ? "Hinweis: " : "; Hinweis: ") + EscapeMarkup(strNote);
        const bool bAligned = clone.HasAlignment();
        // The name links to the clone's report where one was written.
        const std::string strName =
            clone.strReport.empty()
                ? EscapeMarkup(clone.strName)
                : "<a href=\"" + std::string(kCloneReportsFolder) + "/" + EscapeMarkup(clone.strReport) + "\">" +
                      EscapeMarkup(clone.strName) + "</a>";
        // Unaligned clones show dashes for from and to; rows of failed clones get class fail,
        // which the style greys.
        s += Row({strName, EscapeMarkup(clone.strFile),
                  clone.bPassed ? "bestanden" : "nicht bestanden", strReasons, GermanPercent(clone.Conversion()),
                  GermanPercent(clone.Identity()), GermanStrand(clone.strand),
                  bAligned ? std::to_string(clone.nFrom) : kEnDash, bAligned ? std::to_string(clone.nTo) : kEnDash,
                  std::to_string(clone.Count('M')), std::to_string(clone.Count('n')),
                  std::to_string(clone.Count('?')), GermanPercent(clone.Methylation()),
                  std::to_string(clone.Evaluated()), EscapeMarkup(clone.strDuplicateOf)},
                 "td", clone.bPassed ? "" : "fail");
        // The two NOMe cells come from the same accessors called with true, matching the two
        // headers added above.
        if (bNome)
            AppendCells(s, Cell("td", GermanPercent(clone.Methylation(true))) +
                               Cell("td", std::to_string(clone.Evaluated(true))));
    }
    return s + "</table>\n";
}

} // namespace

SummaryPageParts SummaryPageAround(const BatchResult& result)
{
    SummaryPageParts parts;
    std::string& s = parts.before;
    // before ends inside the open diagram div and after begins by closing it, so the SVG written
    // between them sits inside the div.
    s = kPageHead;
    s += Parameters(result);
    s += Counts(result);
    s += Overall(result);
    if (result.parameters.context == ContextMode::NOMe)
        s += Overall(result, true);
    s += "<h2>Diagramm</h2>\n<div class=\"diagram\">\n";
    // The tables grow with the clones; one block spares the copies of growing.
    std::string& t = parts.after;
    t.reserve(4096 + result.clones.size() * 512 + result.sites.size() * 256);
    t = "</div>\n";
    t += CpGTable(result);
    t += CloneTable(result);
    t += "</body>\n</html>\n";
    return parts;
}

std::string SummaryPage(const BatchResult& result, const std::string& strSvg)
{
    const SummaryPageParts parts = SummaryPageAround(result);
    // The XML declaration is dropped because it may only open a document and would otherwise sit
    // in the middle of the page; the reserve makes one allocation for all three parts.
    const std::string_view svg = SvgWithoutDeclaration(strSvg);
    std::string s;
    s.reserve(parts.before.size() + svg.size() + parts.after.size());
    s += parts.before;
    s += svg;
    s += parts.after;
    return s;
}
