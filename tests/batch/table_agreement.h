#pragma once
// For the tests of matrix.tsv: that it says what calls.tsv says, cell by cell.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::string> SplitTableText(const std::string& text, char cSeparator)
{
    std::vector<std::string> parts;
    std::size_t nStart = 0;
    for (std::size_t nEnd; (nEnd = text.find(cSeparator, nStart)) != std::string::npos; nStart = nEnd + 1)
        parts.push_back(text.substr(nStart, nEnd - nStart));
    if (nStart < text.size())
        parts.push_back(text.substr(nStart));
    return parts;
}

// matrix (matrix.tsv) has a row for every clone of clones in their order and a column per
// CpG position, and each cell is the status calls (calls.tsv) gives that clone at that
// position, "-" where it gives none; no call of calls is missing from it.
inline void ExpectMatrixAgreesWithCalls(const std::string& matrix, const std::string& calls,
                                        const std::vector<std::string>& clones)
{
    std::map<std::pair<std::string, std::string>, std::string> called; // (clone, position) -> status
    const std::vector<std::string> callLines = SplitTableText(calls, '\n');
    ASSERT_FALSE(callLines.empty());
    for (std::size_t i = 1; i < callLines.size(); ++i) {
        const std::vector<std::string> fields = SplitTableText(callLines[i], '\t');
        ASSERT_EQ(fields.size(), 6u) << callLines[i];
        // The matrix heads a site by its position, and in NOMe mode its context too.
        const std::string site = fields[5] == "CpG" ? fields[2] : fields[2] + ":" + fields[5];
        EXPECT_TRUE(called.emplace(std::make_pair(fields[0], site), fields[3]).second) << callLines[i];
    }

    const std::vector<std::string> rows = SplitTableText(matrix, '\n');
    ASSERT_EQ(rows.size(), clones.size() + 1) << matrix;
    const std::vector<std::string> header = SplitTableText(rows[0], '\t');
    ASSERT_FALSE(header.empty());
    EXPECT_EQ(header[0], "clone");
    std::size_t nCells = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> cells = SplitTableText(rows[r], '\t');
        ASSERT_EQ(cells.size(), header.size()) << rows[r];
        EXPECT_EQ(cells[0], clones[r - 1]);
        for (std::size_t c = 1; c < cells.size(); ++c) {
            const auto it = called.find({cells[0], header[c]});
            EXPECT_EQ(cells[c], it == called.end() ? "-" : it->second)
                << "clone " << cells[0] << ", position " << header[c];
            nCells += cells[c] != "-";
        }
    }
    EXPECT_EQ(nCells, called.size()) << "every call of calls.tsv is in the matrix";
}
