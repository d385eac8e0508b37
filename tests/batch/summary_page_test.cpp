// The German summary page: its figures, its tables and the escaping of every text from outside.

#include <gtest/gtest.h>

#include <string>

#include "batch/summary_page.h"
#include "tests/batch/batch_output_support.h"

namespace {

// Tests the German summary page that SummaryPage renders from a BatchResult and a diagram. Each
// test takes SampleBatch or NomeSampleBatch, changes a few fields, renders the page with this
// minimal SVG and looks for exact pieces of markup. The expected pieces pin down the page's
// layout: figures with a decimal comma, a dash where no value exists, escaping of outside text,
// counting of duplicates, notes, reasons and NOMe sites.
const char kSvg[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><g/></svg>\n";

// The piece may lie anywhere in the page, so the order of separate pieces is not checked; on
// failure the whole page is printed to locate the mismatch.
void ExpectHolds(const std::string& strPage, const std::string& strExpected)
{
    EXPECT_NE(strPage.find(strExpected), std::string::npos) << "missing: " << strExpected << "\n" << strPage;
}

TEST(SummaryPage, ShowsTheRunTheCpGsAndEveryCloneInGerman)
{
    const std::string strPage = SummaryPage(SampleBatch(), kSvg);
    // rfind from position 0 only matches at the start, so this checks that the page opens with
    // exactly this header.
    EXPECT_EQ(strPage.rfind("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u);
    ExpectHolds(strPage, "<title>Corvina : Klone</title>");
    EXPECT_EQ(strPage.find("<script"), std::string::npos);

    ExpectHolds(strPage, "<tr><th>Referenz</th><td>ref1</td></tr>\n");
    ExpectHolds(strPage, "<tr><th>L\xC3\xA4nge</th><td>60 Basen</td></tr>\n");
    ExpectHolds(strPage, "<tr><th>CpG</th><td>4</td></tr>\n");
    ExpectHolds(strPage, "<tr><th>Klondateien</th><td>a.fa<br>b.fa</td></tr>\n");
    ExpectHolds(strPage, "<tr><th>Mindestumwandlung</th><td>95,0 %</td></tr>\n");
    ExpectHolds(strPage, "<tr><th>Duplikate mitgez\xC3\xA4hlt</th><td>nein</td></tr>\n");
    // Of 5 clones, 3 passed but only 2 are evaluated: the duplicate is not counted while
    // duplicates are not kept.
    ExpectHolds(strPage, "Klone gesamt: 5 \xC2\xB7 bestanden: 3 \xC2\xB7 nicht bestanden: 2 \xC2\xB7 Duplikate: 1 "
                         "\xC2\xB7 in der Auswertung: 2</p>");

    // The CpGs over klon1 and the second clone; the duplicate klon4 is left out.
    ExpectHolds(strPage, "<tr><td>1</td><td>5</td><td>1</td><td>0</td><td>0</td><td>100,0</td></tr>\n"
                         "<tr><td>2</td><td>12</td><td>1</td><td>1</td><td>0</td><td>50,0</td></tr>\n"
                         "<tr><td>3</td><td>14</td><td>0</td><td>0</td><td>2</td><td>\xE2\x80\x93</td></tr>\n"
                         "<tr><td>4</td><td>40</td><td>1</td><td>1</td><td>0</td><td>50,0</td></tr>\n");

    // The clone row lists name, file, verdict, reasons, figures, strand and counts, with an empty
    // reasons cell for a passing clone.
    ExpectHolds(strPage, "<tr><td>klon1</td><td>a.fa</td><td>bestanden</td><td></td><td>97,5</td><td>95,0</td>"
                         "<td>Referenzstrang</td><td>1</td><td>60</td><td>2</td><td>1</td><td>1</td><td>66,7</td><td>3</td><td></td></tr>\n");
    // The clone's name carries markup characters and must appear escaped.
    ExpectHolds(strPage, "<tr><td>klon&lt;2&gt; x &amp; &#39;y&#39;</td><td>b.fa</td><td>bestanden</td><td></td>"
                         "<td>95,0</td><td>97,2</td><td>Gegenstrang</td><td>10</td><td>45</td>");
    ExpectHolds(strPage, "<tr class=\"fail\"><td>klon3</td><td>c.fa</td><td>nicht bestanden</td>"
                         "<td>Umwandlung 80,00 % unter 95 %; Identit\xC3\xA4t 83,33 % unter 90 %</td><td>80,0</td>");
    ExpectHolds(strPage, "<td>klon4</td>");
    // klon4's last cell names the clone it duplicates.
    ExpectHolds(strPage, "<td>klon1</td></tr>\n");
    // A clone without alignment keeps the two spaces in its file name, shows a dash for every
    // figure and zero for every count.
    ExpectHolds(strPage, "<tr class=\"fail\"><td>leer</td><td>c  d.fa</td><td>nicht bestanden</td>"
                         "<td>keine Ausrichtung</td><td>\xE2\x80\x93</td><td>\xE2\x80\x93</td><td>\xE2\x80\x93</td>"
                         "<td>\xE2\x80\x93</td><td>\xE2\x80\x93</td><td>0</td><td>0</td><td>0</td><td>\xE2\x80\x93</td>"
                         "<td>0</td><td></td></tr>\n");
}

TEST(SummaryPage, CountsDuplicatesWhenTheyAreKept)
{
    BatchResult result = SampleBatch();
    // Keeping duplicates adds klon4's call to CpG 2: 1 of 3 calls is 33,3, where the default run's
    // 1 of 2 gave 50,0.
    result.parameters.bKeepDuplicates = true;
    const std::string strPage = SummaryPage(result, kSvg);
    ExpectHolds(strPage, "<tr><th>Duplikate mitgez\xC3\xA4hlt</th><td>ja</td></tr>\n");
    ExpectHolds(strPage, "in der Auswertung: 3</p>");
    ExpectHolds(strPage, "<tr><td>2</td><td>12</td><td>1</td><td>2</td><td>0</td><td>33,3</td></tr>\n");
}

TEST(SummaryPage, EscapesEveryTextFromOutside)
{
    BatchResult result = SampleBatch();
    // strMarkup holds all five characters that must be escaped; strEscaped is their expected
    // escaped form.
    const std::string strMarkup = "<b>&\"x\"'";
    const std::string strEscaped = "&lt;b&gt;&amp;&quot;x&quot;&#39;";
    result.parameters.strReferenceFile = "r" + strMarkup;
    result.parameters.readsFiles = {"f" + strMarkup};
    result.strReferenceName = "n" + strMarkup;
    result.clones[2].strName = "k" + strMarkup;
    result.clones[2].strFile = "d" + strMarkup;
    result.clones[2].reasons = {"g" + strMarkup};
    result.clones[3].strDuplicateOf = "o" + strMarkup;
    const std::string strPage = SummaryPage(result, kSvg);

    // No raw tag from the inserted texts may remain anywhere in the page.
    EXPECT_EQ(strPage.find("<b>"), std::string::npos) << strPage;
    // Each outside text starts with its own letter, so each is found in its own cell.
    for (const char* pszPrefix : {"<td>r", "<td>f", "<td>n", "<td>k", "<td>d", "<td>g", "<td>o"})
        ExpectHolds(strPage, pszPrefix + strEscaped + "</td>");
}

TEST(SummaryPage, EmbedsTheDiagramWithoutItsXmlDeclaration)
{
    const std::string strPage = SummaryPage(SampleBatch(), kSvg);
    // Only the XML declaration is dropped; the rest of the SVG is placed inside the diagram div.
    EXPECT_EQ(strPage.find("<?xml"), std::string::npos);
    ExpectHolds(strPage, "<div class=\"diagram\">\n<svg xmlns=\"http://www.w3.org/2000/svg\"><g/></svg>\n</div>\n");
}

TEST(SummaryPage, GivesTheMethylationOverallAndPerClone)
{
    const std::string strPage = SummaryPage(SampleBatch(), kSvg);
    // The mean over clones (58,3) differs from the share over all calls (3 of 5 = 60,0), because
    // the former weighs each clone equally.
    ExpectHolds(strPage, "<tr><th>Mittel \xC3\xBC" "ber die Klone</th><td>58,3 % (2 Klone)</td></tr>\n"
                         "<tr><th>\xC3\x9C" "ber alle CpG-Aufrufe</th><td>60,0 % (3 M von 5 M und n)</td></tr>\n");
    ExpectHolds(strPage, "<th>?</th><th>Methylierung %</th><th>CpG ausgewertet</th><th>Duplikat von</th>");
    ExpectHolds(strPage, "<tr><th>H\xC3\xB6" "chster Expect</th><td>0,01</td></tr>\n");
    EXPECT_EQ(strPage.find("Keine Klone in der Auswertung"), std::string::npos) << "clones passed";
}

TEST(SummaryPage, CountsTheReasonsWhenNoClonePasses)
{
    BatchResult result = SampleBatch();
    // Every passing clone fails by one Expect reason kind, so no clone is left to evaluate.
    for (CloneResult& clone : result.clones)
        if (clone.bPassed) {
            clone.bPassed = false;
            clone.reasons = {"Expect 0,34 \xC3\xBC" "ber 0,01"};
            clone.reasonKinds = {"Expect \xC3\xBC" "ber 0,01"};
        }
    // Clone 2 is given two reason kinds; together with the clone without alignment, the list
    // counts 3, 1, 1 and 1.
    result.clones[2].reasonKinds = {"Umwandlung unter 95 %", "Identit\xC3\xA4t unter 90 %"};
    const std::string strPage = SummaryPage(result, kSvg);
    ExpectHolds(strPage, "<p class=\"keine\">Keine Klone in der Auswertung: 3 \xC3\x97 Expect \xC3\xBC" "ber 0,01, "
                         "1 \xC3\x97 Umwandlung unter 95 %, 1 \xC3\x97 Identit\xC3\xA4t unter 90 %, "
                         "1 \xC3\x97 keine Ausrichtung</p>\n");
    // With no clone evaluated, the mean over clones has no value and shows a dash with 0 clones.
    ExpectHolds(strPage, "<td>\xE2\x80\x93 (0 Klone)</td>");
}

TEST(SummaryPage, LinksEveryCloneWithAReportToIt)
{
    BatchResult result = SampleBatch();
    // Only clones with a report get a link, and it points into the klone folder; klon4 keeps a
    // plain name.
    result.clones[0].strReport = "klon1.htm";
    result.clones[2].strReport = "klon3.htm";
    const std::string strPage = SummaryPage(result, kSvg);
    ExpectHolds(strPage, "<tr><td><a href=\"klone/klon1.htm\">klon1</a></td><td>a.fa</td>");
    ExpectHolds(strPage, "<tr class=\"fail\"><td><a href=\"klone/klon3.htm\">klon3</a></td><td>c.fa</td><td>nicht "
                         "bestanden</td><td>Umwandlung 80,00 % unter 95 %; Identit\xC3\xA4t 83,33 % unter 90 %</td>");
    ExpectHolds(strPage, "<tr><td>klon4</td>");
}

} // namespace

TEST(SummaryPage, NamesTheNotesOnceWithTheirClonesAndBesideEachClone)
{
    BatchResult result = SampleBatch();
    // The same note on two clones is named once with its count of clones, and beside each of those
    // clones after its reasons, escaped.
    result.clones[0].notes = {"Muster <GpC>"};
    result.clones[2].notes = {"Muster <GpC>"};
    const std::string strPage = SummaryPage(result, kSvg);
    ExpectHolds(strPage, "<p class=\"hinweis\">Hinweis (2 Klone): Muster &lt;GpC&gt;</p>\n");
    ExpectHolds(strPage, "<td>Umwandlung 80,00 % unter 95 %; Identit\xC3\xA4t 83,33 % unter 90 %; Hinweis: Muster "
                         "&lt;GpC&gt;</td>");
    ExpectHolds(strPage, "<td>Hinweis: Muster &lt;GpC&gt;</td>");
}

TEST(SummaryPage, NomeRunNamesItsSitesTheLeftOutGcgAndTheAccessibility)
{
    BatchResult result = NomeSampleBatch();
    // A GCG left out on one strand is named with that strand; one left out on both strands is
    // named by its position alone.
    result.excludedSites = {{20, true, false}, {30, true, true}};
    const std::string strPage = SummaryPage(result, kSvg);
    ExpectHolds(strPage, "<tr><th>Stellen</th><td>2 HCG, 2 GCH</td></tr>");
    ExpectHolds(strPage, "<tr><th>GCG (ausgeschlossen)</th><td>2: 20 (Referenzstrang), 30</td></tr>");
    ExpectHolds(strPage, "<table id=\"zugang\">");
    // At the GCH 12 the counted clones read n (klon1) and M (klon2): half accessible.
    ExpectHolds(strPage, "<tr><td>2</td><td>12</td><td>GCH</td><td>1</td><td>1</td><td>0</td><td>50,0</td></tr>");
    // klon1 reads the GCH at 12 as n and at 40 as M: half accessible, of two.
    ExpectHolds(strPage, "<th>Zug\xC3\xA4nglichkeit %</th><th>GCH ausgewertet</th></tr>");
    // Per clone, the GCH share read as M is shown beside how many GCH were evaluated.
    ExpectHolds(strPage, "<td>50,0</td><td>2</td></tr>");
}
