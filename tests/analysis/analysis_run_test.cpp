// One analysis as one call on a state of its own: states kept apart, messages as values,
// analyses side by side on threads.

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/analysis_run.h"
#include "analysis/methylation_calling.h"
#include "analysis/result_report.h"
#include "analysis/settings.h"
#include "tests/support/charz_text.h"
#include "tests/support/message_recorder.h"

namespace {

// The worked example's page: BLAST aligned B from position 2 with one base inserted.
const char kPage[] = " score = 14.4 bits (7), expect = 0.001\r\n"
                     "query: 2 tcgac-gtat 10\r\n"
                     "         || || ||||\r\n"
                     "sbjct: 1 ttgacagtat 10\r\n";
// The same alignment as a chance hit would give it.
const char kChancePage[] = " score = 14.4 bits (7), expect = 0.34\r\n"
                           "query: 2 tcgac-gtat 10\r\n"
                           "         || || ||||\r\n"
                           "sbjct: 1 ttgacagtat 10\r\n";
// A page holding only the notice, with no alignment lines.
const char kNoAlignmentPage[] = " ***** No significant similarity was found *****\r\n";
// The same letters said to start at 5, where B does not hold them: the filter warning.
const char kMisplacedPage[] = "query: 5 tcgac-gtat 13\r\nsbjct: 1 ttgacagtat 10\r\n";

// The report and the protocol stay at their defaults, which build both. The protocol's date comes
// from tMoment.
AnalysisInputs Inputs(const char* page)
{
    AnalysisInputs inputs;
    inputs.czBlastText = page;
    inputs.czZellart = "Leber";
    inputs.czDatum = "Samstag, der 26.10.2002";
    inputs.tMoment = 1035633600; // 26.10.2002, noon in Greenwich
    inputs.strUserName = "anna";
    return inputs;
}

// The settings take their defaults from a folder that does not exist. Each test builds its own
// CAnalysisState on m_settings.optionen, so no state outlives a test.
class AnalysisRun : public testing::Test {
protected:
    AnalysisRun() { InitOptionDefaultsFrom(m_settings, "/nowhere", "/nowhere"); }
    CorvinaSettings m_settings;
};

// The page's query row is the reference with its c before a turned to t ("ttcgacgtat"), aligned
// from 2. The CpG at 3 reads t in the sbjct row, the one at 6 reads c, and the sbjct's extra a
// sits at the query's gap. The recorder counts any box that reaches the process's handler during
// the analysis; here none must.
TEST_F(AnalysisRun, GivesFiguresCallsTextsAndVerdictAsValues)
{
    CAnalysisState state(m_settings.optionen);
    state.StoreReference("ttcgacgcat");
    MessageRecorder boxes;
    const AnalysisResult result = AnalyseBlastPage(state, Inputs(kPage));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_FALSE(result.bFilterWarning);
    EXPECT_EQ(result.figures.nPosBlast, 2);
    EXPECT_EQ(result.figures.nCpGMeth, 1);
    EXPECT_EQ(result.figures.nCpGUnmeth, 1);
    ASSERT_EQ(result.calls.size(), 2u);
    EXPECT_EQ(result.calls[0].cStatus, 'n');
    EXPECT_EQ(result.calls[1].nRefPos, 6);
    EXPECT_NE(Text(result.czReport).find("<H1>Corvina : Ergebnis</H1>"), std::string::npos);
    EXPECT_EQ(Text(result.czProtocol), Text(state.m_dlgProtokoll.m_czProtokoll));
    EXPECT_NE(Text(result.czProtocol).find("Datum : 26.10.2002 "), std::string::npos) << "the moment given";
    EXPECT_NE(Text(result.czProtocol).find("Username : anna\r\n"), std::string::npos);
    EXPECT_EQ(result.quality.bPassed, result.quality.reasons.empty());
    EXPECT_EQ(result.qualityFigures.nConverted, 1);
}

// The letters said to start at 5 do not match the reference there. The warning must come back only
// inside the result, as a message and as the last quality reason.
TEST_F(AnalysisRun, TheFilterWarningComesBackAsAMessageAndAReason)
{
    CAnalysisState state(m_settings.optionen);
    state.StoreReference("ttcgacgcat");
    MessageRecorder boxes;
    const AnalysisResult result = AnalyseBlastPage(state, Inputs(kMisplacedPage));
    EXPECT_EQ(boxes.count(), 0u) << "no box reaches the process's handler";
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].kind, AnalysisMessageKind::FilterWarning);
    EXPECT_EQ(result.messages[0].strText, kFilterWarning);
    EXPECT_TRUE(result.bFilterWarning);
    EXPECT_FALSE(result.quality.bPassed);
    ASSERT_FALSE(result.quality.reasons.empty());
    EXPECT_NE(result.quality.reasons.back().find("Wiederholung in der Referenz"), std::string::npos);

    // Showing the messages afterwards turns each one into the box it would otherwise have been.
    ShowAnalysisMessages(result.messages);
    ASSERT_EQ(boxes.count(), 1u) << "shown afterwards as the box it would have been";
    EXPECT_EQ(boxes.last(), kFilterWarning);
}

// With neither text asked for, both stay empty. The state's protocol keeps its initial "\r\n",
// while the calls are still made.
TEST_F(AnalysisRun, WhatNoReportOrProtocolIsAskedForIsNotBuilt)
{
    CAnalysisState state(m_settings.optionen);
    state.StoreReference("ttcgacgcat");
    AnalysisInputs inputs = Inputs(kPage);
    inputs.bReport = inputs.bProtocol = false;
    const AnalysisResult result = AnalyseBlastPage(state, inputs);
    EXPECT_TRUE(result.czReport.IsEmpty());
    EXPECT_TRUE(result.czProtocol.IsEmpty());
    EXPECT_EQ(Text(state.m_dlgProtokoll.m_czProtokoll), "\r\n") << "the state's protocol untouched";
    EXPECT_EQ(result.calls.size(), 2u);
}

// The record keeps what earlier analyses left: entries appended without New, the BLAST
// position of a page without alignment; another state sees none of it.
TEST_F(AnalysisRun, TwoStatesSideBySideKeepTheirOwnRecords)
{
    // Two states on the same options; everything an analysis writes goes to the state it is given.
    CAnalysisState first(m_settings.optionen);
    CAnalysisState second(m_settings.optionen);
    first.StoreReference("ttcgacgcat");
    second.StoreReference("acgt");

    // Each analysis of this page adds its two calls, so two runs without New leave four entries.
    // The result's calls are numbered from 1 again.
    AnalyseBlastPage(first, Inputs(kPage));
    const AnalysisResult again = AnalyseBlastPage(first, Inputs(kPage));
    EXPECT_EQ(first.m_Protokoll.GetCount(), 4) << "a second analysis without New appends";
    EXPECT_EQ(first.m_RefCpG.GetCount(), 4);
    EXPECT_EQ(again.calls.size(), 2u) << "the result holds this run's calls";
    EXPECT_EQ(again.calls[0].nNr, 1);

    // A page with no query line leaves no entry and position 0 in a fresh record, but the cell
    // type is still recorded.
    const AnalysisResult other = AnalyseBlastPage(second, Inputs("no alignment here"));
    EXPECT_EQ(other.figures.nPosBlast, 0) << "a fresh record's position, not the other state's";
    EXPECT_EQ(second.m_Protokoll.GetCount(), 0);
    EXPECT_EQ(Text(second.m_Protokoll.m_czZellart), "Leber");
    EXPECT_EQ(first.m_Protokoll.GetCount(), 4) << "the other state is untouched";

    // RemoveCpGEntries empties the entries but keeps m_nPosBlast. A later page without a query
    // does not overwrite it either.
    first.RemoveCpGEntries();
    EXPECT_EQ(first.m_Protokoll.GetCount(), 0);
    EXPECT_EQ(first.m_Protokoll.m_nPosBlast, 2) << "New keeps the record's values";
    AnalyseBlastPage(first, Inputs("no alignment here"));
    EXPECT_EQ(first.m_Protokoll.m_nPosBlast, 2) << "a page without query keeps the last position";
}

// Analyses on several threads at once: each gets exactly its own messages and figures.
TEST_F(AnalysisRun, AnalysesOnSeveralThreadsSeeOnlyTheirOwnMessages)
{
    MessageRecorder boxes;
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    std::vector<int> warnings(kThreads, 0);
    std::vector<int> wrongFigures(kThreads, 0);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot of warnings and wrongFigures, so the counts need no
    // lock. Threads are joined before they are read.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                CAnalysisState state(m_settings.optionen);
                state.StoreReference("ttcgacgcat");
                // (t + round) % 2 alternates pages, so exactly 25 of each thread's 50 rounds are
                // misplaced. Each of those must bring one message, one call and position 5; a good
                // page brings none, two calls and position 2.
                const bool bMisplaced = (t + round) % 2 == 0;
                const AnalysisResult result = AnalyseBlastPage(state, Inputs(bMisplaced ? kMisplacedPage : kPage));
                warnings[static_cast<std::size_t>(t)] += static_cast<int>(result.messages.size());
                if (result.bFilterWarning != bMisplaced || result.calls.size() != (bMisplaced ? 1u : 2u) ||
                    result.figures.nPosBlast != (bMisplaced ? 5 : 2))
                    ++wrongFigures[static_cast<std::size_t>(t)];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(warnings[static_cast<std::size_t>(t)], kRounds / 2) << "thread " << t;
        EXPECT_EQ(wrongFigures[static_cast<std::size_t>(t)], 0) << "thread " << t;
    }
    EXPECT_EQ(boxes.count(), 0u) << "no analysis reached the process's handler";
}

// A failing clone's report names its reasons in a warning above its results and is otherwise
// the report as it always was; a passing clone's report and that of a page without alignment
// (which keeps its notice alone) are the reports as they always were.
TEST_F(AnalysisRun, TheReportOfAFailingCloneNamesItsReasonsAboveItsResults)
{
    // The warning text is in Windows-1252 (\xE4, \xFC), the report's encoding.
    const std::string strWarning = "<font color=\"#FF0000\"><B>Hinweis: Dieser Klon besteht die Qualit\xE4tspr\xFC"
                                   "fung nicht: ";
    const struct {
        const char* what;
        const char* page;
        std::vector<std::string> callerReasons;
        bool bPassed;
        // The Expect reason uses decimal commas. A caller's reason arrives in UTF-8 (\xC2\xBB) and
        // appears in Windows-1252 (\xBB). A page without alignment fails the check but keeps its
        // notice with no warning line.
        const char* reasons; // the warning's, Windows-1252; "" for none
    } rows[] = {
        {"good", kPage, {}, true, ""},
        {"chance hit", kChancePage, {}, false, "Expect 0,34 \xFC" "ber 0,01"},
        {"told by the caller", kPage, {"vom Gegenstrang \xC2\xBBx\xC2\xAB"}, false,
         "vom Gegenstrang \xBBx\xAB"},
        {"no alignment", kNoAlignmentPage, {"vom Gegenstrang"}, false, ""},
    };
    for (const auto& row : rows) {
        CAnalysisState state(m_settings.optionen);
        state.StoreReference("ttcgacgcat");
        AnalysisInputs inputs = Inputs(row.page);
        inputs.callerReasons = row.callerReasons;
        inputs.callerKinds = std::vector<std::string>(row.callerReasons.size(), "Gegenstrang");
        const AnalysisResult result = AnalyseBlastPage(state, inputs);
        EXPECT_EQ(result.quality.bPassed, row.bPassed) << row.what;
        EXPECT_EQ(result.quality.reasons.size(), result.quality.kinds.size()) << row.what;

        std::string report = Text(result.czReport);
        // The report built from the state without any reasons: once the warning line is cut out,
        // the two must be equal.
        const std::string plain = Text(BuildResultReport(state.m_Protokoll, state.Optionen(), inputs.tMoment));
        if (*row.reasons) {
            const std::string strLine = strWarning + row.reasons + ".</B></font><p>\r\n";
            const std::size_t nLine = report.find(strLine);
            ASSERT_NE(nLine, std::string::npos) << row.what << "\n" << report;
            EXPECT_LT(nLine, report.find("<!--[$TABELLE1$]-->")) << row.what << ": above the results";
            EXPECT_GT(nLine, report.find("<!--[$TABELLE0$]-->")) << row.what << ": below the header";
            report.erase(nLine, strLine.size());
        }
        EXPECT_EQ(report, plain) << row.what;
    }
}

// A back link given in the inputs ends the report with a link to it, in the report's Windows-1252
// text.
TEST_F(AnalysisRun, TheReportLinksBackWhenAskedTo)
{
    CAnalysisState state(m_settings.optionen);
    state.StoreReference("ttcgacgcat");
    AnalysisInputs inputs = Inputs(kPage);
    inputs.strBackLink = "../summary.htm";
    const std::string report = Text(AnalyseBlastPage(state, inputs).czReport);
    EXPECT_NE(report.find("<p>\r\n<a href=\"../summary.htm\">Zur\xFC" "ck zur Zusammenfassung</a></font>"),
              std::string::npos)
        << report;
}

} // namespace
