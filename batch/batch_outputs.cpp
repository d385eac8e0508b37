#include "batch/batch_outputs.h"

#include <cstdio>
#include <future>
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
    // Three threads make and write the files side by side: the diagram (most of the bytes), the
    // tables, and the summary page, which waits for the diagram, since it holds it as it stands
    // (written from the diagram's own text rather than from a copy).
    bool written[std::size(kBatchOutputFiles)] = {};
    std::string errors[std::size(kBatchOutputFiles)];
    const auto write = [&](std::size_t nFile, std::initializer_list<std::string_view> pieces) {
        written[nFile] = WriteOutputFile(strFolder + "/" + kBatchOutputFiles[nFile], pieces, &errors[nFile]);
    };
    std::string strSvg;
    std::promise<void> drawn;
    std::thread drawing([&] {
        strSvg = LollipopSvg(result);
        drawn.set_value();
        write(4, {strSvg});
    });
    std::thread tables([&] {
        write(1, {CallsTable(result)});
        write(0, {RunTable(result)});
        write(2, {ClonesTable(result)});
        write(3, {MatrixTable(result)});
    });
    const SummaryPageParts summary = SummaryPageAround(result);
    drawn.get_future().wait();
    write(5, {summary.before, SvgWithoutDeclaration(strSvg), summary.after});
    tables.join();
    drawing.join();
    // The first file in the list that could not be written is the one told.
    for (std::size_t i = 0; i < std::size(kBatchOutputFiles); ++i) {
        if (!written[i]) {
            *pstrError = errors[i];
            return false;
        }
    }
    return true;
}
