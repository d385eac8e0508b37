#pragma once
// The false discovery rate of many tests, after Benjamini and Hochberg.

#include <vector>

// The q value of each p value (in the same order): the least n·p(j)/j over the p values no
// smaller than it, at most 1; as R's p.adjust(p, method = "BH"). The p values lie in [0, 1].
std::vector<double> BenjaminiHochbergQ(const std::vector<double>& pValues);
