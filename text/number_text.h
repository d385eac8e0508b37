#pragma once
// The texts numbers take inside CCharz (constructors, assignments, appends, insertion).

#include <string>

// Decimal text, "-" before negatives, "0" for zero (built digit by digit).
std::string IntText(int n);
std::string LongText(long n);          // "%ld"
std::string UnsignedLongText(unsigned long n); // "%lu"
std::string BoolText(bool b);          // "1" or "0"

// Exactly nDigits significant digits of |value|, rounded; *pnPoint receives the position
// of the decimal point relative to the first digit (1 for zero) and *pbNegative the sign.
// The C library's _ecvt, which this platform lacks.
std::string EcvtDigits(double value, int nDigits, int* pnPoint, bool* pbNegative);

// Floating-point text with nDigits significant digits, always with one leading blank:
// 3.5 with 10 digits gives " 3.500000000", 0.05 gives " 0.05000000000".
std::string FloatText(double value, int nDigits);
