#include "batch/batch_outputs.h"

#include <cstdio>

#include "batch/batch_tables.h"
#include "batch/lollipop_svg.h"
#include "batch/run_table.h"
#include "batch/summary_page.h"
#include "platform/file_system.h"

bool WriteOutputFile(const std::string& strPath, const std::string& strBytes, std::string* pstrError)
{
    FileReplacement file;
    if (file.Begin(strPath.c_str()) &&
        std::fwrite(strBytes.data(), 1, strBytes.size(), file.Stream()) == strBytes.size() && file.Commit())
        return true;
    *pstrError = "Die Datei \xC2\xBB" + strPath + "\xC2\xAB kann nicht geschrieben werden.";
    return false;
}

bool WriteBatchOutputs(const BatchResult& result, const std::string& strFolder, std::string* pstrError)
{
    const std::string strSvg = LollipopSvg(result);
    const std::string texts[] = {RunTable(result),    CallsTable(result), ClonesTable(result),
                                 MatrixTable(result), strSvg,             SummaryPage(result, strSvg)};
    static_assert(std::size(texts) == std::size(kBatchOutputFiles));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        if (!WriteOutputFile(strFolder + "/" + kBatchOutputFiles[i], texts[i], pstrError))
            return false;
    }
    return true;
}
