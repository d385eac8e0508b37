// The batch's reads files: the bytes of one plain, FASTA or FASTQ file read into its clones
// (ReadCloneRecords). Every clone has a name and either letters or the German reason why it
// has none; a file that is refused says why. The clones that were read, written again as
// FASTA, read back the same.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reads/clone_reads.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<CloneRecord> clones;
    std::string strError;
    if (!ReadCloneRecords(bytes, "reads/klone.fq", &clones, &strError)) {
        FUZZ_CHECK(!strError.empty());
        return 0;
    }
    FUZZ_CHECK(!clones.empty());
    std::string strFasta;
    std::vector<const CloneRecord*> readable;
    for (const CloneRecord& clone : clones) {
        FUZZ_CHECK(!clone.strName.empty());
        FUZZ_CHECK(clone.strFile == "reads/klone.fq");
        FUZZ_CHECK(clone.strProblem.empty() != clone.sequence.strLetters.empty());
        FUZZ_CHECK(clone.sequence.strLetters.size() <= size);
        if (clone.strProblem.empty()) {
            strFasta += ">" + clone.strName + "\n" + clone.sequence.strLetters + "\n";
            readable.push_back(&clone);
        }
    }
    // The clones that were read, written as FASTA, read back with their names and letters.
    if (readable.empty())
        return 0;
    std::vector<CloneRecord> again;
    FUZZ_CHECK(ReadCloneRecords(strFasta, "klone.fa", &again, &strError));
    FUZZ_CHECK(again.size() == readable.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        FUZZ_CHECK(again[i].strProblem.empty());
        FUZZ_CHECK(again[i].strName == readable[i]->strName);
        FUZZ_CHECK(again[i].sequence.strLetters == readable[i]->sequence.strLetters);
    }
    return 0;
}
