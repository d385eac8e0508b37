/*
 * Writes a comparison's four files into one folder, building the SVG once so the page embeds the
 * same drawing that compare.svg holds.
 */
#include "batch/comparison_outputs.h"

#include "batch/batch_outputs.h"
#include "batch/comparison_svg.h"
#include "batch/comparison_tables.h"

bool WriteComparisonOutputs(const BatchComparison& comparison, const BatchResult& a, const BatchResult& b,
                            const ComparisonLinks& links, const std::string& strFolder, std::string* pstrError)
{
    const std::string strSvg = ComparisonSvg(comparison, a, b);
    const std::string texts[] = {CompareTable(comparison), GroupsTable(comparison), strSvg,
                                 ComparisonPage(comparison, strSvg, links)};
    static_assert(std::size(texts) == std::size(kComparisonOutputFiles));
    // The texts follow kComparisonOutputFiles' order. Writing stops at the first failure, and
    // files already written stay.
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        if (!WriteOutputFile(strFolder + "/" + kComparisonOutputFiles[i], texts[i], pstrError))
            return false;
    }
    return true;
}
