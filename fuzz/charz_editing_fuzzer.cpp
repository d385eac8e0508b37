// The editing family of CCharz driven by a stream of operation codes over three texts:
// insertion, removal, replacement, cutting, appending, substrings, extraction by delimiters,
// character sets and searches, with positions at and beyond the edges (negative, -1, past
// the end, the int limits), with the text itself or a pointer into it as the argument, in
// both range modes and letter cases, and with allocations failing on the way. After every
// operation each text keeps CCharz's promises; insertion, deletion, truncation and keeping a
// range are compared with the same edit on a std::string. Numbers, dates, paths and tables
// are read out of the texts and changed in place on the way.

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"

namespace {

constexpr int kSlots = 3;
// Texts are cut back to this after each operation: self-insertion doubles them.
constexpr int kMaxLength = 4096;

std::string Text(const CCharz& z)
{
    return std::string(z.m_str, static_cast<std::size_t>(z.m_len));
}

// The range [nStart, nEnd) of a text of nLength after the clamping rules of CCharz.
void Clamp(int nLength, bool bSortRange, int& nStart, int& nEnd)
{
    nStart = std::clamp(nStart, 0, nLength);
    if (nEnd == -1 || nEnd > nLength)
        nEnd = nLength;
    else if (nEnd < 0)
        nEnd = 0;
    if (nEnd < nStart) {
        if (bSortRange)
            std::swap(nStart, nEnd);
        else
            nEnd = nStart;
    }
}

int InsertPosition(int nLength, int nPos)
{
    return nPos == -1 ? nLength : std::clamp(nPos, 0, nLength);
}

// Runs the modelled edits and compares; false when the operation code is not one of them.
bool ModelledEdit(std::uint8_t op, ByteReader& in, CCharz& z, bool bCompare)
{
    const std::string before = bCompare ? Text(z) : std::string();
    std::string expected = before;
    int nResult = 0;
    int nExpected = 0;
    switch (op) {
    case 0: {
        const std::string s = in.CText();
        const int nPos = in.Position();
        nResult = z.Insert(s.c_str(), nPos);
        expected.insert(static_cast<std::size_t>(InsertPosition(static_cast<int>(before.size()), nPos)), s);
        nExpected = static_cast<int>(s.size());
        break;
    }
    case 1: {
        const char ch = static_cast<char>(in.Byte());
        const int nPos = in.Position();
        nResult = z.InsertChar(ch, nPos);
        expected.insert(static_cast<std::size_t>(InsertPosition(static_cast<int>(before.size()), nPos)), 1, ch);
        nExpected = 1;
        break;
    }
    case 2: {
        // A pointer into the text itself, anywhere up to its terminating NUL.
        const int nFrom = std::clamp(in.Position(), 0, std::max(z.m_len, 0));
        const int nPos = in.Position();
        if (!z.m_str)
            return true;
        const std::string s = bCompare ? std::string(before.c_str() + nFrom) : std::string();
        nResult = z.Insert(z.m_str + nFrom, nPos);
        expected.insert(static_cast<std::size_t>(InsertPosition(static_cast<int>(before.size()), nPos)), s);
        nExpected = static_cast<int>(s.size());
        break;
    }
    case 3: {
        int nStart = in.Position();
        int nEnd = in.Position();
        nResult = z.Delete(nStart, nEnd);
        Clamp(static_cast<int>(before.size()), z.m_bSortRange, nStart, nEnd);
        expected.erase(static_cast<std::size_t>(nStart), static_cast<std::size_t>(nEnd - nStart));
        nExpected = nEnd - nStart;
        break;
    }
    case 4: {
        const int n = in.Position();
        nResult = z.Truncate(n);
        if (n < static_cast<int>(before.size()))
            expected.resize(static_cast<std::size_t>(std::max(n, 0)));
        nExpected = static_cast<int>(expected.size());
        break;
    }
    case 5: {
        int nStart = in.Position();
        int nEnd = in.Position();
        nResult = z.KeepRange(nStart, nEnd);
        Clamp(static_cast<int>(before.size()), z.m_bSortRange, nStart, nEnd);
        expected = before.substr(static_cast<std::size_t>(nStart), static_cast<std::size_t>(nEnd - nStart));
        nExpected = static_cast<int>(expected.size());
        break;
    }
    default:
        return false;
    }
    if (bCompare) {
        FUZZ_CHECK(!z.m_bError);
        FUZZ_CHECK(Text(z) == expected);
        FUZZ_CHECK(nResult == nExpected);
    }
    return true;
}

// The other editing operations: they must keep the promises, whatever they return.
void Edit(std::uint8_t op, ByteReader& in, CCharz& z, CCharz& other)
{
    // A pointer into either text, as the operations taking a C string may be handed.
    const auto inside = [&in](const CCharz& t) -> const char* {
        if (!t.m_str)
            return nullptr;
        return t.m_str + std::clamp(in.Position(), 0, t.m_len);
    };
    switch (op) {
    case 10: z.ReplaceRange(in.Position(), in.Position(), in.CText().c_str()); break;
    case 11: z.ReplaceRange(in.Position(), in.Position(), in.Flag() ? z : other); break;
    case 12: { const int n = in.Position(); z.ReplaceRange(n, in.Position(), inside(z)); break; }
    case 13: { const std::string f = in.CText(4); z.Replace(in.Position(), f.c_str(), in.CText().c_str()); break; }
    case 14: z.Replace(in.Position(), in.Flag() ? z : other, in.Flag() ? z : other); break;
    case 15: { const int n = in.Position(); z.Replace(n, inside(z), inside(other)); break; }
    case 16: { const std::string f = in.CText(3); z.Replace(in.Position(), f.c_str(), other); break; }
    case 17: { const char a = static_cast<char>(in.Byte()); z.ReplaceChar(a, static_cast<char>(in.Byte())); break; }
    case 18: { const std::string f = in.CText(3); z.ReplaceAll(f.c_str(), in.CText(6).c_str()); break; }
    // Every occurrence replaced by a whole text: each replacement moves the rest of the text,
    // so a few thousand occurrences of a letter replaced by a few thousand letters only
    // measure memmove. Kept to a megabyte of result.
    case 19:
        if (static_cast<long long>(z.m_len) * std::max(z.m_len, other.m_len) <= (1 << 20))
            z.ReplaceAll(in.Flag() ? z : other, in.Flag() ? z : other);
        break;
    case 20:
        if (static_cast<long long>(z.m_len) * z.m_len <= (1 << 20))
            z.ReplaceAll(inside(z), inside(z));
        break;
    case 21: z.Remove(static_cast<char>(in.Byte())); break;
    case 22: z.Remove(in.CText(4).c_str()); break;
    case 23: z.Remove(in.Flag() ? z : other); break;
    case 24: z.Remove(inside(z)); break;
    case 25: { const int s = in.Position(); const int e = in.Position(); z.KeepChars(s, e, in.CText(6).c_str()); break; }
    case 26: { const int s = in.Position(); const int e = in.Position(); z.RemoveChars(s, e, inside(z)); break; }
    case 27: { const int s = in.Position(); const int e = in.Position(); z.SetKeepChars(in.Flag() ? z : other, s, e, in.Flag() ? z : other); break; }
    case 28: { const int s = in.Position(); const int e = in.Position(); z.SetRemoveChars(inside(z), s, e, inside(other)); break; }
    case 29: z.TrimLeft(); z.TrimRightTabs(); break;
    case 30: z.TrimRight(); z.TrimLeftTabs(); break;
    case 31: { const int s = in.Position(); z.KeepUpTo(s, static_cast<char>(in.Byte())); break; }
    case 32: { const int s = in.Position(); z.KeepUpTo(s, in.Flag() ? z : other); break; }
    case 33: { const int s = in.Position(); z.KeepUpTo(s, inside(z)); break; }
    case 34: { const int s = in.Position(); z.SetUpTo(in.Flag() ? z : other, s, static_cast<char>(in.Byte())); break; }
    case 35: { const int s = in.Position(); z.SetUpTo(inside(z), s, inside(other)); break; }
    case 36: { const int s = in.Position(); z.SetUpToLast(in.Flag() ? z : other, s, static_cast<char>(in.Byte())); break; }
    case 37: { const int s = in.Position(); z.SetFrom(in.Flag() ? z : other, s, in.Flag() ? z : other); break; }
    case 38: { const int s = in.Position(); z.SetFrom(inside(z), s, in.CText(3).c_str()); break; }
    case 39: { const int s = in.Position(); z.SetFromLast(in.Flag() ? z : other, s, in.Flag() ? z : other); break; }
    case 40: { const int s = in.Position(); z.SetFromLast(inside(other), s, z); break; }
    case 41: { const int s = in.Position(); const int e = in.Position(); z.SetFromIn(in.Flag() ? z : other, s, e, in.Flag() ? z : other); break; }
    case 42: { const int s = in.Position(); const int e = in.Position(); z.SetFromLastIn(inside(z), s, e, static_cast<char>(in.Byte())); break; }
    case 43: { const int s = in.Position(); const int c = in.Position(); z.SetFromCount(in.Flag() ? z : other, s, c, in.CText(3).c_str()); break; }
    case 44: { const int s = in.Position(); const int c = in.Position(); z.SetFromLastCount(in.Flag() ? z : other, s, c, in.Flag() ? z : other); break; }
    case 45: { const int s = in.Position(); const std::string a = in.CText(3); z.SetBetween(in.Flag() ? z : other, s, a.c_str(), in.CText(3).c_str()); break; }
    case 46: { const int s = in.Position(); z.SetBetween(in.Flag() ? z : other, s, in.Flag() ? z : other, in.Flag() ? z : other); break; }
    case 47: { const int s = in.Position(); const std::string a = in.CText(3); z.SetBetweenLast(inside(z), s, a.c_str(), in.CText(3).c_str()); break; }
    case 48: { const int s = in.Position(); const char a = static_cast<char>(in.Byte()); z.SetBetween(inside(z), s, a, static_cast<char>(in.Byte())); break; }
    case 49: { const int s = in.Position(); const char a = static_cast<char>(in.Byte()); z.SetBetween(in.Flag() ? z : other, s, a, static_cast<char>(in.Byte())); break; }
    case 50: { const int s = in.Position(); z.SetMid(in.Flag() ? z : other, s, in.Position()); break; }
    case 51: { const int s = in.Position(); z.SetMid(inside(z), s, in.Position()); break; }
    case 52: z.SetLeft(in.Flag() ? z : other, in.Position()); break;
    case 53: z.SetRight(inside(z), in.Position()); break;
    case 54: { const int s = in.Position(); z.SetMidCount(in.Flag() ? z : other, s, in.Position()); break; }
    case 55: z.Set(in.Flag() ? z : other); break;
    case 56: z = in.Flag() ? z : other; break;
    case 57: z = inside(z); break;
    case 58: z += in.Flag() ? z : other; break;
    case 59: z.Append(inside(z)); break;
    case 60: z += static_cast<char>(in.Byte()); break;
    case 61: z -= in.Position(); break;
    case 62: z *= in.Byte() % 5; break; // small counts: a large one only measures memory
    case 63: z &= in.Flag() ? z : other; break;
    case 64: z -= inside(z); break;
    case 65: z.ShortenBy(in.Position()); break;
    case 66: z.KeepFrom(in.Position()); break;
    case 67: { const int s = in.Position(); z.KeepMidCount(s, in.Position()); break; }
    case 68: { const int s = in.Position(); z.MakeUpper(s, in.Position()); break; }
    case 69: { const int s = in.Position(); z.MakeLower(s, in.Position()); break; }
    case 70: z.MakeReverse(); break;
    case 71: { const int s = in.Position(); z.KeepChars(s, inside(z)); break; }
    case 72: { const int s = in.Position(); z.RemoveChars(s, in.Flag() ? z : other); break; }
    case 73: { int nEnd = 0; z.GetInt(in.Position(), nEnd); break; }
    case 74: z.SetNoCase(in.Flag()); break;
    case 75: z.m_bSortRange = in.Flag(); break;
    case 76: z.Empty(); break;
    case 77: {
        // The raw buffer: handed out (the text refuses every edit meanwhile), then given back.
        char* buffer = z.GetBuffer(in.Byte() % 32);
        if (buffer && z.m_len > 0)
            buffer[0] = static_cast<char>(in.Byte());
        z.Insert("x", 0);
        if (in.Flag())
            z.ReleaseBuffer();
        else
            z.ReleaseBufferClean();
        break;
    }
    case 78: { const CCharz part = z(in.Byte() + in.Byte() / 100.0); CheckCharz(part); break; }
    case 79: z.Compare(in.Flag() ? z : other); break;
    // The searches, each of which records itself, and the repetition of the last one.
    case 80: z.Find(in.Position(), static_cast<char>(in.Byte())); break;
    case 81: z.FindOneOf(in.Position(), in.Flag() ? z : other); break;
    case 82: z.FindNoneOf(in.Position(), inside(z)); break;
    case 83: z.Find(in.Position(), in.Flag() ? z : other); break;
    case 84: z.FindEnd(in.Position(), inside(other)); break;
    case 85: { const int s = in.Position(); z.FindPattern(s, in.CText(6).c_str(), in.Flag()); break; }
    case 86: { const int s = in.Position(); z.ReverseFindPattern(s, in.Flag() ? z : other, in.Flag()); break; }
    case 87: z.ReverseFind(in.Position(), static_cast<char>(in.Byte())); break;
    case 88: z.ReverseFindOneOf(in.Position(), inside(z)); break;
    case 89: z.ReverseFindNoneOf(in.Position(), in.Flag() ? z : other); break;
    case 90: z.ReverseFind(in.Position(), in.Flag() ? z : other); break;
    case 91: z.ReverseFindEnd(in.Position(), inside(z)); break;
    case 92: { const std::string f = in.CText(6); z.FindWildcard(f.c_str(), in.Flag()); break; }
    case 93: z.ContainsWildcard(in.Flag() ? z : other, in.Flag()); break;
    case 94: z.FindBack(in.Position(), static_cast<char>(in.Byte())); break;
    case 95: z.FindBackOneOf(in.Position(), inside(z)); break;
    case 96: z.FindBackNoneOf(in.Position(), in.Flag() ? z : other); break;
    case 97: z.FindBack(in.Position(), inside(other)); break;
    case 98: z.FindBackEnd(in.Position(), in.Flag() ? z : other); break;
    case 99: z.FindNext(); break;
    case 100: z.Count(static_cast<char>(in.Byte())); break;
    case 101: { const int s = in.Position(); z.ReplaceRange(s, in.Position(), inside(other)); break; }
    case 102: z.Insert(in.Flag() ? z : other, in.Position()); break;
    // Reading numbers, dates, paths and tables out of the text, and changing them in place.
    case 103: z.GetLong(in.Position()); z.GetDouble(in.Position()); break;
    case 104: z.GetDay(); z.GetMonth(); z.GetYear(); z.GetMonthName(in.Flag()); break;
    case 105: z.GetHour(); z.GetMinute(); z.GetSecond(); z.GetWeekdayName(in.Flag()); z.GetDayOfYear(); break;
    case 106: z.GetTime(); break;
    case 107: z.SetDay(in.Position()); break;
    case 108: z.SetMonth(in.Position()); break;
    case 109: z.SetYear(in.Position()); z.SetHour(in.Position()); break;
    case 110: z.SetMinute(in.Position()); z.SetSecond(in.Position()); break;
    case 111: z.ShortenPath(in.Position()); break;
    case 112: z.SetShortenedPath(other, in.Position()); break;
    case 113: z.ReduceToFolder(); break;
    case 114: z.StripFolder(); z.StripToExtension(); break;
    case 115: z.SetTable(in.Flag() ? z : other); break;
    case 116: {
        // A cell is found by walking its rows and columns: a row number in the millions only
        // measures the walk.
        const int nRow = in.Byte() % 16 - 2;
        CheckCharz(z.GetCell(nRow, in.Byte() % 16 - 2));
        break;
    }
    case 117: z.FindCell(in.Flag() ? z : other); z.CountTabs(in.Position()); break;
    case 118: z.SetHex(static_cast<int>(in.Number()), in.Flag(), in.Flag()); break;
    case 119: z.SetRoman(static_cast<int>(in.Byte()) * 17 - 100); break;
    case 120: z.SetFourCC(static_cast<int>(in.Number())); z.GetFourCC(); break;
    case 121: z.DiffDays(in.Flag() ? z : other); z.DiffMonths(in.Flag() ? z : other); break;
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    CCharz texts[kSlots];
    for (CCharz& text : texts)
        text = in.CText(16).c_str();
    int nOperations = 0;
    while (!in.AtEnd() && nOperations++ < 64) {
        const std::uint8_t select = in.Byte();
        CCharz& z = texts[select % kSlots];
        CCharz& other = texts[(select / kSlots) % kSlots];
        // The top bit: the operation runs with allocations failing after a few.
        const bool bFailing = (select & 0x80) != 0;
        const int nAllowed = bFailing ? in.Byte() % 4 : -1;
        const std::uint8_t op = in.Byte() % 122;
        {
            AllocationFailureScope failing(nAllowed);
            const bool bCompare = !bFailing && !z.m_bError && !z.m_bLocked;
            if (!ModelledEdit(op, in, z, bCompare))
                Edit(op, in, z, other);
        }
        for (CCharz& text : texts) {
            CheckCharz(text);
            if (!text.m_bError && text.m_len > kMaxLength)
                text.Truncate(kMaxLength);
        }
    }
    return 0;
}
