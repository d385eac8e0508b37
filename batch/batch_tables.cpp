/*
 * Builds the three tab-separated tables of a batch result as text, one string each: CallsTable
 * gives a row per call, ClonesTable a row per clone, and MatrixTable a clone-by-site grid. Every
 * text taken from a clone passes through Field, and AppendRow joins fields with tabs and ends each
 * line with '\n'. An empty cell marks a value that is absent: a negative percentage, a clone
 * without alignment, or a read whose kept start is not positive.
 */
#include "batch/batch_tables.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/large_text.h"

namespace {

// Copies the text with each TAB, CR and LF turned into a blank, so the length stays the same and
// the text cannot open a new column or row.
std::string Field(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// to_chars, unlike printf, writes a point whatever locale the calling program has set.
std::string PercentField(double dPercent)
{
    // A negative value marks "not measurable" and gives an empty cell; otherwise two fixed
    // decimals, so 87.456 becomes "87.46".
    if (dPercent < 0)
        return "";
    char sz[32];
    const auto [pEnd, ec] = std::to_chars(sz, sz + sizeof sz, dPercent, std::chars_format::fixed, 2);
    // If the 32-byte buffer is too small, as for a huge value written in fixed notation, the cell
    // is left empty rather than cut short.
    return ec == std::errc() ? std::string(sz, pEnd) : "";
}

const char* QcField(const CloneResult& clone)
{
    return clone.bPassed ? "pass" : "fail";
}

// Reasons or notes joined by "; ".
std::string JoinedField(const std::vector<std::string>& texts)
{
    std::string s;
    for (const std::string& text : texts) {
        if (!s.empty())
            s += "; ";
        s += Field(text);
    }
    return s;
}

// What trimming kept of a read with qualities; empty for a read without.
std::string KeptField(const CloneResult& clone, int nPosition)
{
    // A positive nKeptFrom is the sign that the read had qualities; both kept columns test it, so
    // they are empty or filled together.
    return clone.nKeptFrom > 0 ? std::to_string(nPosition) : "";
}

std::string PositionField(const CloneResult& clone, int nPosition)
{
    return clone.HasAlignment() ? std::to_string(nPosition) : "";
}

// Tabs go only between fields, with none after the last one.
void AppendRow(std::string& table, std::initializer_list<std::string_view> fields)
{
    bool bFirst = true;
    for (const std::string_view field : fields) {
        if (!bFirst)
            table += '\t';
        table += field;
        bFirst = false;
    }
    table += '\n';
}

} // namespace

std::string CallsTable(const BatchResult& result)
{
    std::string table;
    // Each row holds the clone's name and a few short fields.
    std::size_t nBytes = 64;
    for (const CloneResult& clone : result.clones)
        nBytes += clone.calls.size() * (clone.strName.size() + 32);
    ReserveLargeText(table, nBytes);
    AppendRow(table, {"clone", "cpg", "position", "status", "qc", "context"});
    for (const CloneResult& clone : result.clones) {
        const std::string strName = Field(clone.strName);
        for (const CpGCall& call : clone.calls)
            AppendRow(table, {strName, std::to_string(call.nSite), std::to_string(call.nPosition),
                              std::string_view(&call.cStatus, 1), QcField(clone), SiteContextName(call.context)});
    }
    return table;
}

std::string ClonesTable(const BatchResult& result)
{
    const bool bNome = result.parameters.context == ContextMode::NOMe;
    std::string table;
    AppendRow(table, {"clone", "file", "qc", "reason", "conversion", "identity", "strand", "from", "to", "M", "n",
                      "?", "duplicate_of", "kept_from", "kept_to", "mean_quality", "warning"});
    if (bNome) {
        // Drops the '\n' that AppendRow ended the header with, so the GCH columns continue the
        // same line.
        table.pop_back();
        table += "\tgch_M\tgch_n\tgch_?\n";
    }
    for (const CloneResult& clone : result.clones) {
        AppendRow(table, {Field(clone.strName), Field(clone.strFile), QcField(clone), JoinedField(clone.reasons),
                          PercentField(clone.Conversion()), PercentField(clone.Identity()),
                          StrandName(clone.strand), PositionField(clone, clone.nFrom),
                          PositionField(clone, clone.nTo), std::to_string(clone.Count('M')),
                          std::to_string(clone.Count('n')), std::to_string(clone.Count('?')),
                          Field(clone.strDuplicateOf), KeptField(clone, clone.nKeptFrom),
                          KeptField(clone, clone.nKeptTo), PercentField(clone.dMeanQuality), JoinedField(clone.notes)});
        if (bNome) {
            table.pop_back();
            // Count with true counts the GCH calls, which are appended the same way after the
            // row's '\n' is removed.
            table += "\t" + std::to_string(clone.Count('M', true)) + "\t" + std::to_string(clone.Count('n', true)) +
                     "\t" + std::to_string(clone.Count('?', true)) + "\n";
        }
    }
    return table;
}

std::string MatrixTable(const BatchResult& result)
{
    const std::size_t nCpGs = result.sites.size();
    std::string table = "clone";
    for (const Site& site : result.sites) {
        table += "\t" + std::to_string(site.nPosition);
        // A CpG site's header is its position alone; other contexts add a suffix, as in "134:GCH".
        if (site.context != SiteContext::CpG)
            table += std::string(":") + SiteContextName(site.context);
    }
    table += '\n';
    std::string cells;
    for (const CloneResult& clone : result.clones) {
        // Each row starts as '-' for every site. A call with nSite k fills cell k-1, and a call
        // whose nSite is outside 1..nCpGs is skipped.
        cells.assign(nCpGs, '-');
        for (const CpGCall& call : clone.calls)
            if (call.nSite >= 1 && static_cast<std::size_t>(call.nSite) <= nCpGs)
                cells[static_cast<std::size_t>(call.nSite - 1)] = call.cStatus;
        table += Field(clone.strName);
        for (const char cCell : cells) {
            table += '\t';
            table += cCell;
        }
        table += '\n';
    }
    return table;
}
