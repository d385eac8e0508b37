// The document: a whole analysis in process against golden report and protocol files,
// New, and storing and loading the report.

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "analysis/convert_reference.h"
#include "analysis/corvina_doc.h"
#include "analysis/protocol_holder.h"
#include "analysis/protocol_lists.h"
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

class CorvinaDocTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitOptionDefaultsFrom(m_folder.path().c_str(), m_folder.path().c_str());
        SetSettingsText(g_OptionenData.szResultFile, m_folder / "report.htm");
        g_Protokoll.RemoveAll();
        g_RefCpG.RemoveAll();
    }
    void TearDown() override
    {
        g_Protokoll.RemoveAll();
        g_RefCpG.RemoveAll();
    }

    // The record as the main frame fills it, then the analysis.
    void Analyse(const char* scenario, const char* refInfo)
    {
        g_Protokoll.m_czSeqA = FieldText(std::string(scenario) + "_reference.txt");
        g_Protokoll.m_czSeqB = ConvertReference(g_Protokoll.m_czSeqA);
        CCharz page = FieldText(std::string(scenario) + "_page.txt");
        page.MakeLower();
        g_Protokoll.m_czBlastText = page;
        g_Protokoll.m_czZellart = scenario[0] == 'w' ? "Leber" : "";
        g_Protokoll.m_czRefInfo = refInfo;
        g_Protokoll.m_czDatum = "Samstag, der 26.10.2002";
        g_Protokoll.m_nPosBlast = 0;
        m_doc.RunAnalysis();
    }

    TempFolder m_folder;
    CCorvinaDoc m_doc;
};

TEST_F(CorvinaDocTest, TheWorkedExampleGivesTheGoldenReportAndProtocol)
{
    MessageRecorder boxes;
    Analyse("worked_example", "Promotor <ABC>");
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(WithoutMoment(ReadBytes(m_folder / "report.htm")), WithoutMoment(ReadBytes(kData + "worked_example_report.htm")));
    const CCharz& protocol = g_dlgProtokoll.m_czProtokoll;
    EXPECT_EQ(WithoutMoment(std::string(protocol.m_str, protocol.m_len)),
              WithoutMoment(ReadBytes(kData + "worked_example_protocol.txt")));
    EXPECT_NE(std::string(protocol.m_str).find("1\t\t1\t\t3\t\tn\r\n2\t\t4\t\t6\t\tM\r\n"), std::string::npos);
}

TEST_F(CorvinaDocTest, APageWithoutSimilarityGivesTheNotice)
{
    MessageRecorder boxes;
    Analyse("no_similarity", "");
    EXPECT_EQ(WithoutMoment(ReadBytes(m_folder / "report.htm")), WithoutMoment(ReadBytes(kData + "no_similarity_report.htm")));
    const CCharz& protocol = g_dlgProtokoll.m_czProtokoll;
    EXPECT_EQ(WithoutMoment(std::string(protocol.m_str, protocol.m_len)),
              WithoutMoment(ReadBytes(kData + "no_similarity_protocol.txt")));
    EXPECT_EQ(boxes.count(), 0u) << "no technical box for a page without alignment";
}

TEST_F(CorvinaDocTest, TheProtocolGivesTheEfficiencyInWholePercent)
{
    struct Row {
        int a, b, d;
        const char* efficiency;
    };
    const Row rows[] = {{40, 30, 5, "85"}, {100, 29, 0, "29"}, {100, 57, 0, "57"}, {5, 0, 5, "0"}, {0, 0, 0, "0"}};
    for (const Row& row : rows) {
        g_Protokoll.m_nCGesamt = row.a;
        g_Protokoll.m_nCUmgewandelt = row.b;
        g_Protokoll.m_nCUnklar = row.d;
        m_doc.WriteProtocol();
        const std::string protocol = g_dlgProtokoll.m_czProtokoll.m_str;
        EXPECT_NE(protocol.find("betr\xE4gt : " + std::string(row.efficiency) + "\r\n"), std::string::npos)
            << row.b << " of " << row.a - row.d;
        EXPECT_NE(protocol.find("Nicht ausgewertete 'c' : " + std::to_string(row.d)), std::string::npos);
    }
}

TEST_F(CorvinaDocTest, NewEmptiesTheListsButKeepsTheRecord)
{
    MessageRecorder boxes;
    Analyse("worked_example", "");
    ASSERT_EQ(g_Protokoll.GetCount(), 2);
    ASSERT_EQ(g_RefCpG.GetCount(), 2);

    ASSERT_TRUE(m_doc.OnNewDocument());
    EXPECT_EQ(g_Protokoll.GetCount(), 0);
    EXPECT_EQ(g_RefCpG.GetCount(), 0);
    EXPECT_STREQ(m_doc.GetUrl().m_str, "http://127.0.0.1:8642/blast/bl2seq/bl2.html");
    EXPECT_STREQ(g_Protokoll.m_czSeqA2.m_str, "tcgacgcat") << "the record keeps the last analysis";
    const std::string protocol = g_dlgProtokoll.m_czProtokoll.m_str;
    EXPECT_NE(protocol.find("Sequenz A'' aus Sequenz A' :\r\ntcgacgcat"), std::string::npos);
    EXPECT_TRUE(protocol.ends_with("Tabelle der CG :\r\n\r\n")) << "and the table is empty";
}

TEST_F(CorvinaDocTest, TheReportIsStoredAndLoadedUnchanged)
{
    m_doc.m_czHtml = "<p>bytes \xE4\r\n\x01 as they are</p>";
    ASSERT_TRUE(m_doc.OnSaveDocument((m_folder / "saved.htm").c_str()));
    EXPECT_EQ(ReadBytes(m_folder / "saved.htm"), "<p>bytes \xE4\r\n\x01 as they are</p>");

    CCorvinaDoc other;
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
