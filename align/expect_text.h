#pragma once
// Expect values as blastn writes them in its tables, read and written.

#include <optional>
#include <string>
#include <string_view>

// dExpect as blastn writes it in its tables: "0.0" below 1e-180, "3e-120", "2e-07", "0.004",
// "0.34", "1.2", "10".
std::string BlastExpectText(double dExpect);

// The number of an Expect text as blastn writes it; none when the text is no number.
std::optional<double> ReadExpectText(std::string_view text);
