// CCharz as a value list: records of a label, the field separator, a decimal value and the
// record separator, addressed by their position in the text.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/charz.h"
#include "text/internal/charz_checks.h"

namespace {

// Separators are single bytes that match exactly, whatever m_bNoCase says, so the walks
// below compare bytes instead of going through the searches.

// The first position at or after nFrom holding ch; -1 when there is none.
int NextByte(const CCharz& z, int nFrom, char ch)
{
    for (int p = nFrom; p < z.m_len; ++p)
        if (z.m_str[p] == ch)
            return p;
    return -1;
}

// Where record i begins: the walk from position 0 stops where the separators passed number
// i (0 for record 0, right after the i-th separator otherwise) or at the end of the text.
// Fewer separators than i, or a negative i, which no count ever equals, give the end.
int RecordStart(const CCharz& z, int i)
{
    int p = 0;
    for (int nSeen = 0; nSeen != i && p < z.m_len; ++p)
        if (z.m_str[p] == z.m_chRecSep)
            ++nSeen;
    return p;
}

// The record in which position nPos lies; -1 for -1.
int RecordAt(const CCharz& z, int nPos)
{
    if (nPos < 0)
        return -1;
    int nRecord = 0;
    for (int p = 0; p < nPos; ++p)
        if (z.m_str[p] == z.m_chRecSep)
            ++nRecord;
    return nRecord;
}

// The text [nFrom, up to ch or the end).
std::string TextUpTo(const CCharz& z, int nFrom, char ch)
{
    const int nEnd = NextByte(z, nFrom, ch);
    return std::string(z.m_str + nFrom, static_cast<std::size_t>((nEnd < 0 ? z.m_len : nEnd) - nFrom));
}

std::string ValueText(long n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%ld", n);
    return text;
}

std::string RecordText(const CCharz& z, const char* label, int nLabel, long n)
{
    std::string record(label, static_cast<std::size_t>(nLabel));
    record += z.m_chFieldSep;
    record += ValueText(n);
    record += z.m_chRecSep;
    return record;
}

// atol, without its undefined behaviour for values that do not fit: they end at the
// nearest 32-bit limit.
int ValueOf(const std::string& text)
{
    const long n = std::strtol(text.c_str(), nullptr, 10);
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

} // namespace

bool CCharz::SetSeparators(char chRec, char chField)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    m_chRecSep = chRec;
    m_chFieldSep = chField;
    return true;
}

int CCharz::GetRecordCount() const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    int nCount = 0;
    for (int p = 0; p < m_len; ++p)
        if (m_str[p] == m_chRecSep)
            ++nCount;
    return nCount;
}

int CCharz::AddRecord(const char* clabel, long n)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    const std::string text = std::string(m_str, static_cast<std::size_t>(m_len)) +
                             RecordText(*this, clabel ? clabel : "", TextLength(clabel), n);
    return AssignBytes(text.data(), static_cast<int>(text.size()), kCondReallocAppend, CHARZ_HERE);
}

int CCharz::AddRecord(const CCharz& zlabel, long n)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // A label that lost its text to a failed allocation counts as empty.
    const std::string text = std::string(m_str, static_cast<std::size_t>(m_len)) +
                             RecordText(*this, zlabel.m_str ? zlabel.m_str : "", zlabel.m_str ? zlabel.m_len : 0, n);
    return AssignBytes(text.data(), static_cast<int>(text.size()), kCondReallocAppend, CHARZ_HERE);
}

int CCharz::InsertRecord(int i, const char* clabel, long n)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // A negative index is no failure: its walk ends at the end of the text, where the
    // record goes, and the index is returned as for any other.
    const int nCount = GetRecordCount();
    if (i > nCount)
        return -1;
    const int nStart = i == nCount ? m_len : RecordStart(*this, i);
    const std::string record = RecordText(*this, clabel ? clabel : "", TextLength(clabel), n);
    return Insert(record.c_str(), nStart) < 0 ? -1 : i;
}

int CCharz::InsertRecord(int i, const CCharz& zlabel, long n)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (!zlabel.m_str)
        return InsertRecord(i, "", n);
    const std::string label(zlabel.m_str, static_cast<std::size_t>(zlabel.m_len));
    return InsertRecord(i, label.c_str(), n);
}

int CCharz::GetRecordValue(int i) const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    if (i >= GetRecordCount())
        return 0;
    // The field separator may lie beyond the record's own end: a record without one
    // reads the value of the next. A negative index starts at the end of the text and
    // finds none.
    const int nField = NextByte(*this, RecordStart(*this, i), m_chFieldSep);
    if (nField < 0)
        return -1;
    return ValueOf(TextUpTo(*this, nField + 1, m_chRecSep));
}

CCharz CCharz::GetRecordLabel(int i) const
{
    if (IsBlocked()) {
        ShowStateMessage(CHARZ_HERE);
        return CCharz();
    }
    if (i >= GetRecordCount())
        return CCharz("0");
    const std::string label = TextUpTo(*this, RecordStart(*this, i), m_chFieldSep);
    return CCharz(label.data(), static_cast<int>(label.size()));
}

bool CCharz::SetRecordValue(int i, long n)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (i >= GetRecordCount())
        return false;
    const int nField = NextByte(*this, RecordStart(*this, i), m_chFieldSep);
    if (nField < 0)
        return false;
    // An empty old value is refused by the replacement's own check, with its message.
    const std::string value = TextUpTo(*this, nField + 1, m_chRecSep);
    const CCharz zvalue(value.data(), static_cast<int>(value.size()));
    return Replace(nField + 1, zvalue, ValueText(n).c_str()) >= 0;
}

namespace {

// The start of record i and its old label, for a label change; false when the record does
// not exist or has no field separator.
bool OldLabel(const CCharz& z, int i, int& nStart, CCharz& zold)
{
    if (i >= z.GetRecordCount())
        return false;
    nStart = RecordStart(z, i);
    if (NextByte(z, nStart, z.m_chFieldSep) < 0)
        return false;
    const std::string label = TextUpTo(z, nStart, z.m_chFieldSep);
    zold = CCharz(label.data(), static_cast<int>(label.size()));
    return true;
}

} // namespace

bool CCharz::SetRecordLabel(int i, const char* clabel)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    int nStart = 0;
    CCharz zold;
    // An empty old label is refused by the replacement's own check, with its message.
    return OldLabel(*this, i, nStart, zold) && Replace(nStart, zold, clabel) >= 0;
}

bool CCharz::SetRecordLabel(int i, const CCharz& zlabel)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    int nStart = 0;
    CCharz zold;
    return OldLabel(*this, i, nStart, zold) && Replace(nStart, zold, zlabel) >= 0;
}

int CCharz::FindRecord(const char* clabel)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return RecordAt(*this, Find(0, clabel));
}

int CCharz::FindRecord(const CCharz& zlabel)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return RecordAt(*this, Find(0, zlabel));
}

bool CCharz::DeleteRecord(int i)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (i >= GetRecordCount())
        return false;
    const int nStart = RecordStart(*this, i);
    const int nSep = NextByte(*this, nStart, m_chRecSep);
    if (nSep < 0)
        return false;
    const std::string text = std::string(m_str, static_cast<std::size_t>(nStart)) +
                             std::string(m_str + nSep + 1, static_cast<std::size_t>(m_len - nSep - 1));
    return AssignBytes(text.data(), static_cast<int>(text.size()), kCondReallocDelete, CHARZ_HERE) >= 0;
}
