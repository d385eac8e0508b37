#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Beyond this the digits carry no information a double holds; it bounds the buffers.
constexpr int kMaxDigits = 512;

} // namespace

std::string IntText(int n)
{
    std::string text;
    if (n == 0) {
        text = "0";
        return text;
    }
    // The magnitude as unsigned, so that the most negative value has one too.
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    while (magnitude > 0) {
        text += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (n < 0)
        text += '-';
    std::reverse(text.begin(), text.end());
    return text;
}

std::string LongText(long n)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld", n);
    return buffer;
}

std::string UnsignedLongText(unsigned long n)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lu", n);
    return buffer;
}

std::string BoolText(bool b)
{
    return b ? "1" : "0";
}

std::string EcvtDigits(double value, int nDigits, int* pnPoint, bool* pbNegative)
{
    nDigits = std::clamp(nDigits, 1, kMaxDigits);
    *pbNegative = std::signbit(value) && value != 0.0;
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude)) {
        *pnPoint = 1;
        return std::isnan(magnitude) ? "nan" : "inf";
    }
    // "%.*e" rounds to nDigits significant digits and tells the exponent.
    std::vector<char> buffer(static_cast<std::size_t>(nDigits) + 16);
    std::snprintf(buffer.data(), buffer.size(), "%.*e", nDigits - 1, magnitude);
    std::string digits;
    digits.reserve(static_cast<std::size_t>(nDigits));
    const char* p = buffer.data();
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    *pnPoint = magnitude == 0.0 ? 1 : exponent + 1;
    return digits;
}

std::string FloatText(double value, int nDigits)
{
    int nPoint = 0;
    bool bNegative = false;
    const std::string digits = EcvtDigits(value, nDigits, &nPoint, &bNegative);
    const int nCount = static_cast<int>(digits.size());
    std::string text = " ";
    if (nPoint > nCount) {
        // Point behind the last digit that was kept: the digits, then the zeros up to it.
        text += digits;
        text.append(static_cast<std::size_t>(nPoint - nCount), '0');
    } else if (nPoint == nCount) {
        text += digits;
        text += '.';
    } else if (nPoint >= 1) {
        text += digits.substr(0, static_cast<std::size_t>(nPoint));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(nPoint));
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-nPoint), '0');
        text += digits;
    }
    if (bNegative)
        text.insert(1, "-");
    return text;
}
