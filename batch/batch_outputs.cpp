#include "batch/batch_outputs.h"

#include <cstdio>
#include <thread>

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
    static_assert(std::size(kBatchOutputFiles) == 6);
    // The diagram and the page that holds it are most of the bytes: they are made and written
    // on a thread of their own while the tables are.
    std::string strPictureError;
    bool bPicturesOk = true;
    std::thread pictures([&] {
        const std::string strSvg = LollipopSvg(result);
        bPicturesOk = WriteOutputFile(strFolder + "/" + kBatchOutputFiles[4], strSvg, &strPictureError) &&
                      WriteOutputFile(strFolder + "/" + kBatchOutputFiles[5], SummaryPage(result, strSvg),
                                      &strPictureError);
    });
    std::string (*const tables[])(const BatchResult&) = {RunTable, CallsTable, ClonesTable, MatrixTable};
    bool bTablesOk = true;
    for (std::size_t i = 0; i < std::size(tables) && bTablesOk; ++i)
        bTablesOk = WriteOutputFile(strFolder + "/" + kBatchOutputFiles[i], tables[i](result), pstrError);
    pictures.join();
    // The first file in the list that could not be written is the one told.
    if (bTablesOk && !bPicturesOk)
        *pstrError = strPictureError;
    return bTablesOk && bPicturesOk;
}
