#include "batch/batch_outputs.h"

#include <cstdio>
#include <thread>

#include "batch/batch_tables.h"
#include "batch/lollipop_svg.h"
#include "batch/page_markup.h"
#include "batch/run_table.h"
#include "batch/summary_page.h"
#include "platform/file_system.h"

bool WriteOutputFile(const std::string& strPath, std::initializer_list<std::string_view> pieces,
                     std::string* pstrError)
{
    FileReplacement file;
    bool bWritten = file.Begin(strPath.c_str());
    for (const std::string_view piece : pieces)
        bWritten = bWritten && std::fwrite(piece.data(), 1, piece.size(), file.Stream()) == piece.size();
    if (bWritten && file.Commit())
        return true;
    *pstrError = "Die Datei \xC2\xBB" + strPath + "\xC2\xAB kann nicht geschrieben werden.";
    return false;
}

bool WriteOutputFile(const std::string& strPath, const std::string& strBytes, std::string* pstrError)
{
    return WriteOutputFile(strPath, {std::string_view(strBytes)}, pstrError);
}

bool WriteBatchOutputs(const BatchResult& result, const std::string& strFolder, std::string* pstrError)
{
    static_assert(std::size(kBatchOutputFiles) == 6);
    // The diagram is most of the bytes: it is made on a thread of its own while the tables are
    // written, then written beside the summary page, which holds it as it stands (written from
    // the diagram's own text rather than from a copy).
    std::string strSvg;
    std::thread drawing([&] { strSvg = LollipopSvg(result); });
    std::string (*const tables[])(const BatchResult&) = {RunTable, CallsTable, ClonesTable, MatrixTable};
    bool bTablesOk = true;
    for (std::size_t i = 0; i < std::size(tables) && bTablesOk; ++i)
        bTablesOk = WriteOutputFile(strFolder + "/" + kBatchOutputFiles[i], tables[i](result), pstrError);
    const SummaryPageParts summary = SummaryPageAround(result);
    drawing.join();
    if (!bTablesOk)
        return false;
    std::string strPictureError;
    bool bPictureOk = true;
    std::thread picture(
        [&] { bPictureOk = WriteOutputFile(strFolder + "/" + kBatchOutputFiles[4], strSvg, &strPictureError); });
    std::string strSummaryError;
    const bool bSummaryOk =
        WriteOutputFile(strFolder + "/" + kBatchOutputFiles[5],
                        {summary.before, SvgWithoutDeclaration(strSvg), summary.after}, &strSummaryError);
    picture.join();
    // The first file in the list that could not be written is the one told.
    if (!bPictureOk)
        *pstrError = strPictureError;
    else if (!bSummaryOk)
        *pstrError = strSummaryError;
    return bPictureOk && bSummaryOk;
}
