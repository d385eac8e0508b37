// ABI traces: told by their content, read with the bases and qualities an independent reader
// gives, and refused with a German reason where they hold no usable read.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reads/trace_file.h"
#include "tests/support/abif_writer.h"

namespace {

// Opens in binary mode so CR LF pairs and NUL bytes reach the parser unchanged; a file that cannot
// be opened gives an empty string, as the iterators then read nothing.
std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each name is looked up under the traces folder of the test data, so a missing file shows up as
// empty bytes and not as an exception.
std::string TraceData(const char* name)
{
    return FileBytes(std::string(CORVINA_TEST_DATA_DIR) + "/traces/" + name);
}

// The bases and Phred qualities of a one-record FASTQ file.
void ReadFastq(const std::string& strText, std::string* pstrBases, std::vector<unsigned char>* pQualities)
{
    std::vector<std::string> lines;
    std::size_t nPos = 0;
    // A trailing newline adds no empty last line because the loop stops at the end; text without
    // one keeps its last line, as find gives npos and substr then takes the rest.
    while (nPos < strText.size()) {
        const std::size_t nEnd = strText.find('\n', nPos);
        lines.push_back(strText.substr(nPos, nEnd - nPos));
        nPos = nEnd == std::string::npos ? strText.size() : nEnd + 1;
    }
    // A FASTQ record has header, bases, separator and qualities; a fatal assertion here leaves
    // only this helper, and the caller then compares against outputs left unset.
    ASSERT_GE(lines.size(), 4U);
    *pstrBases = lines[1];
    pQualities->clear();
    // Qualities are stored with an offset of 33, so 'I' (73) gives 40 and '?' (63) gives 30.
    for (const char c : lines[3])
        pQualities->push_back(static_cast<unsigned char>(c - 33));
}

TEST(TraceFile, RealTracesGiveTheBasesAndQualitiesOfASecondReader)
{
    // Each name pairs an .ab1 file with the FASTQ another reader made from it; "empty" must still
    // read successfully and match its FASTQ, not be refused.
    for (const char* name : {"3730", "310", "empty"}) {
        SCOPED_TRACE(name);
        std::string strBases;
        std::vector<unsigned char> qualities;
        ReadFastq(TraceData((std::string(name) + ".second-reader.fastq").c_str()), &strBases, &qualities);

        const std::string bytes = TraceData((std::string(name) + ".ab1").c_str());
        // The format is checked on its own before reading, so a detection fault and a reading
        // fault show as separate failures.
        EXPECT_EQ(DetectTraceFormat(bytes), TraceFormat::Abi);
        TraceRead trace;
        std::string strReason;
        ASSERT_TRUE(ReadTrace(bytes, &trace, &strReason)) << strReason;
        EXPECT_EQ(trace.strBases, strBases);
        EXPECT_EQ(trace.qualities, qualities);
    }
}

TEST(TraceFile, IsToldByItsContentNotItsName)
{
    struct Case {
        std::string bytes;
        TraceFormat format;
    };
    const std::string abi = abif_writer::AbiTrace("ACGT", {30, 30, 30, 30});
    // A 128-byte prefix ahead of a valid trace still counts as ABI, while a file named fake.ab1,
    // FASTA text and empty input must be told None from their content alone.
    const Case cases[] = {
        {abi, TraceFormat::Abi},
        {std::string(128, 'M') + abi, TraceFormat::Abi}, // behind a MacBinary header
        {".scf\x00\x00\x00\x10", TraceFormat::Scf},
        {"\xAEZTR\r\n\x1A\n\x01\x02", TraceFormat::Ztr},
        {TraceData("fake.ab1"), TraceFormat::None},
        {">k1\nacgt\n", TraceFormat::None},
        {"", TraceFormat::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectTraceFormat(c.bytes), c.format) << c.bytes.substr(0, 8);
    // The name test ignores the extension's case and looks only at the ending of the last
    // component, so a folder called ab1 or a bare "ab1" does not count.
    EXPECT_TRUE(HasTraceFileName("runs/K7.AB1"));
    EXPECT_TRUE(HasTraceFileName("k.ztr"));
    EXPECT_FALSE(HasTraceFileName("ab1/klon.fa"));
    EXPECT_FALSE(HasTraceFileName("ab1"));
}

TEST(TraceFile, UnknownCallsBecomeN)
{
    TraceRead trace;
    std::string strReason;
    // '-' and '*' turn into N, a lower-case call keeps its letter, and every quality passes
    // through unchanged, including the 0 of an unknown call.
    ASSERT_TRUE(ReadTrace(abif_writer::AbiTrace("AC-T*g", {40, 40, 0, 40, 0, 90}), &trace, &strReason)) << strReason;
    EXPECT_EQ(trace.strBases, "ACNTNg");
    EXPECT_EQ(trace.qualities, (std::vector<unsigned char>{40, 40, 0, 40, 0, 90}));
}

TEST(TraceFile, BrokenOrEmptyTracesAreRefusedWithAReason)
{
    using abif_writer::AbifFile;
    using abif_writer::TestEntry;
    // Eight bases, each with quality 30, make a valid trace that the cases below cut or patch.
    const std::string good = abif_writer::AbiTrace("ACGTACGT", {30, 30, 30, 30, 30, 30, 30, 30});
    // The copy keeps the full length, so only the changed offset, not a cut, can cause its
    // refusal.
    std::string pointingOutside = good;
    pointingOutside[26] = '\x7F'; // the directory's offset far beyond the end
    struct Case {
        const char* description;
        std::string bytes;
        const char* reasonPart;
    };
    // A file with only a DATA entry has no base calls; eight bases with three qualities must name
    // that count; the patched PBAS entry points past the end; an SCF file is recognised but
    // refused by its format.
    const Case cases[] = {
        {"cut in its header", good.substr(0, 20), "Kopf"},
        {"cut before its directory", good.substr(0, good.size() - 10), "Inhaltsverzeichnis"},
        {"directory outside", pointingOutside, "Inhaltsverzeichnis"},
        {"fragment analysis: no base calls", AbifFile({{"DATA", 1, 4, 2, std::string(40, '\0')}}), "keine Basen"},
        {"fewer qualities than bases",
         AbifFile({{"PBAS", 2, 2, 1, "ACGTACGT"}, {"PCON", 2, 2, 1, "\x1E\x1E\x1E"}}), "3 Qualit"},
        {"base calls pointing outside",
         AbifFile({{"PBAS", 2, 2, 1, "ACGTACGT"}}).replace(128 + 8 + 20, 4, std::string("\x00\x10\x00\x00", 4)), "PBAS"},
        {"SCF, not read yet", ".scf" + std::string(200, '\0'), "SCF"},
    };
    for (const Case& c : cases) {
        TraceRead trace;
        std::string strReason;
        EXPECT_FALSE(ReadTrace(c.bytes, &trace, &strReason)) << c.description;
        // Only a fragment of the German reason is required, so the wording around it may change
        // without failing the test.
        EXPECT_NE(strReason.find(c.reasonPart), std::string::npos) << c.description << ": " << strReason;
    }
}

} // namespace
