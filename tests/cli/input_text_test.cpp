// The input rules of corvina-cli: which bytes are plain text (and how a message names the
// first that is not), how the sequence field takes the text, and what convert makes of it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "analysis/sequence_field.h"
#include "cli/convert_command.h"
#include "cli/input_text.h"
#include "platform/encoding.h"
#include "tests/support/temp_folder.h"

namespace {

struct PlainRow {
    const char* name;
    std::string bytes;
    std::string problem; // empty: plain text; else the part of the message between the input and the advice
};

void PrintTo(const PlainRow& row, std::ostream* os)
{
    *os << row.name;
}

class PlainTextTest : public testing::TestWithParam<PlainRow> {};

TEST_P(PlainTextTest, NamesTheFirstOffendingByteWithItsPlace)
{
    const PlainRow& row = GetParam();
    const InputSource source{"reads/klon7.fa", "--read"};
    std::string strError = "unchanged";
    const bool bPlain = CheckPlainText(row.bytes, source, strError);
    if (row.problem.empty()) {
        EXPECT_TRUE(bPlain) << strError;
        EXPECT_EQ(strError, "unchanged");
    } else {
        EXPECT_FALSE(bPlain);
        EXPECT_EQ(strError, "Die Datei \xC2\xBBreads/klon7.fa\xC2\xAB (--read) ist kein reiner Text: " + row.problem +
                                " Bitte die Datei als reinen Text (UTF-8) speichern.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlainTextTest,
    testing::Values(
        PlainRow{"Empty", "", ""},
        PlainRow{"SequenceWithLineEnds", ">klon 7\r\nACGT\nacgt\r", ""},
        PlainRow{"TabAndFormFeed", "a\tc\fg", ""},
        PlainRow{"Umlauts", ">Kl\xC3\xB6n \xE2\x82\xAC\nacgt", ""},
        PlainRow{"FourByteCharacter", "\xF0\x9F\x98\x80", ""},
        PlainRow{"ByteOrderMark", "\xEF\xBB\xBF" "acgt", ""},
        PlainRow{"LoneByte", "acgtacgtcg\xFF" "acgt", "Byte 0xFF in Zeile 1, Stelle 11, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"Latin1Umlaut", "acgt\n>kl\xF6n", "Byte 0xF6 in Zeile 2, Stelle 4, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"Nul", std::string("ac\0gt", 5), "Byte 0x00 in Zeile 1, Stelle 3, ist ein Steuerzeichen."},
        PlainRow{"Escape", "\x1B[31macgt", "Byte 0x1B in Zeile 1, Stelle 1, ist ein Steuerzeichen."},
        PlainRow{"Delete", "ac\x7F", "Byte 0x7F in Zeile 1, Stelle 3, ist ein Steuerzeichen."},
        PlainRow{"TruncatedAtTheEnd", "ACGT\r\n\xC3", "Byte 0xC3 in Zeile 2, Stelle 1, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"TruncatedBeforeALetter", "\xE2\x82" "a", "Byte 0xE2 in Zeile 1, Stelle 1, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"StrayContinuation", "a\x80", "Byte 0x80 in Zeile 1, Stelle 2, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"OverlongSlash", "\xC0\xAF", "Byte 0xC0 in Zeile 1, Stelle 1, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"OverlongThreeBytes", "\xE0\x80\xAF", "Byte 0xE0 in Zeile 1, Stelle 1, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"Surrogate", "\xED\xA0\x80", "Byte 0xED in Zeile 1, Stelle 1, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"BeyondUnicode", "\xF4\x90\x80\x80", "Byte 0xF4 in Zeile 1, Stelle 1, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"PlaceCountsCharacters", "\xC3\xA4\xC3\xA4x\xFF", "Byte 0xFF in Zeile 1, Stelle 4, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"ByteOrderMarkNotCounted", "\xEF\xBB\xBF\xFF", "Byte 0xFF in Zeile 1, Stelle 1, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"LinesEndedByCr", "a\rb\rc\xFF", "Byte 0xFF in Zeile 3, Stelle 2, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"CrLfIsOneLineEnd", "a\r\nb\r\n\xFF", "Byte 0xFF in Zeile 3, Stelle 1, ist kein g\xC3\xBCltiges UTF-8."},
        PlainRow{"Utf16", std::string("\xFF\xFE" "A\0C\0", 6),
                 "Byte 0xFF in Zeile 1, Stelle 1, ist kein g\xC3\xBCltiges UTF-8; die Datei ist wohl in UTF-16 "
                 "gespeichert."}),
    [](const testing::TestParamInfo<PlainRow>& info) { return std::string(info.param.name); });

TEST(InputText, StandardInputIsNamedAndAskedForPlainText)
{
    std::string strError;
    EXPECT_FALSE(CheckPlainText("c\xFFg", InputSource{"-", "convert"}, strError));
    EXPECT_EQ(strError, "Die Standardeingabe (convert) ist kein reiner Text: Byte 0xFF in Zeile 1, Stelle 2, ist kein "
                        "g\xC3\xBCltiges UTF-8. Bitte reinen Text (UTF-8) \xC3\xBC" "bergeben.");
}

TEST(InputText, AnUnreadableInputIsNamedWithItsOptionAndTheReason)
{
    TempFolder folder;
    WriteBytes(folder / "ref.txt", std::string("ac\0gt", 5));
    std::string strBytes;
    std::string strError;
    ASSERT_TRUE(ReadInputBytes(InputSource{folder / "ref.txt", "--reference"}, strBytes, strError)) << strError;
    EXPECT_EQ(strBytes, std::string("ac\0gt", 5)) << "read whole, as bytes";

    const struct {
        std::string path;
        std::string reason;
    } rows[] = {{folder / "fehlt.txt", "nicht vorhanden"}, {folder.path(), "das ist ein Ordner"}};
    for (const auto& row : rows) {
        strBytes = "old";
        EXPECT_FALSE(ReadInputBytes(InputSource{row.path, "--reference"}, strBytes, strError));
        EXPECT_EQ(strError, "Die Datei \xC2\xBB" + row.path + "\xC2\xAB (--reference) kann nicht gelesen werden: " +
                                row.reason + ".");
        EXPECT_EQ(strBytes, "");
    }
}

struct TextRow {
    const char* name;
    std::string input;  // UTF-8, as a user's file holds it
    std::string output; // UTF-8, as the command prints it
};

void PrintTo(const TextRow& row, std::ostream* os)
{
    *os << row.name;
}

class ConvertedTextTest : public testing::TestWithParam<TextRow> {};

TEST_P(ConvertedTextTest, ConvertsTheLoweredSequenceAndKeepsTheHeader)
{
    EXPECT_EQ(ConvertedText(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConvertedTextTest,
    testing::Values(
        TextRow{"Empty", "", ""},
        TextRow{"UpperCaseLowered", "ACGTC", "acgtt"},
        TextRow{"CrLfKept", "ccgg\r\nac\r\ngt\r\n", "tcgg\r\nat\r\ngt\r\n"},
        TextRow{"LfKept", "ccgg\nac\ngt", "tcgg\nat\ngt"},
        TextRow{"CrKept", "ccgg\rac\r", "tcgg\rat\r"},
        TextRow{"CpGSplitByALineEnd", "AC\nGT\n", "at\ngt\n"},
        TextRow{"NumberedListing", "1 CACGT 6\n11 gcC\n", "1 tacgt 6\n11 gtt\n"},
        TextRow{"UmlautsLoweredAndPrintedAsUtf8", "\xC3\x84\xC3\x96\xC3\x9C C \xC3\xA4", "\xC3\xA4\xC3\xB6\xC3\xBC t \xC3\xA4"},
        TextRow{"ByteOrderMarkDropped", "\xEF\xBB\xBF" "CG", "cg"},
        TextRow{"OutsideWindows1252Questioned", "c\xE2\x98\x83g \xE2\x82\xAC", "t?g \xE2\x82\xAC"},
        TextRow{"BrokenUtf8Questioned", "c\xFFg", "t?g"},
        TextRow{"FastaHeaderAsItIs", ">chr7 Promotor CCGG\nCCGGA\n", ">chr7 Promotor CCGG\ntcgga\n"},
        TextRow{"HeaderAfterBlanksWithCrLf", "  >Klon 1 (\xC3\x9C" "bersicht)\r\nACG\r\n", "  >Klon 1 (\xC3\x9C" "bersicht)\r\nacg\r\n"},
        TextRow{"HeaderOutsideWindows1252", ">\xE2\x98\x83 c\nC", ">\xE2\x98\x83 c\nt"},
        TextRow{"HeaderBehindAByteOrderMark", "\xEF\xBB\xBF>chr7\nCA", ">chr7\nta"},
        TextRow{"EveryRecordsHeader", ">a\nCA\n>b\nCG\n", ">a\nta\n>b\ncg\n"},
        TextRow{"CBeforeAHeaderLine", "AC\n>CG\n", "at\n>CG\n"},
        TextRow{"GreaterSignInsideALine", "CA>CG\n", "ta>cg\n"}),
    [](const testing::TestParamInfo<TextRow>& info) { return std::string(info.param.name); });

TEST(InputText, TheSequenceFieldLowersEveryLetterOfWindows1252)
{
    // Upper case in Windows-1252: A-Z, 0xC0-0xDE except the multiplication sign, and four
    // letters of 0x80-0x9F; their lower-case forms, and everything else, stay.
    std::string upper = "AZ";
    std::string lower = "az";
    for (int c = 0xC0; c <= 0xDE; ++c) {
        upper += static_cast<char>(c);
        lower += static_cast<char>(c == 0xD7 ? c : c + 0x20);
    }
    upper += "\x8A\x8C\x8E\x9F\xD7\xDF\xFF" "09-";
    lower += "\x9A\x9C\x9E\xFF\xD7\xDF\xFF" "09-";
    const CCharz field = SequenceFieldText(Cp1252ToUtf8(upper));
    EXPECT_EQ(std::string(field.GetString(), static_cast<std::size_t>(field.GetLength())), lower);
}

} // namespace
