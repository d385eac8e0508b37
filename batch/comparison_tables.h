#pragma once
// The tables of a comparison of two batches: UTF-8, tab-separated, a header line, '\n' after
// every line; numbers with a point and ten significant digits, so that a script reads p and q
// to a relative 1e-9.

#include <optional>
#include <string>

#include "batch/batch_comparison.h"

// compare.tsv: one row per site, columns position, m_a, n_a, m_b, n_b, percent_a, percent_b,
// p, q (and context in NOMe mode); a percentage empty where its group has no call, p and q
// empty where the site was not tested (no call in one of the groups).
std::string CompareTable(const BatchComparison& comparison);

// groups.tsv: columns test, statistic, p; one row per GroupTest. The statistic of a Fisher row
// is the sample odds ratio (M_A n_B) / (n_A M_B), the odds of M in A over those in B ("inf"
// where only the denominator is 0, empty where both products are), of a Mann-Whitney row U
// of group A; p empty when not testable.
std::string GroupsTable(const BatchComparison& comparison);

// A number as the tables write it ("%.10g" whatever the locale); "" for nullopt.
std::string TableNumber(std::optional<double> d);
