// The result report: one HTML page with the statistics, the CpG table, the coloured
// examined section and the sequences.

#include <string>
#include <vector>

#include "analysis/base_class.h"
#include "analysis/blast_reader.h"
#include "analysis/html_escape.h"
#include "analysis/result_report.h"
#include "platform/ctime.h"
#include "platform/encoding.h"
#include "text/number_text.h"

namespace {

// Passed as the fourth field of every table cell this file writes.
constexpr int kCellSize = 3;
// Used as a style flag: the label cells of the header table, the legend heading, the warning texts
// and the appendix labels.
constexpr int kBold = 1;
// Background of the Normal class and of the Insertion and Hinweis rules, so those texts sit on
// plain white.
constexpr COLORREF kWhite = 0xFFFFFF;

// A percentage as the report shows it: three significant digits behind the conversion's
// blank, then " %". A zero divisor gives 0.
CCharz Percent(int nPart, int nWhole)
{
    // The zero divisor is checked before dividing, so an empty count shows 0 rather than a
    // division result; for example nPart 3, nWhole 4 gives 3 / 4 * 100 = 75.
    const float value = nWhole == 0 ? 0.0f : static_cast<float>(nPart) / static_cast<float>(nWhole) * 100.0f;
    CCharz text(value, 3);
    text += " %";
    return text;
}

// Declares one style rule per base class under the name BaseClassId gives it, plus the Insertion
// and Hinweis rules; the spans that ColouredSection, Legend and the appendix write only take their
// look from these rules.
void StyleRules(CCharz& page, const OptionenData& o)
{
    // Every sequence class shares the monospace face and the font size from the options; only
    // styles and colours differ per class.
    const auto sequenceRule = [&page, size = o.nSeqFontSize](BaseClass cls, int styles, COLORREF text,
                                                            COLORREF back) {
        page.HtmlStyleRule(BaseClassId(cls), "Courier New", size, styles, text, back);
    };
    sequenceRule(BaseClass::CinC, o.nAttrCinC, o.clrTextCinC, o.clrBackCinC);
    sequenceRule(BaseClass::CinT, o.nAttrCinT, o.clrTextCinT, o.clrBackCinT);
    sequenceRule(BaseClass::CGinCG, o.nAttrCGinCG, o.clrTextCGinCG, o.clrBackCGinCG);
    sequenceRule(BaseClass::CGinCT, o.nAttrCGinCT, o.clrTextCGinCT, o.clrBackCGinCT);
    sequenceRule(BaseClass::CMism, o.nAttrCMism, o.clrTextCMism, o.clrBackCMism);
    sequenceRule(BaseClass::CGMism, o.nAttrCGMism, o.clrTextCGMism, o.clrBackCGMism);
    // Normal takes fixed values instead of options: no styles, text colour 0, white background.
    sequenceRule(BaseClass::Normal, 0, 0, kWhite);
    page.HtmlStyleRule("Insertion", "Arial", 12, kBold, 0x3333FF, kWhite);
    page.HtmlStyleRule("Hinweis", "Arial", 10, 0, 0, kWhite);
}

void HeaderTable(CCharz& page, const CListe& record)
{
    // Three rows by two columns: a bold label in column 0 and the record's value in column 1.
    const int t = page.HtmlTable(3, 2, false, false);
    page.HtmlTableColumn(t, 0, 270, 0);
    // The three record texts are escaped into locals because the cells keep pointers to their
    // buffers; these locals must stay alive until HtmlTableCells has run.
    const CCharz date = HtmlEscape(record.m_czDatum);
    const CCharz cellType = HtmlEscape(record.m_czZellart);
    const CCharz reference = HtmlEscape(record.m_czRefInfo);
    const CCharz::HtmlCell cells[6] = {
        {0, 0, "Datum", kCellSize, 0, kBold},
        {0, 1, date.m_str, kCellSize, 0, 0},
        {1, 0, "Zellart, Gewebeart oder Patientenname", kCellSize, 0, kBold},
        {1, 1, cellType.m_str, kCellSize, 0, 0},
        {2, 0, "Angaben zur Referenzsequenz", kCellSize, 0, kBold},
        {2, 1, reference.m_str, kCellSize, 0, 0},
    };
    // All six cells go in with one call, in the same way as CpGTable fills its table.
    page.HtmlTableCells(t, cells, 6, nullptr);
    page.HtmlParagraph();
}

// A table of five rows: the letter, what it counts, the count (or the percentage).
struct SummaryRow {
    const char* letter;
    const char* meaning;
    CCharz value;
};

// The cells point into rows[r].value, so the caller's rows must outlive the call; row r fills
// cells 3r, 3r+1 and 3r+2.
void SummaryTable(CCharz& page, const SummaryRow (&rows)[5])
{
    const int t = page.HtmlTable(5, 3, true, true);
    page.HtmlTableBorder(t, -1);
    page.HtmlTableSpacing(t, -1);
    page.HtmlTableColumn(t, 0, 20, 1);
    CCharz::HtmlCell cells[15];
    for (int r = 0; r < 5; ++r) {
        cells[3 * r] = {r, 0, rows[r].letter, kCellSize, 0, 0};
        cells[3 * r + 1] = {r, 1, rows[r].meaning, kCellSize, 0, 0};
        cells[3 * r + 2] = {r, 2, rows[r].value.m_str, kCellSize, 0, 0};
    }
    page.HtmlTableCells(t, cells, 15, nullptr);
}

void CpGTable(CCharz& page, const CListe& record)
{
    // One table row per list entry, so the row count comes from GetCount and must agree with the
    // walk of m_pHead below.
    const int t = page.HtmlTable(record.GetCount(), 4, true, true);
    page.HtmlTableBorder(t, -1);
    page.HtmlTableSpacing(t, -1);
    const int widths[4] = {100, 80, 100, 110};
    for (int c = 0; c < 4; ++c)
        page.HtmlTableColumn(t, c, widths[c], 1);
    page.HtmlTableHeader(t, 0, "Nr. CpG 5'->3'");
    page.HtmlTableHeader(t, 1, "M/n");
    page.HtmlTableHeader(t, 2, "Position (Base-Referenzsequenz)");
    page.HtmlTableHeader(t, 3, "Position (CpG-Referenzsequenz)");

    // All cells at once: cell by cell, each fill would move the rest of the table. The texts
    // are complete before the cells point into them.
    std::vector<std::string> texts;
    for (const CListeEntry* e = record.m_pHead; e; e = e->m_pNext) {
        texts.push_back(IntText(e->m_nNr));
        // A status of '\0' gives an empty cell rather than an embedded NUL; any other status
        // becomes a one-character text.
        texts.push_back(std::string(e->m_cStatus ? 1 : 0, e->m_cStatus));
        texts.push_back(IntText(e->m_nRefPos));
        texts.push_back(IntText(e->m_nRefCpGNr));
    }
    std::vector<CCharz::HtmlCell> cells;
    // The reservation matches the number of texts, one cell for each.
    cells.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        cells.push_back({static_cast<int>(i / 4), static_cast<int>(i % 4), texts[i].c_str(), kCellSize, 0, 0});
    page.HtmlTableCells(t, cells.data(), static_cast<int>(cells.size()), nullptr);
}

void Legend(CCharz& page)
{
    // Seven rows: row 0 holds the bold heading and rows 1 to 6 hold one class each, so the table
    // loop writes at r + 1.
    const int t = page.HtmlTable(7, 2, true, true);
    page.HtmlTableBorder(t, 0);
    page.HtmlTableSpacing(t, -1);
    page.HtmlTableCell(t, 0, 0, "Legende :", kCellSize, 0, kBold);
    const struct {
        const char* meaning;
        BaseClass cls;
        const char* sample;
    } rows[6] = {
        {"einzelstehende nicht umgewandelte c : ", BaseClass::CinC, "c"},
        {"einzelstehende umgewandelte c : ", BaseClass::CinT, "c"},
        {"nicht auswertbare einzelstehende c : ", BaseClass::CMism, "c"},
        {"methylierte CpG (M) : ", BaseClass::CGinCG, "cg"},
        {"nicht methylierte CpG (n) : ", BaseClass::CGinCT, "cg"},
        {"nicht auswertbare CpG (?) : ", BaseClass::CGMism, "cg"},
    };
    for (int r = 0; r < 6; ++r) {
        page.HtmlTableCell(t, r + 1, 0, rows[r].meaning, kCellSize, 0, 0);
        // The sample span carries the class id, so it shows in the colours StyleRules set up for
        // that class.
        page.HtmlTableCellSpan(t, r + 1, 1, BaseClassId(rows[r].cls), rows[r].sample);
    }
    page.HtmlParagraph();
}

// The examined section base by base in the classes of the read, nWrap bases a line; a CpG
// pair is never split: when its c would end a line, the break comes before it.
void ColouredSection(CCharz& page, const CListe& record, int nWrap)
{
    const CCharz& section = record.m_czSeqA2;
    const CCharz& read = record.m_czSeqC2;
    // A wrap width of 0 or less never breaks; otherwise a break follows every base whose 1-based
    // position is a multiple of nWrap.
    const auto breaksAfter = [nWrap](int i) { return nWrap > 0 && (i + 1) % nWrap == 0; };
    for (int i = 0; i < section.m_len; ++i) {
        const BaseClass cls = ClassifyBase(section, read, i);
        const char* id = BaseClassId(cls);
        // A CpG class covers the c and the following g, so both letters go into one span and i
        // skips the g.
        if (IsCpGClass(cls)) {
            // With nWrap 60 and a CpG starting at i = 59, the break comes before the pair; the
            // pair then fills positions 59 and 60, and the next break falls after i = 119, so that
            // line holds 61 bases.
            if (breaksAfter(i))
                page.HtmlParagraph();
            const char pair[3] = {section.m_str[i], section.m_str[i + 1], '\0'};
            page.HtmlSpan(id, HtmlEscape(pair));
            ++i;
        } else {
            const char base[2] = {section.m_str[i], '\0'};
            page.HtmlSpan(id, HtmlEscape(base));
        }
        // Checked again after a pair, so that a pair starting at i = 58 ends its line after the g
        // at 59.
        if (breaksAfter(i))
            page.HtmlParagraph();
    }
}

// "Hinweis: Dieser Klon besteht die Qualitätsprüfung nicht: REASON; REASON." in red above the
// results.
void QualityWarning(CCharz& page, const QualityCheck& verdict)
{
    std::string text = "Hinweis: Dieser Klon besteht die Qualit\xC3\xA4tspr\xC3\xBC" "fung nicht: ";
    for (std::size_t i = 0; i < verdict.reasons.size(); ++i)
        text += (i ? "; " : "") + verdict.reasons[i];
    text += ".";
    // The text is built as UTF-8, reasons included, then converted to Windows-1252 and escaped;
    // the byte count given to CCharz keeps the converted length.
    const std::string bytes = Utf8ToCp1252(text);
    page.HtmlColoredText(HtmlEscape(CCharz(bytes.c_str(), static_cast<int>(bytes.size()))), 0xFF0000, kBold);
    page.HtmlParagraph();
}

// The sites of a NOMe-seq clone: GCH (accessibility) and HCG (methylation) with their calls,
// the conversion measured at the HCH c, and the GCG left out.
void NomeSection(CCharz& page, const NomeReading& nome)
{
    page.HtmlHeading("NOMe-seq: Stellen nach Kontext", 3);
    const int b = nome.nConverted;
    const int c = nome.nNotConverted;
    // With no readable HCH c, b + c is 0 and Percent shows 0.
    const CCharz conversion = Percent(b, b + c);
    std::string line = "Umwandlung der c au\xDF" "erhalb von CpG und GpC (HCH): " + std::to_string(b) + " von " +
                       std::to_string(b + c) + " auswertbaren = " +
                       std::string(conversion.m_str ? conversion.m_str : "");
    page.HtmlText(line.c_str());
    page.HtmlLineBreak();
    std::string excluded;
    for (const int nPosition : nome.excludedGcg)
        excluded += (excluded.empty() ? "" : ", ") + std::to_string(nPosition);
    line = "GCG ausgelassen (mehrdeutig): " + (excluded.empty() ? std::string("keine") : excluded);
    page.HtmlText(line.c_str());
    page.HtmlParagraph();

    // One row per call and three columns; the cell coordinates below come from index / 3 and index
    // % 3, just as CpGTable divides by four.
    const int t = page.HtmlTable(static_cast<int>(nome.calls.size()), 3, true, true);
    page.HtmlTableBorder(t, -1);
    page.HtmlTableSpacing(t, -1);
    page.HtmlTableHeader(t, 0, "Position (Base-Referenzsequenz)");
    page.HtmlTableHeader(t, 1, "Kontext");
    page.HtmlTableHeader(t, 2, "M/n");
    std::vector<std::string> texts;
    for (const NomeSiteCall& call : nome.calls) {
        texts.push_back(IntText(call.nRefPos));
        texts.push_back(SiteContextName(call.context));
        texts.push_back(std::string(1, call.cStatus));
    }
    std::vector<CCharz::HtmlCell> cells;
    cells.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        cells.push_back({static_cast<int>(i / 3), static_cast<int>(i % 3), texts[i].c_str(), kCellSize, 0, 0});
    page.HtmlTableCells(t, cells.data(), static_cast<int>(cells.size()), nullptr);
    page.HtmlText("HCG: M= methyliert, n= nicht methyliert; GCH: M= zug\xE4nglich (c blieb c), n= nicht "
                  "zug\xE4nglich; ?= nicht auswertbar");
    page.HtmlParagraph();
}

void BackLink(CCharz& page, const std::string& strUrl)
{
    // The address is escaped before it goes into the link.
    const CCharz url = HtmlEscape(CCharz(strUrl.c_str(), static_cast<int>(strUrl.size())));
    page.HtmlParagraph();
    page.HtmlLink("Zur\xFC" "ck zur Zusammenfassung", url);
}

} // namespace

CCharz BuildResultReport(const CListe& record, const OptionenData& options, std::time_t tMoment,
                         const ReportAdditions& additions)
{
    CCharz page;
    page.HtmlNew();
    page.HtmlSetAuthor("Corvina");
    // The page is dated from the moment handed in, not from the clock at build time.
    page.HtmlSetDate(CTime(tMoment), false, 1);
    page.HtmlSetKeywords("Methylierungsstatus, Analyse");
    page.HtmlSetTitle("Corvina : Ergebnis");
    page.HtmlHeading("Corvina : Ergebnis", 1);
    // The style rules come before any span on the page that refers to them.
    StyleRules(page, options);
    HeaderTable(page, record);

    // When BLAST reports no similarity, the page shows only this preformatted notice, and the
    // statistics, tables, legend and coloured section are left out; the appendix follows in both
    // cases.
    if (SaysNoSimilarity(record.m_czBlastText)) {
        page.HtmlPre(true);
        page.HtmlColoredText("Blast hat keine signifikante \xDC" "bereinstimmung der Sequenzen gefunden !\r\n"
                             "dr\xFC" "cken Sie auf \"Neu\" und probieren Sie den Vergleich noch einmal mit "
                             "deaktiviertem Filter.",
                             0xFF0000, kBold);
    } else {
        // The warning needs all three: a verdict was handed in, it failed, and m_czSeqB1Star is
        // not empty.
        if (additions.pVerdict && !additions.pVerdict->bPassed && !record.m_czSeqB1Star.IsEmpty())
            QualityWarning(page, *additions.pVerdict);
        const int a = record.m_nCGesamt;
        const int b = record.m_nCUmgewandelt;
        const int c = record.m_nCNicht;
        const int d = record.m_nCUnklar;
        const SummaryRow cytosines[5] = {
            {" a ", "In der Referenzsequenz enthaltene einzelstehende 'c' gesamt", CCharz(a)},
            {" b ", "einzelstehende 'c' umgewandelt in 't'", CCharz(b)},
            {" c ", "einzelstehende 'c' nicht umgewandelt", CCharz(c)},
            {" d ", "'c' nicht auswertbar", CCharz(d)},
            {" e ", "Effizienz der Methode = b/ (b+c)", Percent(b, b + c)},
        };
        SummaryTable(page, cytosines);
        page.HtmlText("a bezieht sich auf den untersuchten Abschnitt der Referenzsequenz");
        page.HtmlParagraph();

        CpGTable(page, record);
        page.HtmlText("M= methyliert (CpG-dinukleotide), n= nicht methyliert (CpG-dinukleotide), "
                      "?= nicht auswertbar (CpG-dinukleotide)\r\n"
                      "Positionen in Spalte 3 und 4 sind angegeben in Bezug auf die Referenzsequenz");
        page.HtmlParagraph();

        const int f = record.m_nCpGGesamt;
        const int g = record.m_nCpGMeth;
        const int h = record.m_nCpGUnmeth;
        // The counts f to j form a second summary with the same layout; j is g / (g + h).
        const SummaryRow cpgs[5] = {
            {" f ", "in der Referenzsequenz enthaltene CpG gesamt", CCharz(f)},
            {" g ", "methylierte CpG (Summe M)", CCharz(g)},
            {" h ", "nicht methylierte CpG (Summe n)", CCharz(h)},
            {" i ", "nicht auswertbare CpG (Summe ?)", CCharz(record.m_nCpGUnklar)},
            {" j ", "g/ (g+h) oder M/ (M+n)", Percent(g, g + h)},
        };
        SummaryTable(page, cpgs);
        page.HtmlText("f bezieht sich auf den untersuchten Abschnitt der Referenzsequenz");
        page.HtmlParagraph();
        // The NOMe section appears only when a reading was handed in, between the CpG figures and
        // the legend.
        if (additions.pNome)
            NomeSection(page, *additions.pNome);
        page.HtmlLineBreak();

        Legend(page);
        page.HtmlFontSize(4);
        CCharz heading("untersuchter Abschnitt ab Position ");
        // The start position is appended to the heading as a number.
        heading += record.m_nPosBlast;
        heading += " in der Referenzsequenz";
        page.HtmlHeading(heading, 3);
        ColouredSection(page, record, options.nSeqWrap);
    }

    page.HtmlParagraph();
    page.HtmlLineBreak();
    page.HtmlHeading("Anhang", 3);
    CCharz aligned(record.m_czSeqA1);
    // Any '-' in m_czSeqA1 puts the insertion notice, styled by the Insertion rule, above the
    // appendix table.
    if (aligned.Find(0, '-') != -1) {
        page.HtmlSpan("Insertion", "Achtung : in der eigenen Sequenz kommen Insertionen vor !");
        page.HtmlLineBreak();
    }

    // Four rows in one column: a label, then the reference sequence, a label, then the BLAST read,
    // both wrapped at nSeqWrap.
    const int t = page.HtmlTable(4, 1, true, true);
    page.HtmlTableBorder(t, 0);
    page.HtmlTableSpacing(t, -1);
    page.HtmlTableCell(t, 0, 0, "Referenzsequenz :", kCellSize, 0, kBold);
    page.HtmlTableCellSpan(t, 1, 0, "Normal", HtmlEscapeWrapped(record.m_czSeqA, options.nSeqWrap).m_str);
    page.HtmlTableCell(t, 2, 0, "Eigene Sequenz aus dem Ergebnis von Blast :", kCellSize, 0, kBold);
    page.HtmlTableCellSpan(t, 3, 0, "Normal", HtmlEscapeWrapped(record.m_czSeqC1, options.nSeqWrap).m_str);

    page.HtmlParagraph();
    page.HtmlLineBreak();
    page.HtmlSpan("Insertion", "Hinweis :");
    page.HtmlLineBreak();
    page.HtmlSpan("Hinweis", "");
    page.HtmlLineBreak();
    page.HtmlSpan("Hinweis", "");
    page.HtmlLineBreak();
    page.HtmlSpan("Hinweis", "");
    // An empty back link adds nothing, not even the paragraph that BackLink writes first.
    if (!additions.strBackLink.empty())
        BackLink(page, additions.strBackLink);
    // HtmlFinish is the last call on the page before it is returned by value.
    page.HtmlFinish();
    return page;
}
