#pragma once
// The plain figures of a sample: its mean, standard deviation and standard error.

#include <cstddef>
#include <optional>
#include <vector>

struct SampleDescription {
    std::size_t nValues = 0;
    std::optional<double> mean;               // from one value on
    std::optional<double> standardDeviation;  // with n - 1, from two values on
    std::optional<double> standardError;      // the standard deviation over the root of n
};

SampleDescription DescribeSample(const std::vector<double>& values);
