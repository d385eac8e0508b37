// Mapping an alignment onto the reference and calling its CpG sites.

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/convert_reference.h"
#include "analysis/methylation_calling.h"
#include "analysis/sequence_letters.h"
#include "tests/support/charz_text.h"
#include "tests/support/message_recorder.h"
#include "text/liste.h"

namespace {

// One list entry flattened into plain fields, in the order the tests' brace lists use: number,
// column, reference position, status and reference CpG number.
struct CpGCall {
    int nr;
    int spalte;
    int refPos;
    char status;
    int refCpGNr;
    // The defaulted comparison is memberwise, so EXPECT_EQ can compare whole vectors of calls and
    // print which differ.
    bool operator==(const CpGCall&) const = default;
};

// Walks the list from m_pHead along m_pNext, so the calls come out in list order; an empty list
// yields an empty vector.
std::vector<CpGCall> CallsOf(const CListe& list)
{
    std::vector<CpGCall> calls;
    for (const CListeEntry* e = list.m_pHead; e; e = e->m_pNext)
        calls.push_back({e->m_nNr, e->m_nSpalte, e->m_nRefPos, e->m_cStatus, e->m_nRefCpGNr});
    return calls;
}

// MapAndCall with its messages shown afterwards, as the desktop program shows them.
bool MapAndShow(CListe& record, CListe& refCpG, CCharz czQuery, CCharz czSbjct)
{
    std::vector<AnalysisMessage> messages;
    bool bMisplaced = false;
    {
        // The collector lives only in this block; its messages are copied out first, so they are
        // shown only after MapAndCall has returned.
        AnalysisMessageCollector collector;
        bMisplaced = MapAndCall(record, refCpG, czQuery, czSbjct, collector);
        messages = collector.Messages();
    }
    ShowAnalysisMessages(messages);
    // The rule checked on every analysis: MapAndCall returns true exactly when it collected at
    // least one message and the first is a FilterWarning.
    EXPECT_EQ(bMisplaced, !messages.empty() && messages[0].kind == AnalysisMessageKind::FilterWarning);
    return bMisplaced;
}

// One analysis on fresh lists: the record holds A, B = conversion of A and the position.
struct Analysis {
    CListe record;
    CListe refCpG;
    // As a member, the recorder exists before the constructor body runs MapAndShow, so it sees
    // every message that analysis shows.
    MessageRecorder boxes;

    Analysis(const char* reference, int nPosBlast, const char* query, const char* sbjct)
    {
        record.m_czSeqA = reference;
        // B keeps a c only before a g and turns every other c into t: "ttcgacgcat" gives
        // "ttcgacgtat", since only the c before "a" at letter 8 changes.
        record.m_czSeqB = ConvertReference(record.m_czSeqA);
        record.m_nPosBlast = nPosBlast;
        MapAndShow(record, refCpG, query, sbjct);
    }
};

TEST(MethylationCalling, TheWorkedExample)
{
    // BLAST reports the alignment from letter 2 of B, with a gap in the query at column 6.
    Analysis run("ttcgacgcat", 2, "tcgac-gtat", "ttgacagtat");
    const CListe& r = run.record;
    EXPECT_EQ(Text(r.m_czSeqB), "ttcgacgtat");
    EXPECT_EQ(Text(r.m_czSeqB1Star), "tcgacgtat");
    // The program finds the gap-free query "tcgacgtat" in B at index 1. That is BLAST's one-based
    // 2 minus one, so the two agree.
    EXPECT_EQ(r.m_nPosProg, 1);
    EXPECT_EQ(run.boxes.count(), 0u) << "BLAST and the program agree: no filter warning";
    // A1 is the reference section from index 1, with the query's gap put in at the same column; A2
    // is A1 without the gap.
    EXPECT_EQ(Text(r.m_czSeqA1), "tcgac-gcat");
    EXPECT_EQ(Text(r.m_czSeqA2), "tcgacgcat");
    // The read without the column under the query's gap: "ttgacagtat" loses its 'a' at column 6.
    EXPECT_EQ(Text(r.m_czSeqC2), "ttgacgtat");
    // Reference sites: the column is the 0-based index of the c in A (2 and 5) and the position is
    // one-based (3 and 6); the status stays 0.
    EXPECT_EQ(CallsOf(run.refCpG), (std::vector<CpGCall>{{1, 2, 3, 0, 1}, {2, 5, 6, 0, 2}}));
    // Read sites: the column is the index in A2 (1 and 4), and the position is 1 + 1 + 1 = 3 and 1
    // + 4 + 1 = 6. The read has t at index 1, giving 'n', and c at index 4, giving 'M'.
    EXPECT_EQ(CallsOf(r), (std::vector<CpGCall>{{1, 1, 3, 'n', 1}, {2, 4, 6, 'M', 2}}));
    // The c at index 6 of A2 stands before an 'a', so it is the single isolated c; the read shows
    // t there, so it counts as converted.
    EXPECT_EQ(r.m_nCGesamt, 1);
    EXPECT_EQ(r.m_nCUmgewandelt, 1);
    EXPECT_EQ(r.m_nCNicht, 0);
    EXPECT_EQ(r.m_nCUnklar, 0);
    EXPECT_EQ(r.m_nCpGGesamt, 2);
    EXPECT_EQ(r.m_nCpGMeth, 1);
    EXPECT_EQ(r.m_nCpGUnmeth, 1);
    EXPECT_EQ(r.m_nCpGUnklar, 0);
}

TEST(MethylationCalling, WhatTheReadShowsAtACpG)
{
    struct Row {
        const char* read;
        char status;
    };
    // c in the read gives 'M' and t gives 'n'. Any other letter, a gap, a changed g ("acat") or a
    // read too short to reach the g ("ac") gives '?'.
    const Row rows[] = {{"acgt", 'M'}, {"atgt", 'n'}, {"aagt", '?'}, {"acat", '?'}, {"a-gt", '?'}, {"ac", '?'}};
    for (const Row& row : rows) {
        Analysis run("acgt", 1, "acgt", row.read);
        ASSERT_EQ(run.record.GetCount(), 1) << row.read;
        EXPECT_EQ(run.record.GetStatus(0), row.status) << row.read;
        EXPECT_EQ(run.record.GetRefPos(0), 2);
        EXPECT_EQ(run.record.GetRefCpGNr(0), 1);
        // The only c of "acgt" is in the CpG, so no isolated c is counted, whatever the read
        // shows.
        EXPECT_EQ(run.record.m_nCGesamt, 0);
        EXPECT_EQ(run.record.m_nCpGGesamt, 1);
    }
}

TEST(MethylationCalling, IsolatedCytosinesMeasureTheConversion)
{
    // Reference cacac: three isolated c; the read shows t, c and a gap.
    Analysis run("cacac", 1, "tatat", "taca-");
    // The three c of "cacac" are all isolated. The read's t, c and gap count once each as
    // converted, not converted and unclear.
    EXPECT_EQ(run.record.m_nCGesamt, 3);
    EXPECT_EQ(run.record.m_nCUmgewandelt, 1);
    EXPECT_EQ(run.record.m_nCNicht, 1);
    EXPECT_EQ(run.record.m_nCUnklar, 1);
    // With no CpG in the reference, the record gets no entries.
    EXPECT_EQ(run.record.GetCount(), 0);
}

TEST(MethylationCalling, ACAtTheEndOfTheSectionIsIsolatedWhateverFollowsInTheReference)
{
    Analysis run("aacgtt", 1, "aac", "aat");
    // The section ends at the c, so the g after it in the reference is outside A2; the c is
    // counted as isolated, and no CpG is found.
    EXPECT_EQ(Text(run.record.m_czSeqA2), "aac");
    EXPECT_EQ(run.record.m_nCGesamt, 1);
    EXPECT_EQ(run.record.m_nCUmgewandelt, 1);
    EXPECT_EQ(run.record.m_nCpGGesamt, 0);
}

TEST(MethylationCalling, MismatchedPositionsRaiseTheFilterWarningOnce)
{
    // BLAST says 1, but the query only occurs from the third letter on.
    Analysis run("ttacgt", 1, "acgt", "acgt");
    // The program finds "acgt" at index 2, while BLAST's 1 would mean index 0. The filter warning
    // appears exactly once, and the program's own position 2 is kept.
    ASSERT_EQ(run.boxes.count(), 1u);
    EXPECT_EQ(run.boxes.last(), kFilterWarning);
    // Only the icon bits of the shown message's type are compared, and they must be the warning
    // icon.
    EXPECT_EQ(run.boxes.messages()[0].type & MB_ICONMASK, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_EQ(run.record.m_nPosProg, 2);
}

TEST(MethylationCalling, LineBreaksBlanksAndAHeaderDoNotMoveThePositions)
{
    // The same reference on one line, in short lines with numbers, and as FASTA: the CpG
    // at letters 3-4 splits across a line end in the second form.
    const char* forms[] = {
        "ttcgacgcat",
        "ttc\r\ngacgcat",
        ">seq1 cgcg\r\ntt cga 5\r\ncgcat\r\n",
        "  \t>indented header cg\r\nttcgacgcat",
    };
    for (const char* reference : forms) {
        // Fresh lists and a fresh recorder for each form, because the query must be derived from
        // that form's B.
        CListe record;
        CListe refCpG;
        MessageRecorder boxes;
        record.m_czSeqA = reference;
        record.m_czSeqB = ConvertReference(record.m_czSeqA);
        record.m_nPosBlast = 2;
        // What BLAST prints: the letters of B from position 2 on.
        const CCharz query(SequenceLetters(record.m_czSeqB).m_str + 1);
        MapAndShow(record, refCpG, query, "ttgacgtat");
        EXPECT_EQ(boxes.count(), 0u) << reference;
        // Every form gives the same section and calls. Line ends, blanks, digits and header lines,
        // even the header's own "cg", are not counted as letters.
        EXPECT_EQ(Text(record.m_czSeqA2), "tcgacgcat") << reference;
        EXPECT_EQ(CallsOf(record), (std::vector<CpGCall>{{1, 1, 3, 'n', 1}, {2, 4, 6, 'M', 2}})) << reference;
        EXPECT_EQ(Text(record.m_czSeqA), reference) << "the record keeps the reference as entered";
    }
}

TEST(MethylationCalling, ASecondAnalysisAppendsItsEntriesNumberedFromOne)
{
    // The second call reuses both lists, so its entry follows the first one's, and its numbering
    // starts again at 1.
    Analysis run("acgt", 1, "acgt", "acgt");
    MapAndShow(run.record, run.refCpG, "acgt", "atgt");
    EXPECT_EQ(CallsOf(run.record), (std::vector<CpGCall>{{1, 1, 2, 'M', 1}, {1, 1, 2, 'n', 1}}));
    EXPECT_EQ(run.refCpG.GetCount(), 2) << "the reference sites are listed twice";
}

TEST(MethylationCalling, APageWithoutAlignmentAddsNothing)
{
    CListe record;
    CListe refCpG;
    MessageRecorder boxes;
    record.m_czSeqA = "acgt";
    record.m_czSeqB = "acgt";
    record.m_nPosBlast = 0;
    // An empty query and read, with BLAST position 0, as a page without any alignment gives them.
    MapAndShow(record, refCpG, "", "");
    // -1 means the empty query was not searched for and nothing was found.
    EXPECT_EQ(record.m_nPosProg, -1);
    EXPECT_EQ(record.GetCount(), 0);
    EXPECT_EQ(Text(record.m_czSeqA2), "");
    // Nothing is searched for an empty B'*; BLAST's position 0 agrees with "not found".
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(MethylationCalling, APositionFromThePageCannotOverflow)
{
    // INT_MIN is the one int whose value minus one would overflow. The warning is raised, and A1
    // is taken from the program's own position 0.
    Analysis run("acgt", INT_MIN, "acgt", "acgt");
    EXPECT_EQ(run.boxes.count(), 1u) << "the filter warning";
    EXPECT_EQ(Text(run.record.m_czSeqA1), "acgt");
}

} // namespace
