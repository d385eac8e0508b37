// CCharz: differences and comparison between the date and time of the text and another
// moment (a time_t, or a text read the same way).

#include <cmath>
#include <cstdint>
#include <ctime>

#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

// -1 is the time_t of a moment that cannot be read (GetTime, mktime).
constexpr std::time_t kUnreadable = -1;

// Another text read as this object reads its own: with its case rule and its boxes. A
// CCharz argument is read through its text, so it may be this object itself.
CCharz ReaderFor(const char* psz, const CCharz& self)
{
    CCharz reader(psz);
    reader.m_bNoCase = self.m_bNoCase;
    reader.m_bMsgBox = self.m_bMsgBox;
    return reader;
}

double SecondsBetween(std::time_t tThis, std::time_t tOther)
{
    if (tThis == kUnreadable || tOther == kUnreadable)
        return -1.0;
    return std::difftime(tThis, tOther);
}

// The difference in whole units, rounded down; -1 when a moment cannot be read. A long
// holds any difference of two time_t values in minutes or larger units.
long WholeUnits(std::time_t tThis, std::time_t tOther, double dUnit)
{
    if (tThis == kUnreadable || tOther == kUnreadable)
        return -1;
    return static_cast<long>(std::floor(std::difftime(tThis, tOther) / dUnit));
}

// -1, 0 or 1 as tThis lies before, at or after tOther.
int Order(std::time_t tThis, std::time_t tOther)
{
    return tThis > tOther ? 1 : (tThis < tOther ? -1 : 0);
}

// Differences of years and months wrap in 32 bits rather than overflow.
int Wrapped(std::int64_t value)
{
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

} // namespace

// ---- seconds, minutes, hours, days ----------------------------------------------------------

double CCharz::DiffSeconds(std::time_t other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1.0);
    return SecondsBetween(GetTime(), other);
}

double CCharz::DiffSeconds(const char* other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1.0);
    return SecondsBetween(GetTime(), ReaderFor(other, *this).GetTime());
}

double CCharz::DiffSeconds(const CCharz& other)
{
    return DiffSeconds(other.m_str);
}

long CCharz::DiffMinutes(std::time_t other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return WholeUnits(GetTime(), other, 60.0);
}

long CCharz::DiffMinutes(const char* other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return WholeUnits(GetTime(), ReaderFor(other, *this).GetTime(), 60.0);
}

long CCharz::DiffMinutes(const CCharz& other)
{
    return DiffMinutes(other.m_str);
}

long CCharz::DiffHours(std::time_t other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return WholeUnits(GetTime(), other, 3600.0);
}

long CCharz::DiffHours(const char* other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return WholeUnits(GetTime(), ReaderFor(other, *this).GetTime(), 3600.0);
}

long CCharz::DiffHours(const CCharz& other)
{
    return DiffHours(other.m_str);
}

long CCharz::DiffDays(std::time_t other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return WholeUnits(GetTime(), other, 86400.0);
}

long CCharz::DiffDays(const char* other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return WholeUnits(GetTime(), ReaderFor(other, *this).GetTime(), 86400.0);
}

long CCharz::DiffDays(const CCharz& other)
{
    return DiffDays(other.m_str);
}

// ---- years and months: by the numbers in the texts, whatever they are ----------------------

int CCharz::DiffYears(const char* other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return Wrapped(std::int64_t{GetYear()} - ReaderFor(other, *this).GetYear());
}

int CCharz::DiffYears(const CCharz& other)
{
    return DiffYears(other.m_str);
}

int CCharz::DiffMonths(const char* other)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    CCharz reader = ReaderFor(other, *this);
    const std::int64_t nYears = std::int64_t{GetYear()} - reader.GetYear();
    const std::int64_t nMonths = std::int64_t{GetMonth()} - reader.GetMonth();
    return Wrapped(12 * nYears + nMonths);
}

int CCharz::DiffMonths(const CCharz& other)
{
    return DiffMonths(other.m_str);
}

// ---- comparison ------------------------------------------------------------------------------

int CCharz::CompareDate(std::time_t other)
{
    CHARZ_REFUSE_IF_BLOCKED(-2);
    const std::time_t tThis = GetTime();
    if (tThis == kUnreadable || other == kUnreadable)
        return 0;
    return Order(tThis, other);
}

int CCharz::CompareDate(const char* other)
{
    CHARZ_REFUSE_IF_BLOCKED(-2);
    const std::time_t tThis = GetTime();
    if (tThis == kUnreadable)
        return 0;
    const std::time_t tOther = ReaderFor(other, *this).GetTime();
    if (tOther == kUnreadable)
        return -1;
    return Order(tThis, tOther);
}

int CCharz::CompareDate(const CCharz& other)
{
    return CompareDate(other.m_str);
}
