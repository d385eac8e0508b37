// The document: a whole analysis in process against golden report and protocol files,
// New, and storing and loading the report.

#include <algorithm>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/convert_reference.h"
#include "analysis/corvina_doc.h"
#include "analysis/settings.h"
#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kData = std::string(CORVINA_TEST_DATA_DIR) + "/analysis/";

// The lines that depend on the moment and the user, blanked out.
std::string WithoutMoment(std::string text)
{
    text = std::regex_replace(text, std::regex("Datum : [0-9.: ]+\r\n"), "Datum : <now>\r\n");
    text = std::regex_replace(text, std::regex("Username : [^\r]*\r\n"), "Username : <user>\r\n");
    return std::regex_replace(text, std::regex("<meta name=\"date\" content=\"[^\"]*\">"),
                              "<meta name=\"date\" content=\"<today>\">");
}

// A golden report of a clone that fails its quality check, as the program writes it now: the
// warning with the reasons (Windows-1252) above the results, the rest letter for letter.
std::string WithQualityWarning(std::string report, const std::string& strReasons)
{
    const std::size_t nResults = report.find("\r\n<!--[$TABELLE1$]-->");
    EXPECT_NE(nResults, std::string::npos);
    if (nResults != std::string::npos)
        report.insert(nResults, "<font color=\"#FF0000\"><B>Hinweis: Dieser Klon besteht die Qualit\xE4tspr\xFC"
                                "fung nicht: " + strReasons + ".</B></font><p>\r\n");
    return report;
}

// The sequence field's text of a data file: line ends CR LF.
CCharz FieldText(const std::string& name)
{
    std::string bytes = ReadBytes(kData + name);
    std::string field;
    for (char c : bytes) {
        if (c == '\n')
            field += '\r';
        field += c;
    }
    return CCharz(field.c_str());
}

// What a report says about its analysis, read back from the page: the values of the two
// summary tables by row letter ("a" to "j"), the M/n column of the CpG table in order, and
// the coloured section as the number of spans of each class and as lines of bases.
struct ReportReading {
    std::map<std::string, std::string> summary;
    std::string calls;
    std::map<std::string, int> spans;
    std::vector<std::string> lines;
};

// The part of text from the first from up to the next to (or the end).
std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t begin = text.find(from);
    if (begin == std::string::npos)
        return "";
    const std::size_t end = text.find(to, begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

ReportReading ReadReport(const std::string& html)
{
    ReportReading reading;
    const std::regex summaryRow("size=3> ([a-j]) </font></td>\r\n<!--SPALTE:1;-->[^\r\n]*\r\n"
                                "<!--SPALTE:2;--><td><font color=\"#000000\" size=3>([^<]*)</font>");
    for (std::sregex_iterator it(html.begin(), html.end(), summaryRow), end; it != end; ++it)
        reading.summary[(*it)[1]] = (*it)[2];

    const std::string cpgTable = Between(html, "<!--[$TABELLE2$]-->", "</table>");
    const std::regex callCell("<!--SPALTE:1;--><td><font color=\"#000000\" size=3>([^<]*)</font>");
    for (std::sregex_iterator it(cpgTable.begin(), cpgTable.end(), callCell), end; it != end; ++it)
        reading.calls += (*it)[1];

    const std::string section = Between(html, "<H3>untersuchter Abschnitt", "<H3>Anhang</H3>");
    const std::regex piece("<span id=\"([^\"]*)\">([^<]*)</span>|<p>");
    reading.lines.emplace_back();
    for (std::sregex_iterator it(section.begin(), section.end(), piece), end; it != end; ++it) {
        if (it->str() == "<p>") {
            reading.lines.emplace_back();
        } else {
            ++reading.spans[(*it)[1]];
            reading.lines.back() += (*it)[2];
        }
    }
    // The paragraph that closes the section.
    if (reading.lines.back().empty())
        reading.lines.pop_back();
    return reading;
}

// Every class of the coloured section is counted in the tables of the same report.
void ExpectColoursAgreeWithCounts(const ReportReading& r)
{
    const auto spans = [&r](const char* id) {
        const auto it = r.spans.find(id);
        return it == r.spans.end() ? 0 : it->second;
    };
    const auto row = [&r](const char* letter) {
        const auto it = r.summary.find(letter);
        return it == r.summary.end() ? std::string("<no row ") + letter + ">" : it->second;
    };
    const auto calls = [&r](char status) { return static_cast<int>(std::count(r.calls.begin(), r.calls.end(), status)); };

    EXPECT_EQ(std::to_string(spans("CinC") + spans("CinT") + spans("CMism")), row("a"));
    EXPECT_EQ(std::to_string(spans("CinT")), row("b"));
    EXPECT_EQ(std::to_string(spans("CinC")), row("c"));
    EXPECT_EQ(std::to_string(spans("CMism")), row("d"));
    EXPECT_EQ(spans("CGinCG") + spans("CGinCT") + spans("CGMism"), static_cast<int>(r.calls.size()));
    EXPECT_EQ(std::to_string(r.calls.size()), row("f"));
    EXPECT_EQ(spans("CGinCG"), calls('M'));
    EXPECT_EQ(std::to_string(spans("CGinCG")), row("g"));
    EXPECT_EQ(spans("CGinCT"), calls('n'));
    EXPECT_EQ(std::to_string(spans("CGinCT")), row("h"));
    EXPECT_EQ(spans("CGMism"), calls('?'));
    EXPECT_EQ(std::to_string(spans("CGMism")), row("i"));
}

class CorvinaDocTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitOptionDefaultsFrom(m_settings, m_folder.path().c_str(), m_folder.path().c_str());
        SetSettingsText(m_settings.optionen.szResultFile, m_folder / "report.htm");
        m_state.m_Protokoll.RemoveAll();
        m_state.m_RefCpG.RemoveAll();
    }
    void TearDown() override
    {
        m_state.m_Protokoll.RemoveAll();
        m_state.m_RefCpG.RemoveAll();
    }

    // The record as the main frame fills it, then the analysis.
    void Analyse(const char* scenario, const char* refInfo)
    {
        AnalysePage(FieldText(std::string(scenario) + "_reference.txt"), FieldText(std::string(scenario) + "_page.txt"),
                    scenario[0] == 'w' ? "Leber" : "", refInfo);
    }
    void AnalysePage(const CCharz& reference, CCharz page, const char* cellType, const char* refInfo)
    {
        m_state.m_Protokoll.m_czSeqA = reference;
        m_state.m_Protokoll.m_czSeqB = ConvertReference(m_state.m_Protokoll.m_czSeqA);
        page.MakeLower();
        m_state.m_Protokoll.m_czBlastText = page;
        m_state.m_Protokoll.m_czZellart = cellType;
        m_state.m_Protokoll.m_czRefInfo = refInfo;
        m_state.m_Protokoll.m_czDatum = "Samstag, der 26.10.2002";
        m_state.m_Protokoll.m_nPosBlast = 0;
        ShowAnalysisMessages(m_doc.RunAnalysis().messages);
    }
    // The report and the protocol of the last analysis, without their moment and user.
    std::string Report() const { return WithoutMoment(ReadBytes(m_folder / "report.htm")); }
    std::string Protocol() const
    {
        const CCharz& protocol = m_state.m_dlgProtokoll.m_czProtokoll;
        return WithoutMoment(std::string(protocol.m_str, protocol.m_len));
    }

    TempFolder m_folder;
    CorvinaSettings m_settings;
    CAnalysisState m_state{m_settings.optionen};
    CCorvinaDoc m_doc{m_state};
};

TEST_F(CorvinaDocTest, TheWorkedExampleGivesTheGoldenReportAndProtocol)
{
    MessageRecorder boxes;
    Analyse("worked_example", "Promotor <ABC>");
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(WithoutMoment(ReadBytes(m_folder / "report.htm")), WithoutMoment(ReadBytes(kData + "worked_example_report.htm")));
    const CCharz& protocol = m_state.m_dlgProtokoll.m_czProtokoll;
    EXPECT_EQ(WithoutMoment(std::string(protocol.m_str, protocol.m_len)),
              WithoutMoment(ReadBytes(kData + "worked_example_protocol.txt")));
    EXPECT_NE(std::string(protocol.m_str).find("1\t\t1\t\t3\t\tn\r\n2\t\t4\t\t6\t\tM\r\n"), std::string::npos);
}

// The read shows every kind of mismatch: isolated c read as a, as g and as a gap, CpG read
// with an a at the c, with an a at the g, as ta, with a gap at the c and at the g; beside
// them converted and kept c, methylated and unmethylated CpG, normal bases read wrongly (a as
// g, a reference tg as cg) and a base the reference lacks.
TEST_F(CorvinaDocTest, ReadMismatchesGiveTheGoldenReportAndProtocol)
{
    MessageRecorder boxes;
    Analyse("mismatches", "Promotor, Basen 10 bis 127");
    EXPECT_EQ(boxes.count(), 0u) << "BLAST and the program find the section at the same place";
    const std::string report = ReadBytes(m_folder / "report.htm");
    // Three of five isolated c converted: the clone fails, and its report says why.
    EXPECT_EQ(WithoutMoment(report), WithQualityWarning(WithoutMoment(ReadBytes(kData + "mismatches_report.htm")),
                                                        "Umwandlung 60,0 % unter 95,0 %"));
    const CCharz& protocol = m_state.m_dlgProtokoll.m_czProtokoll;
    const std::string protocolText(protocol.m_str, protocol.m_len);
    EXPECT_EQ(WithoutMoment(protocolText), WithoutMoment(ReadBytes(kData + "mismatches_protocol.txt")));

    // Counted by hand from the alignment. The section is reference letters 10 to 127 (118
    // bases; the read's extra t is dropped). Isolated c at section bases 6 (read t), 16 (c),
    // 28 (a), 42 (gap), 66 (g), 70 (t, before the CpG at 71), 83 (c), 111 (t). CpG at 10 (cg),
    // 21 (tg), 36 (ag), 49 (cg), 51 (tg), 60 (ca), 71 (cg), 77 (ta), 88 (-g), 98 (c-),
    // 105 (tg). The reference's CpG 1 lies before the section, at letter 3.
    const CListe& record = m_state.m_Protokoll;
    EXPECT_EQ(record.m_nCGesamt, 8);
    EXPECT_EQ(record.m_nCUmgewandelt, 3);
    EXPECT_EQ(record.m_nCNicht, 2);
    EXPECT_EQ(record.m_nCUnklar, 3);
    EXPECT_EQ(record.m_nCpGGesamt, 11);
    EXPECT_EQ(record.m_nCpGMeth, 3);
    EXPECT_EQ(record.m_nCpGUnmeth, 3);
    EXPECT_EQ(record.m_nCpGUnklar, 5);
    struct Call {
        char status;
        int refPos;
        int refCpGNr;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    for (const CListeEntry* e = record.m_pHead; e; e = e->m_pNext)
        calls.push_back({e->m_cStatus, e->m_nRefPos, e->m_nRefCpGNr});
    EXPECT_EQ(calls, (std::vector<Call>{{'M', 19, 2},
                                        {'n', 30, 3},
                                        {'?', 45, 4},
                                        {'M', 58, 5},
                                        {'n', 60, 6},
                                        {'?', 69, 7},
                                        {'M', 80, 8},
                                        {'?', 86, 9},
                                        {'?', 97, 10},
                                        {'?', 107, 11},
                                        {'n', 114, 12}}));
    EXPECT_EQ(m_state.m_RefCpG.GetCount(), 13);

    const ReportReading reading = ReadReport(report);
    EXPECT_EQ(reading.summary, (std::map<std::string, std::string>{{"a", "8"},
                                                                   {"b", "3"},
                                                                   {"c", "2"},
                                                                   {"d", "3"},
                                                                   {"e", " 60.0 %"},
                                                                   {"f", "11"},
                                                                   {"g", "3"},
                                                                   {"h", "3"},
                                                                   {"i", "5"},
                                                                   {"j", " 50.0 %"}}));
    EXPECT_EQ(reading.calls, "Mn?Mn?M???n");
    EXPECT_EQ(reading.spans, (std::map<std::string, int>{{"CGMism", 5},
                                                         {"CGinCG", 3},
                                                         {"CGinCT", 3},
                                                         {"CMism", 3},
                                                         {"CinC", 2},
                                                         {"CinT", 3},
                                                         {"Normal", 118 - 8 - 2 * 11}}));
    // The CpG at bases 60 and 61 stays whole: the first line breaks before it.
    const std::string section = record.m_czSeqA2.m_str;
    EXPECT_EQ(reading.lines, (std::vector<std::string>{section.substr(0, 59), section.substr(59)}));
    EXPECT_NE(report.find("Achtung : in der eigenen Sequenz kommen Insertionen vor !"), std::string::npos);
    EXPECT_NE(protocolText.find("Es wurden von insgesamt 8 alleinstehende 'c' umgewandelt in 't' : 3\r\n"
                                "Die Effizienz der Methode betr\xE4gt : 60\r\n"
                                "Nicht ausgewertete 'c' : 3\r\n"),
              std::string::npos);
}

TEST_F(CorvinaDocTest, TheColouredSectionAgreesWithTheTablesOfItsReport)
{
    for (const char* scenario : {"worked_example", "mismatches"}) {
        SCOPED_TRACE(scenario);
        m_state.m_Protokoll.RemoveAll();
        m_state.m_RefCpG.RemoveAll();
        MessageRecorder boxes;
        Analyse(scenario, "");
        const ReportReading reading = ReadReport(ReadBytes(m_folder / "report.htm"));
        ASSERT_FALSE(reading.calls.empty());
        ExpectColoursAgreeWithCounts(reading);
        std::string shown;
        for (const std::string& line : reading.lines)
            shown += line;
        EXPECT_EQ(shown, m_state.m_Protokoll.m_czSeqA2.m_str) << "every base of the section in one span, in order";
    }
}

// Form fields that read like the page template's markers and placeholders are escaped on
// their way into the report: they come out as the text typed, and the report around them is
// the one plain words would give.
TEST_F(CorvinaDocTest, FormFieldsReadingLikePlaceholdersComeOutAsTyped)
{
    Analyse("worked_example", "plain words");
    const std::string plain = WithoutMoment(ReadBytes(m_folder / "report.htm"));
    for (const char* field : {"[$INSERT$]", "[$STYLESHEET$]", "[$TITEL$]", "<!--ZEILE:0;-->&#160"}) {
        m_state.m_Protokoll.RemoveAll();
        m_state.m_RefCpG.RemoveAll();
        Analyse("worked_example", field);
        std::string expected = plain;
        const std::size_t n = expected.find("plain words");
        ASSERT_NE(n, std::string::npos);
        std::string escaped;
        for (const char* p = field; *p; ++p)
            escaped += *p == '[' ? "&#91;" : *p == '<' ? "&lt;" : *p == '>' ? "&gt;" : *p == '&' ? "&amp;" : std::string(1, *p);
        expected.replace(n, std::strlen("plain words"), escaped);
        EXPECT_EQ(WithoutMoment(ReadBytes(m_folder / "report.htm")), expected) << field;
    }
}

TEST_F(CorvinaDocTest, APageWithoutSimilarityGivesTheNotice)
{
    MessageRecorder boxes;
    Analyse("no_similarity", "");
    EXPECT_EQ(WithoutMoment(ReadBytes(m_folder / "report.htm")), WithoutMoment(ReadBytes(kData + "no_similarity_report.htm")));
    const CCharz& protocol = m_state.m_dlgProtokoll.m_czProtokoll;
    EXPECT_EQ(WithoutMoment(std::string(protocol.m_str, protocol.m_len)),
              WithoutMoment(ReadBytes(kData + "no_similarity_protocol.txt")));
    EXPECT_EQ(boxes.count(), 0u) << "no technical box for a page without alignment";
}

// The BLAST output of the protocol: what lies between its heading and the reference.
std::string ProtocolPage(const std::string& protocol)
{
    const std::string heading = "Ausgabe von Blast :\r\n";
    const std::string page = Between(protocol, heading, "\r\n\r\nSequenz A :");
    return page.size() < heading.size() ? "<no BLAST output in the protocol>" : page.substr(heading.size());
}

// The page's text from the first query label on to the end of the line that holds end.
std::string Stretch(const CCharz& page, const std::string& begin, const std::string& end)
{
    const std::string text(page.m_str, page.m_len);
    const std::size_t nBegin = text.find(begin);
    const std::size_t nEnd = text.find(end, nBegin);
    if (nBegin == std::string::npos || nEnd == std::string::npos)
        return "<" + begin + " ... " + end + " not in the page>";
    return text.substr(nBegin, nEnd + end.size() - nBegin);
}

// Today's BLAST+ page (blastn -outfmt 0) and the classic page of the same alignments, both from
// the real blastn: the clone on the minus strand with a base missing, then a second alignment.
TEST_F(CorvinaDocTest, APageOfTodaysBlastGivesTheReportOfTheClassicPage)
{
    MessageRecorder boxes;
    const CCharz reference = FieldText("blast_plus_reference.txt");
    CCharz classicPage = FieldText("blast_plus_classic_page.txt");
    AnalysePage(reference, classicPage, "Klon 7", "");
    const std::string classicReport = Report();
    const std::string classicProtocol = Protocol();
    const std::string classicCalls = ReadReport(classicReport).calls;

    m_state.RemoveCpGEntries();
    CCharz plusPage = FieldText("blast_plus_page.txt");
    AnalysePage(reference, plusPage, "Klon 7", "");
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(m_state.m_Protokoll.m_nPosBlast, 13);
    EXPECT_EQ(Report(), classicReport);
    EXPECT_EQ(ReadReport(Report()).calls, classicCalls);
    EXPECT_EQ(classicCalls.size(), 16u) << classicCalls;

    // The protocols differ only in the lines of the page they show: from the first query line
    // to the end of the last subject line, that of the second alignment.
    plusPage.MakeLower();
    classicPage.MakeLower();
    EXPECT_EQ(ProtocolPage(Protocol()), Stretch(plusPage, "query  13 ", "  126"));
    EXPECT_EQ(ProtocolPage(classicProtocol), Stretch(classicPage, "query: 13 ", " 126"));
    std::string protocol = Protocol();
    protocol.replace(protocol.find(ProtocolPage(protocol)), ProtocolPage(protocol).size(), ProtocolPage(classicProtocol));
    EXPECT_EQ(protocol, classicProtocol);
}

// BLAST+ says "No hits found" where the classic page says "No significant similarity was found".
TEST_F(CorvinaDocTest, APageOfTodaysBlastWithoutHitsGivesTheNotice)
{
    MessageRecorder boxes;
    AnalysePage(FieldText("no_similarity_reference.txt"), FieldText("blast_plus_no_hits_page.txt"), "", "");
    EXPECT_EQ(Report(), WithoutMoment(ReadBytes(kData + "no_similarity_report.htm")));
    EXPECT_EQ(boxes.count(), 0u);
}

// Old NCBI pages join merged definition lines with the byte 0x01; it is no letter of the
// alignment, and the analysis is that of the page without it.
TEST_F(CorvinaDocTest, ControlCharactersInDefinitionLinesChangeNothing)
{
    MessageRecorder boxes;
    std::string page = ReadBytes(kData + "mismatches_page.txt");
    page.replace(page.find("lcl|seq_2"), 9, "gi|1|gb|AB1| klon 7\x01gi|2|emb|X2| klon 7b\x02");
    std::string field;
    for (char c : page)
        field += c == '\n' ? std::string("\r\n") : std::string(1, c);
    AnalysePage(FieldText("mismatches_reference.txt"), CCharz(field.c_str()), "", "Promotor, Basen 10 bis 127");
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(Report(), WithQualityWarning(WithoutMoment(ReadBytes(kData + "mismatches_report.htm")),
                                           "Umwandlung 60,0 % unter 95,0 %"));
}

TEST_F(CorvinaDocTest, TheProtocolGivesTheEfficiencyInWholePercent)
{
    struct Row {
        int a, b, d;
        const char* efficiency;
    };
    const Row rows[] = {{40, 30, 5, "85"}, {100, 29, 0, "29"}, {100, 57, 0, "57"}, {5, 0, 5, "0"}, {0, 0, 0, "0"}};
    for (const Row& row : rows) {
        m_state.m_Protokoll.m_nCGesamt = row.a;
        m_state.m_Protokoll.m_nCUmgewandelt = row.b;
        m_state.m_Protokoll.m_nCUnklar = row.d;
        m_doc.WriteProtocol();
        const std::string protocol = m_state.m_dlgProtokoll.m_czProtokoll.m_str;
        EXPECT_NE(protocol.find("betr\xE4gt : " + std::string(row.efficiency) + "\r\n"), std::string::npos)
            << row.b << " of " << row.a - row.d;
        EXPECT_NE(protocol.find("Nicht ausgewertete 'c' : " + std::to_string(row.d)), std::string::npos);
    }
}

TEST_F(CorvinaDocTest, NewEmptiesTheListsButKeepsTheRecord)
{
    MessageRecorder boxes;
    Analyse("worked_example", "");
    ASSERT_EQ(m_state.m_Protokoll.GetCount(), 2);
    ASSERT_EQ(m_state.m_RefCpG.GetCount(), 2);

    ASSERT_TRUE(m_doc.OnNewDocument());
    EXPECT_EQ(m_state.m_Protokoll.GetCount(), 0);
    EXPECT_EQ(m_state.m_RefCpG.GetCount(), 0);
    EXPECT_STREQ(m_doc.GetUrl().m_str, "http://127.0.0.1:8642/blast/bl2seq/bl2.html");
    EXPECT_STREQ(m_state.m_Protokoll.m_czSeqA2.m_str, "tcgacgcat") << "the record keeps the last analysis";
    const std::string protocol = m_state.m_dlgProtokoll.m_czProtokoll.m_str;
    EXPECT_NE(protocol.find("Sequenz A'' aus Sequenz A' :\r\ntcgacgcat"), std::string::npos);
    EXPECT_TRUE(protocol.ends_with("Tabelle der CG :\r\n\r\n")) << "and the table is empty";
}

TEST_F(CorvinaDocTest, TheReportIsStoredAndLoadedUnchanged)
{
    m_doc.m_czHtml = "<p>bytes \xE4\r\n\x01 as they are</p>";
    ASSERT_TRUE(m_doc.OnSaveDocument((m_folder / "saved.htm").c_str()));
    EXPECT_EQ(ReadBytes(m_folder / "saved.htm"), "<p>bytes \xE4\r\n\x01 as they are</p>");

    CCorvinaDoc other(m_state);
    ASSERT_TRUE(other.OnOpenDocument((m_folder / "saved.htm").c_str()));
    EXPECT_EQ(std::string(other.m_czHtml.m_str, other.m_czHtml.m_len), "<p>bytes \xE4\r\n\x01 as they are</p>");
    EXPECT_EQ(std::string(other.GetUrl().m_str), m_folder / "saved.htm");
    EXPECT_STREQ(other.GetTitle().GetString(), "saved.htm");

    EXPECT_FALSE(other.OnOpenDocument((m_folder / "missing.htm").c_str()));

    // A report that lost its text does not replace the saved one with nothing.
    m_doc.m_czHtml.m_bMsgBox = false;
    {
        AllocationFailureScope fail;
        m_doc.m_czHtml = "a longer text than before";
    }
    EXPECT_FALSE(m_doc.OnSaveDocument((m_folder / "saved.htm").c_str()));
    EXPECT_EQ(ReadBytes(m_folder / "saved.htm"), "<p>bytes \xE4\r\n\x01 as they are</p>");
    EXPECT_FALSE(m_doc.OnSaveDocument((m_folder / "no-such-folder/x.htm").c_str()));
}

} // namespace
