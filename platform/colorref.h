#pragma once
// The Windows colour value: red in the low byte, green in the second, blue in the third.

#include <cstdint>

using COLORREF = std::uint32_t;
