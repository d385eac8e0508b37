// A batch folder as `corvina-cli compare` reads it back: the input is cut at each "\n=\n" into
// run.tsv, clones.tsv and calls.tsv, written into a folder and read (ReadBatchFolder). Whatever
// is read gives calls that name one of its sites, and compared with itself every site is
// tested alike in both groups (p = 1 where tested), and the tables and pages come out whole.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "batch/batch_comparison.h"
#include "batch/batch_folder_reader.h"
#include "batch/comparison_page.h"
#include "batch/comparison_svg.h"
#include "batch/comparison_tables.h"
#include "fuzz/fuzz_support.h"

namespace {

void WriteFile(const std::string& strPath, std::string_view bytes)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    FUZZ_CHECK(pFile != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size());
    FUZZ_CHECK(std::fclose(pFile) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const char* const names[] = {"run.tsv", "clones.tsv", "calls.tsv"};
    const std::string strFolder = ProcessFolder().Path() + "gruppe";
    std::filesystem::create_directories(strFolder);
    for (const char* pszName : names) {
        const std::size_t nCut = rest.find("\n=\n");
        WriteFile(strFolder + "/" + pszName, rest.substr(0, nCut));
        rest = nCut == std::string_view::npos ? std::string_view() : rest.substr(nCut + 3);
    }

    BatchResult result;
    std::string strError;
    if (!ReadBatchFolder(strFolder, &result, &strError)) {
        FUZZ_CHECK(!strError.empty());
        return 0;
    }
    for (const CloneResult& clone : result.clones)
        for (const CpGCall& call : clone.calls)
            FUZZ_CHECK(call.nSite >= 1 && static_cast<std::size_t>(call.nSite) <= result.sites.size());

    BatchComparison comparison;
    const ComparisonGroup a{&result, "A", strFolder};
    const ComparisonGroup b{&result, "B", strFolder};
    FUZZ_CHECK(CompareBatches(a, b, &comparison, &strError));
    for (const ComparedSite& site : comparison.sites) {
        FUZZ_CHECK(site.nMA == site.nMB && site.nNA == site.nNB);
        if (site.p)
            FUZZ_CHECK(*site.p > 0.999999 && *site.p <= 1.0);
    }
    FUZZ_CHECK(!CompareTable(comparison).empty());
    FUZZ_CHECK(!GroupsTable(comparison).empty());
    const std::string strSvg = ComparisonSvg(comparison, result, result);
    FUZZ_CHECK(strSvg.find("</svg>") != std::string::npos);
    FUZZ_CHECK(ComparisonPage(comparison, strSvg, ComparisonLinks()).find("</html>") != std::string::npos);
    return 0;
}
