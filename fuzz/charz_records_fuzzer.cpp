// The value list records of CCharz (the family RIROZODE.INI is read and written with),
// driven by a stream of operation codes: records added, inserted, read, changed, found and
// deleted, separators changed, raw bytes written between them, the label being the list
// itself, and allocations failing on the way. After every operation the text keeps CCharz's
// promises; a record added, inserted or changed reads back as written wherever its label and
// value cannot be taken for separators, and a deleted record is one record fewer.

#include <cctype>
#include <climits>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"

namespace {

constexpr int kMaxLength = 4096;

// The value GetRecordValue gives for n: the int limits for what does not fit.
int ReadBack(long n)
{
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

// A separator that the value's own text or strtol's reading of it could take for part of it.
bool InterferesWithValue(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c)) ||
           c == '-' || c == '+' || c == '\0';
}

// Whether a record written with label must read back as written: neither the label nor
// the value can be mistaken for separators, and nothing failed before.
bool Readable(const CCharz& list, const std::string& label)
{
    const char rec = list.m_chRecSep;
    const char field = list.m_chFieldSep;
    if (list.m_bError || list.m_bLocked || rec == field || InterferesWithValue(rec) || InterferesWithValue(field))
        return false;
    return label.find(rec) == std::string::npos && label.find(field) == std::string::npos;
}

// ... and the list ends where a new record begins: empty, or after a record separator.
bool EndsWithRecord(const CCharz& list)
{
    return list.m_len == 0 || list.m_str[list.m_len - 1] == list.m_chRecSep;
}

void CheckRecord(const CCharz& list, int i, const std::string& label, long n)
{
    FUZZ_CHECK(list.GetRecordValue(i) == ReadBack(n));
    const CCharz read = list.GetRecordLabel(i);
    FUZZ_CHECK(read.m_str && std::string(read.m_str, read.m_len) == label);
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
    CCharz list;
    list.SetSeparators('}', '{');
    int nOperations = 0;
    while (!in.AtEnd() && nOperations++ < 64) {
        const std::uint8_t op = in.Byte();
        // The top bit: this operation runs with the allocations failing after a few.
        const int nAllowed = (op & 0x80) ? in.Byte() % 4 : -1;
        AllocationFailureScope failing(nAllowed);
        switch (op & 0x7F) {
        case 0: {
            const char rec = static_cast<char>(in.Byte());
            list.SetSeparators(rec, static_cast<char>(in.Byte()));
            break;
        }
        case 1: {
            const std::string label = in.CText();
            const long n = in.Number();
            const bool bReadsBack = nAllowed < 0 && Readable(list, label) && EndsWithRecord(list);
            const int nLength = list.AddRecord(label.c_str(), n);
            if (bReadsBack) {
                FUZZ_CHECK(nLength == list.m_len);
                CheckRecord(list, list.GetRecordCount() - 1, label, n);
            }
            break;
        }
        case 2: {
            const CCharz label(in.CText().c_str());
            list.AddRecord(label, in.Number());
            break;
        }
        case 3: {
            const int i = in.Position();
            const std::string label = in.CText();
            const long n = in.Number();
            const int nCount = list.GetRecordCount();
            const bool bReadsBack = nAllowed < 0 && Readable(list, label) && i >= 0 &&
                                    (i < nCount || (i == nCount && EndsWithRecord(list)));
            const int nResult = list.InsertRecord(i, label.c_str(), n);
            FUZZ_CHECK(nResult == -1 || nResult == i);
            if (bReadsBack) {
                FUZZ_CHECK(nResult == i);
                FUZZ_CHECK(list.GetRecordCount() == nCount + 1);
                CheckRecord(list, i, label, n);
            }
            break;
        }
        case 4: {
            const int i = in.Position();
            list.InsertRecord(i, list, in.Number());
            break;
        }
        case 5:
            list.GetRecordValue(in.Position());
            break;
        case 6:
            CheckCharz(list.GetRecordLabel(in.Position()));
            break;
        case 7: {
            const int i = in.Position();
            const long n = in.Number();
            const bool bReadable = nAllowed < 0 && Readable(list, "");
            if (list.SetRecordValue(i, n) && bReadable)
                FUZZ_CHECK(list.GetRecordValue(i) == ReadBack(n));
            break;
        }
        case 8: {
            const int i = in.Position();
            const std::string label = in.CText();
            // A record without its own field separator has a label that runs into the next
            // record: replacing it joins the two. Only a record of its own reads back.
            const CCharz old = list.GetRecordLabel(i);
            const bool bReadable = nAllowed < 0 && Readable(list, label) && old.m_str &&
                                   old.Find(0, list.m_chRecSep) == -1;
            if (list.SetRecordLabel(i, label.c_str()) && bReadable) {
                const CCharz read = list.GetRecordLabel(i);
                FUZZ_CHECK(read.m_str && std::string(read.m_str, read.m_len) == label);
            }
            break;
        }
        case 9:
            list.SetRecordLabel(in.Position(), list);
            break;
        case 10:
            list.FindRecord(in.CText().c_str());
            break;
        case 11:
            list.FindRecord(list);
            break;
        case 12: {
            const int nCount = list.GetRecordCount();
            if (list.DeleteRecord(in.Position()))
                FUZZ_CHECK(list.GetRecordCount() == nCount - 1);
            break;
        }
        case 13:
            FUZZ_CHECK(list.GetRecordCount() >= -1);
            break;
        case 14: {
            // Bytes that need not be records at all, as a file may hold them.
            const std::string raw = in.CText();
            list.Insert(raw.c_str(), in.Position());
            break;
        }
        case 17: {
            const char ch = static_cast<char>(in.Byte());
            list.InsertChar(ch, in.Position());
            break;
        }
        case 15:
            list.SetNoCase(in.Flag());
            break;
        case 16:
            list.Empty();
            break;
        default:
            break;
        }
        CheckCharz(list);
        // The list as its own label doubles it: kept to the size of a settings file.
        if (!list.m_bError && list.m_len > kMaxLength)
            list.Truncate(kMaxLength);
    }
    return 0;
}
