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

// One row of the plain-text table; an empty problem means the bytes must be accepted.
struct PlainRow {
    const char* name;
    std::string bytes;
    std::string problem; // empty: plain text; else the part of the message between the input and the advice
};

// Prints only the row's name, keeping NUL and control bytes out of test output.
void PrintTo(const PlainRow& row, std::ostream* os)
{
    *os << row.name;
}

class PlainTextTest : public testing::TestWithParam<PlainRow> {};

// strError starts as "unchanged" to show that accepted input leaves it alone; a refusal must build
// the whole message from the path, the option, the problem and the advice.
TEST_P(PlainTextTest, RefusesOnlyNulAndNamesItsPlace)
{
    const PlainRow& row = GetParam();
    // The option says which argument gave the file; it appears in brackets in the message.
    const InputSource source{"reads/klon7.fa", "--read"};
    std::string strError = "unchanged";
    // The place counts characters, not bytes: in NulBehindUtf8 two two-byte umlauts and x put the
    // NUL at place 4; in NulInATextThatIsNoUtf8 the 0xFF makes the whole text Windows-1252, so
    // each byte counts and the place is 5; a lone CR ends a line, CRLF ends only one, and a
    // leading byte order mark is not counted.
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

// The place of the NUL counts characters as the text is read: UTF-8, or else Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlainTextTest,
    testing::Values(
        PlainRow{"Empty", "", ""},
        PlainRow{"SequenceWithLineEnds", ">klon 7\r\nACGT\nacgt\r", ""},
        PlainRow{"TabAndFormFeed", "a\tc\fg", ""},
        PlainRow{"Umlauts", ">Kl\xC3\xB6n \xE2\x82\xAC\nacgt", ""},
        PlainRow{"FourByteCharacter", "\xF0\x9F\x98\x80", ""},
        PlainRow{"ByteOrderMark", "\xEF\xBB\xBF" "acgt", ""},
        PlainRow{"MergedDefinitionLines", ">gi|1|gb|AB1| klon 7\x01gi|2|emb|X2| klon 7b\nacgt", ""},
        PlainRow{"OtherControlCharacters", "\x1B[31macgt\x7F\x02", ""},
        PlainRow{"Windows1252", "acgt\n>kl\xF6n \x80", ""},
        PlainRow{"BrokenUtf8", "ACGT\r\n\xC3", ""},
        PlainRow{"Nul", std::string("ac\0gt", 5), "Byte 0x00 in Zeile 1, Stelle 3, ist ein Steuerzeichen."},
        PlainRow{"NulBehindUtf8", std::string("\xC3\xA4\xC3\xA4x\0", 6), "Byte 0x00 in Zeile 1, Stelle 4, ist ein Steuerzeichen."},
        PlainRow{"NulBehindWindows1252", std::string("\xE4\xE4x\0", 4), "Byte 0x00 in Zeile 1, Stelle 4, ist ein Steuerzeichen."},
        PlainRow{"NulInATextThatIsNoUtf8", std::string("\xC3\xA4\xFFx\0", 5), "Byte 0x00 in Zeile 1, Stelle 5, ist ein Steuerzeichen."},
        PlainRow{"NulBehindControlCharacters", std::string("\x01\x1B\0", 3), "Byte 0x00 in Zeile 1, Stelle 3, ist ein Steuerzeichen."},
        PlainRow{"ByteOrderMarkNotCounted", std::string("\xEF\xBB\xBF\0", 4), "Byte 0x00 in Zeile 1, Stelle 1, ist ein Steuerzeichen."},
        PlainRow{"LinesEndedByCr", std::string("a\rb\rc\0", 6), "Byte 0x00 in Zeile 3, Stelle 2, ist ein Steuerzeichen."},
        PlainRow{"CrLfIsOneLineEnd", std::string("a\r\nb\r\n\0", 7), "Byte 0x00 in Zeile 3, Stelle 1, ist ein Steuerzeichen."},
        PlainRow{"Utf16", std::string("\xFF\xFE" "A\0C\0", 6),
                 "Byte 0x00 in Zeile 1, Stelle 4, ist ein Steuerzeichen; die Datei ist wohl in UTF-16 gespeichert."}),
    [](const testing::TestParamInfo<PlainRow>& info) { return std::string(info.param.name); });

// A source path of "-" stands for standard input, which changes both the subject and the advice of
// the message.
TEST(InputText, StandardInputIsNamedAndAskedForPlainText)
{
    std::string strError;
    EXPECT_FALSE(CheckPlainText(std::string("c\0g", 3), InputSource{"-", "convert"}, strError));
    // The advice literal is split after its escape so the following b is not read as a hex digit.
    EXPECT_EQ(strError, "Die Standardeingabe (convert) ist kein reiner Text: Byte 0x00 in Zeile 1, Stelle 2, ist ein "
                        "Steuerzeichen. Bitte reinen Text (UTF-8) \xC3\xBC" "bergeben.");
}

// Valid UTF-8, control bytes included, comes back unchanged; otherwise each byte is taken as
// Windows-1252, so 0xF6 becomes two UTF-8 bytes and 0x80 three.
TEST(InputText, ATextIsReadAsUtf8OrElseAsWindows1252)
{
    TempFolder folder;
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } rows[] = {
        {"UTF-8 as it is", ">kl\xC3\xB6n \x01 7\nacgt\n", ">kl\xC3\xB6n \x01 7\nacgt\n"},
        {"Windows-1252 into UTF-8", ">kl\xF6n \x80\x01 7\nacgt\n", ">kl\xC3\xB6n \xE2\x82\xAC\x01 7\nacgt\n"},
    };
    for (const auto& row : rows) {
        WriteBytes(folder / "text.fa", row.bytes);
        std::string strText;
        EXPECT_TRUE(ReadPlainTextInput(InputSource{folder / "text.fa", "--read"}, strText)) << row.name;
        EXPECT_EQ(strText, row.text) << row.name;
    }
}

TEST(InputText, AnUnreadableInputIsNamedWithItsOptionAndTheReason)
{
    TempFolder folder;
    WriteBytes(folder / "ref.txt", std::string("ac\0gt", 5));
    std::string strBytes;
    std::string strError;
    // ReadInputBytes does no plain-text check, so the NUL survives the read.
    ASSERT_TRUE(ReadInputBytes(InputSource{folder / "ref.txt", "--reference"}, strBytes, strError)) << strError;
    EXPECT_EQ(strBytes, std::string("ac\0gt", 5)) << "read whole, as bytes";

    const struct {
        std::string path;
        std::string reason;
    } rows[] = {{folder / "fehlt.txt", "nicht vorhanden"}, {folder.path(), "das ist ein Ordner"}};
    for (const auto& row : rows) {
        // Preset so the check below shows that a failed read empties the output.
        strBytes = "old";
        EXPECT_FALSE(ReadInputBytes(InputSource{row.path, "--reference"}, strBytes, strError));
        // The reason comes after the colon, and the message ends with a full stop.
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
    // The rows show the rules: in NumberedListing "gcC" gives "gtt", as neither c is followed by
    // g; in CBeforeAHeaderLine a c before the line end is converted while the header line after it
    // is kept; a > marks a header only at a line's start, after blanks or a byte order mark; a
    // character outside Windows-1252 becomes "?", while one inside it is kept.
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
    // The letters 0xC0 to 0xDE lower by adding 0x20, except 0xD7, which stays.
    for (int c = 0xC0; c <= 0xDE; ++c) {
        upper += static_cast<char>(c);
        lower += static_cast<char>(c == 0xD7 ? c : c + 0x20);
    }
    // The four upper-case letters below 0xA0 map to 0x9A, 0x9C, 0x9E and 0xFF; 0xD7, 0xDF, 0xFF,
    // digits and the hyphen are no upper-case letters and stay.
    upper += "\x8A\x8C\x8E\x9F\xD7\xDF\xFF" "09-";
    lower += "\x9A\x9C\x9E\xFF\xD7\xDF\xFF" "09-";
    // The test bytes are Windows-1252, so they are turned into UTF-8 for the field, whose text is
    // then compared with the Windows-1252 bytes of lower.
    const CCharz field = SequenceFieldText(Cp1252ToUtf8(upper));
    // The length is taken from the field, not from a terminating NUL.
    EXPECT_EQ(std::string(field.GetString(), static_cast<std::size_t>(field.GetLength())), lower);
}

} // namespace
