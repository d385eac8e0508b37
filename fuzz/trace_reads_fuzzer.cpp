// Sequencer traces: the bytes of one file read as an ABI trace (ReadTrace) and as a clone
// file named like one (ReadCloneRecords), then trimmed (TrimCloneRead). A trace either gives
// one quality-bearing call per base, every call a base code, or a German reason; a clone
// trimmed keeps a stretch inside its read, with a quality per letter.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "reads/clone_reads.h"
#include "reads/clone_trimming.h"
#include "reads/trace_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TraceRead trace;
    std::string strReason;
    if (ReadTrace(bytes, &trace, &strReason)) {
        FUZZ_CHECK(!trace.strBases.empty());
        FUZZ_CHECK(trace.strBases.size() <= size);
        FUZZ_CHECK(trace.qualities.empty() || trace.qualities.size() == trace.strBases.size());
        for (const char c : trace.strBases)
            FUZZ_CHECK(c != '\0' && std::strchr("ACGTURYSWKMBDHVNacgturyswkmbdhvn", c));
        for (const unsigned char q : trace.qualities)
            FUZZ_CHECK(q <= 93);
    } else {
        FUZZ_CHECK(!strReason.empty());
    }

    std::vector<CloneRecord> clones;
    std::string strError;
    FUZZ_CHECK(ReadCloneRecords(bytes, "spuren/k7.ab1", &clones, &strError));
    FUZZ_CHECK(!clones.empty());
    for (CloneRecord& clone : clones) {
        const std::size_t nLength = clone.sequence.strLetters.size();
        FUZZ_CHECK(!clone.HasQualities() || clone.qualities.size() == nLength);
        TrimCloneRead(&clone, TrimmingSettings());
        FUZZ_CHECK(clone.strProblem.empty() != clone.sequence.strLetters.empty());
        if (clone.strProblem.empty() && clone.HasKeptStretch()) {
            FUZZ_CHECK(clone.nKeptFrom >= 1 && clone.nKeptFrom <= clone.nKeptTo);
            FUZZ_CHECK(static_cast<std::size_t>(clone.nKeptTo) <= nLength);
            FUZZ_CHECK(clone.sequence.strLetters.size() == static_cast<std::size_t>(clone.nKeptTo - clone.nKeptFrom + 1));
            FUZZ_CHECK(clone.qualities.size() == clone.sequence.strLetters.size());
            FUZZ_CHECK(clone.dMeanQuality >= 0.0 && clone.dMeanQuality <= 93.0);
        }
    }
    return 0;
}
