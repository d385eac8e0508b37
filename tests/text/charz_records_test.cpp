// CCharz as a value list: the settings list byte for byte, through a file and back, and
// each record operation on its edge cases.

#include <climits>
#include <functional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/allocation.h"
#include "tests/support/message_recorder.h"
#include "tests/support/temp_folder.h"
#include "text/charz.h"

namespace {

// The comparison covers every byte up to m_len, so the "\r\n" inside labels and the final '}'
// count.
std::string TextOf(const CCharz& z)
{
    return z.m_str ? std::string(z.m_str, static_cast<std::size_t>(z.m_len)) : "<null>";
}

// The settings list as the program builds it at start.
CCharz DefaultList()
{
    CCharz list;
    // The record separator '}' comes first and the field separator '{' second, as the m_chRecSep
    // check shows. Each AddRecord then appends the label, '{', the value and '}'.
    list.SetSeparators('}', '{');
    const struct {
        const char* label;
        long n;
    } records[] = {
        {"FormView (x) : ", 100},
        {"\r\nFormView (y) : ", 175},
        {"\r\nHTMLView (x) : ", 100},
        {"\r\nHTMLView (y) : ", 100},
        {"\r\nVBS-ShortDateiname f\xFCr Corvi.vbs : ", 1},
        {"\r\nMail-ShortDateiname f\xFCr TempProtokoll.txt : ", 1},
        {"\r\nMail-ShortDateiname f\xFCr TempAusgabe.htm : ", 1},
    };
    // Every label after the first begins with "\r\n", so the line ends sit in front of records and
    // the list ends with '}'.
    for (const auto& record : records)
        list.AddRecord(record.label, record.n);
    return list;
}

const std::string kDefaultListBytes =
    "FormView (x) : {100}"
    "\r\nFormView (y) : {175}"
    "\r\nHTMLView (x) : {100}"
    "\r\nHTMLView (y) : {100}"
    "\r\nVBS-ShortDateiname f\xFCr Corvi.vbs : {1}"
    "\r\nMail-ShortDateiname f\xFCr TempProtokoll.txt : {1}"
    "\r\nMail-ShortDateiname f\xFCr TempAusgabe.htm : {1}";

TEST(CharzRecords, DefaultListIsBuiltByteForByte)
{
    const CCharz list = DefaultList();
    EXPECT_EQ(TextOf(list), kDefaultListBytes);
    EXPECT_EQ(list.m_str[list.m_len - 1], '}') << "no line end after the last record";
    EXPECT_EQ(list.GetRecordCount(), 7);
    const int values[] = {100, 175, 100, 100, 1, 1, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(list.GetRecordValue(i), values[i]) << i;
    // Index 7 is the count, one past the last record: its value reads 0 and its label "0". Labels
    // come back with their leading "\r\n".
    EXPECT_EQ(list.GetRecordValue(7), 0);
    EXPECT_EQ(TextOf(list.GetRecordLabel(7)), "0");
    EXPECT_EQ(TextOf(list.GetRecordLabel(1)), "\r\nFormView (y) : ");
    EXPECT_EQ(TextOf(list.GetRecordLabel(4)), "\r\nVBS-ShortDateiname f\xFCr Corvi.vbs : ");
}

TEST(CharzRecords, DefaultListGoesThroughAFileUnchanged)
{
    TempFolder folder;
    const std::string name = folder / "RIROZODE.INI";
    const CCharz list = DefaultList();
    // SaveFile returns 1 and writes the bytes exactly as held, with no line end added.
    ASSERT_EQ(list.SaveFile(name.c_str(), true, false), 1);
    EXPECT_EQ(ReadBytes(name), kDefaultListBytes);

    CCharz loaded;
    // The separators are set before loading. The file holds only the text, and LoadFile keeps the
    // separators the object already has.
    loaded.SetSeparators('}', '{');
    ASSERT_EQ(loaded.LoadFile(name.c_str(), true), 1);
    EXPECT_EQ(TextOf(loaded), kDefaultListBytes);
    EXPECT_EQ(loaded.m_chRecSep, '}') << "the separators belong to the object, not the file";
    EXPECT_EQ(loaded.GetRecordValue(1), 175);
}

TEST(CharzRecords, EmptyFileEmptiesTheList)
{
    TempFolder folder;
    WriteBytes(folder / "RIROZODE.INI", "");
    CCharz list = DefaultList();
    // Loading an empty file returns -3 but still replaces the list, so none of the seven records
    // can be read afterwards.
    EXPECT_EQ(list.LoadFile((folder / "RIROZODE.INI").c_str(), true), -3);
    EXPECT_EQ(list.GetRecordCount(), 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(list.GetRecordValue(i), 0) << i;
}

// One operation on a list with the separators '}' and '{': its result, the text after it
// and the message boxes it shows.
struct RecordCase {
    const char* name;
    const char* before;
    // Returns long, so that int and bool results, widened with long{}, fit one column.
    std::function<long(CCharz&)> operation;
    long nResult;
    const char* after;
    int nMessages;
};

class CharzRecordsTest : public testing::TestWithParam<RecordCase> {};

TEST_P(CharzRecordsTest, GivesTheResultAndText)
{
    const RecordCase& row = GetParam();
    CCharz list(row.before);
    // The separators are set after the text, which the constructor takes as it is.
    list.SetSeparators('}', '{');
    MessageRecorder boxes;
    EXPECT_EQ(row.operation(list), row.nResult);
    EXPECT_EQ(TextOf(list), row.after);
    EXPECT_EQ(static_cast<int>(boxes.count()), row.nMessages);
}

// A record without digits reads 0, and one without any '{' reads -1. The search for '{' runs past
// the record's own '}'. A value too large ends at 2147483647. AddRecord returns the new length, 5
// for "X{-3}". InsertRecord returns the index, appends at the count and refuses anything beyond
// it. SetRecordValue drops leading zeros. An empty value or label is refused with one message.
// FindRecord matches inside a label, and DeleteRecord removes a record together with its '}'.
const RecordCase kRecordCases[] = {
    // reading
    {"ValueWithoutDigitsIsZero", "A{5}B{x}", [](CCharz& z) { return z.GetRecordValue(1); }, 0, "A{5}B{x}", 0},
    {"ValueOfAWellFormedRecord", "A{5}B{x}", [](CCharz& z) { return z.GetRecordValue(0); }, 5, "A{5}B{x}", 0},
    {"FieldSeparatorIsSearchedPastTheRecord", "A}B{7}", [](CCharz& z) { return z.GetRecordValue(0); }, 7,
     "A}B{7}", 0},
    {"NoFieldSeparatorAtAll", "A}B}", [](CCharz& z) { return z.GetRecordValue(1); }, -1, "A}B}", 0},
    {"LeadingZerosAreRead", "A{0012}", [](CCharz& z) { return z.GetRecordValue(0); }, 12, "A{0012}", 0},
    {"NegativeValue", "A{-42}", [](CCharz& z) { return z.GetRecordValue(0); }, -42, "A{-42}", 0},
    {"ValueTooLargeEndsAtTheLimit", "A{99999999999999999999}", [](CCharz& z) { return z.GetRecordValue(0); },
     2147483647, "A{99999999999999999999}", 0},
    {"TrailingLineEndIsNoRecord", "A{1}\r\n", [](CCharz& z) { return z.GetRecordCount(); }, 1, "A{1}\r\n", 0},
    {"TrailingLineEndReadsAsNothing", "A{1}\r\n", [](CCharz& z) { return z.GetRecordValue(1); }, 0, "A{1}\r\n", 0},
    // adding and inserting
    {"AddToAnEmptyList", "", [](CCharz& z) { return z.AddRecord("X", -3); }, 5, "X{-3}", 0},
    {"AddWithACharzLabel", "X{-3}", [](CCharz& z) { return z.AddRecord(CCharz("\r\nY"), 70000L); }, 15,
     "X{-3}\r\nY{70000}", 0},
    {"AddAfterATrailingLineEnd", "A{1}\r\n", [](CCharz& z) { return z.AddRecord("B", 2); }, 10, "A{1}\r\nB{2}", 0},
    {"InsertAtTheFront", "X{-3}", [](CCharz& z) { return z.InsertRecord(0, "Y", 1); }, 0, "Y{1}X{-3}", 0},
    {"InsertInTheMiddle", "A{1}C{3}", [](CCharz& z) { return z.InsertRecord(1, CCharz("B"), 2); }, 1,
     "A{1}B{2}C{3}", 0},
    {"InsertAtTheCountAppends", "A{1}", [](CCharz& z) { return z.InsertRecord(1, "B", 2); }, 1, "A{1}B{2}", 0},
    {"InsertPastTheCount", "A{1}", [](CCharz& z) { return z.InsertRecord(2, "B", 2); }, -1, "A{1}", 0},
    // changing
    {"SetValueWritesItWithoutZeros", "A{0012}", [](CCharz& z) { return long{z.SetRecordValue(0, 12)}; }, 1,
     "A{12}", 0},
    {"SetValueOfTheSecondRecord", "A{1}B{22}C{3}", [](CCharz& z) { return long{z.SetRecordValue(1, -5)}; }, 1,
     "A{1}B{-5}C{3}", 0},
    {"SetValuePastTheList", "A{1}", [](CCharz& z) { return long{z.SetRecordValue(1, 5)}; }, 0, "A{1}", 0},
    {"SetValueWithoutFieldSeparator", "A}", [](CCharz& z) { return long{z.SetRecordValue(0, 5)}; }, 0, "A}", 0},
    {"SetEmptyValueIsRefusedWithAMessage", "A{}", [](CCharz& z) { return long{z.SetRecordValue(0, 5)}; }, 0,
     "A{}", 1},
    {"SetLabel", "X{1}Y{2}", [](CCharz& z) { return long{z.SetRecordLabel(1, "Zett")}; }, 1, "X{1}Zett{2}", 0},
    {"SetLabelFromACharz", "X{1}Y{2}", [](CCharz& z) { return long{z.SetRecordLabel(0, CCharz("W"))}; }, 1,
     "W{1}Y{2}", 0},
    {"SetLabelLikeAnEarlierOne", "Y{1}Y{2}", [](CCharz& z) { return long{z.SetRecordLabel(1, "Z")}; }, 1,
     "Y{1}Z{2}", 0},
    {"SetEmptyLabelIsRefusedWithAMessage", "{1}", [](CCharz& z) { return long{z.SetRecordLabel(0, "Z")}; }, 0,
     "{1}", 1},
    {"SetLabelPastTheList", "X{1}", [](CCharz& z) { return long{z.SetRecordLabel(1, "Z")}; }, 0, "X{1}", 0},
    // finding and deleting
    {"FindRecord", "Y{1}X{-3}", [](CCharz& z) { return z.FindRecord("X"); }, 1, "Y{1}X{-3}", 0},
    {"FindRecordInsideALabel", "Alpha{1}Beta{2}", [](CCharz& z) { return z.FindRecord(CCharz("et")); }, 1,
     "Alpha{1}Beta{2}", 0},
    {"FindRecordMissing", "Y{1}X{-3}", [](CCharz& z) { return z.FindRecord("Q"); }, -1, "Y{1}X{-3}", 0},
    {"FindRecordWithoutCase",
     "Y{1}X{-3}",
     [](CCharz& z) {
         // m_bNoCase lets the search for "x" match the label "X".
         z.m_bNoCase = true;
         return z.FindRecord("x");
     },
     1, "Y{1}X{-3}", 0},
    {"DeleteTheFirst", "Y{1}X{-3}", [](CCharz& z) { return long{z.DeleteRecord(0)}; }, 1, "X{-3}", 0},
    {"DeleteTheLast", "Y{1}X{-3}", [](CCharz& z) { return long{z.DeleteRecord(1)}; }, 1, "Y{1}", 0},
    {"DeletePastTheList", "Y{1}X{-3}", [](CCharz& z) { return long{z.DeleteRecord(2)}; }, 0, "Y{1}X{-3}", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CharzRecordsTest, testing::ValuesIn(kRecordCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(CharzRecords, EmptyValueMessageNamesTheReplacementCheck)
{
    CCharz list("A{}");
    list.SetSeparators('}', '{');
    MessageRecorder boxes;
    EXPECT_FALSE(list.SetRecordValue(0, 5));
    ASSERT_EQ(boxes.count(), 1u);
    // The message carries the condition zfind[0] != '\0', the same one that Replace shows for an
    // empty CCharz find text.
    EXPECT_EQ(boxes.last().rfind("Argument : zfind[0] != '\\0'\r\nist falsch !\r\n", 0), 0u) << boxes.last();
}

// ---- the index walk ---------------------------------------------------------------------------------

// Every index operation locates record i by the same walk: from position 0, counting record
// separators, up to where the count equals i, or to the end of the text. Past the list the
// operations give up before walking; a negative index is walked, and since no count equals
// it the walk ends at the end of the text, after the last record.
struct IndexCase {
    int i;
    int nValue;
    const char* label;
    const char* afterSetValue;  // SetRecordValue(i, 9); the list unchanged means false
    const char* afterSetLabel;  // SetRecordLabel(i, "Z")
    // For a negative index this is the index itself, although the record is still appended.
    int nInserted;              // InsertRecord(i, "N", 7)
    const char* afterInsert;
    const char* afterDelete;    // DeleteRecord(i)
};

class CharzRecordIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(CharzRecordIndex, EveryOperationLocatesTheRecordByTheWalk)
{
    const IndexCase& row = GetParam();
    const std::string kList = "A{1}B{22}";
    // Each operation gets a fresh "A{1}B{22}", because the operations before it change the list.
    const auto fresh = [&] {
        CCharz list(kList.c_str());
        list.SetSeparators('}', '{');
        return list;
    };
    MessageRecorder boxes;

    CCharz list = fresh();
    EXPECT_EQ(list.GetRecordValue(row.i), row.nValue);
    EXPECT_EQ(TextOf(list.GetRecordLabel(row.i)), row.label);
    EXPECT_EQ(TextOf(list), kList);

    list = fresh();
    // An expected text equal to kList stands for a refusal, so the expected result is whether the
    // text changed.
    EXPECT_EQ(list.SetRecordValue(row.i, 9), row.afterSetValue != kList) << "SetRecordValue";
    EXPECT_EQ(TextOf(list), row.afterSetValue);

    list = fresh();
    EXPECT_EQ(list.SetRecordLabel(row.i, "Z"), row.afterSetLabel != kList) << "SetRecordLabel";
    EXPECT_EQ(TextOf(list), row.afterSetLabel);

    list = fresh();
    EXPECT_EQ(list.InsertRecord(row.i, CCharz("N"), 7), row.nInserted);
    EXPECT_EQ(TextOf(list), row.afterInsert);

    list = fresh();
    EXPECT_EQ(list.DeleteRecord(row.i), row.afterDelete != kList) << "DeleteRecord";
    EXPECT_EQ(TextOf(list), row.afterDelete);

    EXPECT_EQ(boxes.count(), 0u) << "an index is never an error";
}

// For -1, counting '}' gives 1 after "A{1}" and 2 after "B{22}" and never reaches -1. The walk
// therefore stops at the end, position 9, where no '{' follows: the value is -1, the label "", and
// InsertRecord appends "N{7}" but returns -1. Index 2 reads 0 and "0" and appends, returning 2.
// Index 3 is refused.
INSTANTIATE_TEST_SUITE_P(
    Indices, CharzRecordIndex,
    testing::Values(
        IndexCase{0, 1, "A", "A{9}B{22}", "Z{1}B{22}", 0, "N{7}A{1}B{22}", "B{22}"},
        IndexCase{1, 22, "B", "A{1}B{9}", "A{1}Z{22}", 1, "A{1}N{7}B{22}", "A{1}"},
        // the count: nothing to read or change, an insertion appends
        IndexCase{2, 0, "0", "A{1}B{22}", "A{1}B{22}", 2, "A{1}B{22}N{7}", "A{1}B{22}"},
        IndexCase{3, 0, "0", "A{1}B{22}", "A{1}B{22}", -1, "A{1}B{22}", "A{1}B{22}"},
        // below 0: the record at the end of the text, which has no field separator
        IndexCase{-1, -1, "", "A{1}B{22}", "A{1}B{22}", -1, "A{1}B{22}N{7}", "A{1}B{22}"},
        IndexCase{-2, -1, "", "A{1}B{22}", "A{1}B{22}", -2, "A{1}B{22}N{7}", "A{1}B{22}"},
        IndexCase{INT_MIN, -1, "", "A{1}B{22}", "A{1}B{22}", INT_MIN, "A{1}B{22}N{7}", "A{1}B{22}"}),
    [](const testing::TestParamInfo<IndexCase>& info) {
        const int i = info.param.i;
        // A test name cannot hold '-', so negatives are written as "Minus". The cast comes before
        // the negation because -INT_MIN does not fit an int.
        return i < 0 ? "Minus" + std::to_string(-static_cast<long long>(i)) : std::to_string(i);
    });

TEST(CharzRecordIndex, NegativeIndexWalksToTheEndWhateverFollowsTheLastRecord)
{
    // Bytes after the last record separator are the start of a record that is never read;
    // the walk of a negative index ends behind them too.
    CCharz list("A{1}\r\nB{2");
    list.SetSeparators('}', '{');
    // "\r\nB{2" has no closing '}', so the count stays 1, and InsertRecord(-1) appends right
    // behind those bytes.
    EXPECT_EQ(list.GetRecordCount(), 1);
    EXPECT_EQ(list.GetRecordValue(-1), -1);
    EXPECT_EQ(TextOf(list.GetRecordLabel(-1)), "");
    EXPECT_EQ(list.InsertRecord(-1, "C", 3), -1);
    EXPECT_EQ(TextOf(list), "A{1}\r\nB{2C{3}");

    CCharz empty;
    empty.SetSeparators('}', '{');
    // On an empty list -1 still walks to the end: the value reads -1, and the insertion makes the
    // list "X{-3}".
    EXPECT_EQ(empty.GetRecordValue(-1), -1) << "-1 lies below a count of 0";
    EXPECT_EQ(empty.InsertRecord(-1, "X", -3), -1);
    EXPECT_EQ(TextOf(empty), "X{-3}");
}

} // namespace
