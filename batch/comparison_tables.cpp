/*
 * Writes the comparison's site table and group-test table as tab-separated text. Both format their
 * numbers through TableNumber.
 */
#include "batch/comparison_tables.h"

#include <charconv>
#include <cmath>

std::string TableNumber(std::optional<double> d)
{
    if (!d)
        return "";
    // Infinities are written before to_chars, so an infinite odds ratio always reads "inf".
    if (std::isinf(*d))
        return *d > 0 ? "inf" : "-inf";
    // to_chars, unlike printf, writes a point whatever locale the calling program has set.
    char sz[40];
    const auto [pEnd, ec] = std::to_chars(sz, sz + sizeof sz, *d, std::chars_format::general, 10);
    // Ten significant digits. For example, 0.000123456789012 is written as 0.0001234567890, with
    // trailing zeros dropped.
    return ec == std::errc() ? std::string(sz, pEnd) : "";
}

std::string CompareTable(const BatchComparison& comparison)
{
    std::string table = "position\tm_a\tn_a\tm_b\tn_b\tpercent_a\tpercent_b\tp\tq";
    // The context column is added only in NOMe mode, and each row ends the same way.
    table += comparison.bNome ? "\tcontext\n" : "\n";
    for (const ComparedSite& site : comparison.sites) {
        table += std::to_string(site.nPosition) + "\t" + std::to_string(site.nMA) + "\t" + std::to_string(site.nNA) +
                 "\t" + std::to_string(site.nMB) + "\t" + std::to_string(site.nNB) + "\t" +
                 TableNumber(site.PercentA()) + "\t" + TableNumber(site.PercentB()) + "\t" + TableNumber(site.p) +
                 "\t" + TableNumber(site.q);
        table += comparison.bNome ? "\t" + site.strContext + "\n" : "\n";
    }
    return table;
}

std::string GroupsTable(const BatchComparison& comparison)
{
    std::string table = "test\tstatistic\tp\n";
    for (const GroupTest& test : comparison.tests)
        table += test.strTest + "\t" + TableNumber(test.statistic) + "\t" + TableNumber(test.p) + "\n";
    return table;
}
