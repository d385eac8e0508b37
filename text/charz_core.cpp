// CCharz: construction, assignment, access, the raw buffer and the error state.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/allocation.h"
#include "platform/message_box.h"
#include "text/charz.h"
#include "text/internal/charz_checks.h"
#include "text/number_text.h"

// ---- messages and error state ------------------------------------------------------------

void CCharz::ShowStateMessage(const char* file, int line) const
{
    // Both message functions stay silent unless m_bMsgBox is set, which InitMembers does.
    if (!m_bMsgBox)
        return;
    char text[512];
    std::snprintf(text, sizeof text, "Fehler : %s\r\n%d", file, line);
    AfxMessageBox(text, MB_ICONWARNING);
}

void CCharz::ShowArgumentMessage(const char* condition, const char* file, int line) const
{
    if (!m_bMsgBox)
        return;
    std::string text = "Argument : ";
    text += condition;
    text += "\r\nist falsch !\r\n";
    text += file;
    text += "\r\n";
    text += std::to_string(line);
    AfxMessageBox(text.c_str(), MB_ICONWARNING);
}

// Afterwards m_str is null, m_len 0 and m_bError set; the copy constructor, the copy assignment
// and the CCharz-source helpers read such an object as the empty text.
void CCharz::FailAllocation(const char* condition, const char* file, int line)
{
    // The old text is lost either way; free it rather than leak it.
    NoteEdit();
    CorvinaFree(m_str);
    m_str = nullptr;
    m_len = 0;
    m_bError = true;
    ShowArgumentMessage(condition, file, line);
}

// ---- helpers ---------------------------------------------------------------------------------

void CCharz::InitMembers()
{
    // Every field gets a defined value before ConstructFrom allocates; m_str is left null here, so
    // a failed allocation there leaves a null text with length 0.
    m_bError = false;
    m_bLocked = false;
    m_bSortRange = false;
    m_bNoCase = false;
    m_nDigits = 10;
    m_len = 0;
    m_nLastFind = 0;
    m_nLastStart = 0;
    m_chLastFind = 0;
    m_pszLastFind = nullptr;
    m_bLastFlag = false;
    m_nLastPos = -1;
    // The HTML operations set these when they begin a page; start them defined anyway.
    m_bFontColor = false;
    m_nFontColor = 0;
    m_bFontFace = false;
    std::memset(m_szFontFace, 0, sizeof m_szFontFace);
    m_bFontSize = false;
    m_nFontSize = 0;
    m_nStyles = 0;
    m_bPre = false;
    m_bOrderedList = false;
    m_bBulletList = false;
    m_nTableCount = 0;
    m_bMsgBox = true;
    m_chRecSep = '\n';
    m_chFieldSep = '\r';
    m_str = nullptr;
}

void CCharz::ConstructFrom(const char* src, int n)
{
    InitMembers();
    // A negative count becomes 0, and the calloc of n + 1 zeroed bytes supplies the terminator, so
    // even the empty text owns a block.
    if (n < 0)
        n = 0;
    m_str = static_cast<char*>(CorvinaCalloc(static_cast<std::size_t>(n) + 1, 1));
    if (!m_str) {
        m_bError = true; // constructors only set the flag
        return;
    }
    // With n 0 src is never read, which CCharz(char) relies on when given a NUL.
    if (n > 0)
        std::memcpy(m_str, src, static_cast<std::size_t>(n));
    m_len = n;
}

int CCharz::ClampPosition(int nPos) const
{
    // The upper bound is m_len itself, the index of the terminator: for length 4, 9 gives 4 and -3
    // gives 0.
    return std::clamp(nPos, 0, m_len);
}

void CCharz::ClampRange(int nLength, int& nStart, int& nEnd) const
{
    nStart = std::clamp(nStart, 0, nLength);
    // For nLength 10: (2, -1) becomes [2, 10); (12, 5) clamps nStart to 10, then becomes [5, 10)
    // when m_bSortRange is set and [10, 10) otherwise; an nEnd of -2 becomes 0.
    if (nEnd == -1 || nEnd > nLength)
        nEnd = nLength;
    else if (nEnd < 0)
        nEnd = 0;
    if (nEnd < nStart) {
        if (m_bSortRange)
            std::swap(nStart, nEnd);
        else
            nEnd = nStart; // a reversed range selects nothing
    }
}

int CCharz::AssignBytes(const char* src, int n, const char* condition, const char* file, int line)
{
    // The new block is filled before the old one is freed, so src may point into the text.
    char* block = static_cast<char*>(CorvinaCalloc(static_cast<std::size_t>(n) + 1, 1));
    // On failure FailAllocation drops the old text too, so the result is either n with the new
    // text or -1 with no text.
    if (!block) {
        FailAllocation(condition, file, line);
        return -1;
    }
    if (n > 0)
        std::memcpy(block, src, static_cast<std::size_t>(n));
    NoteEdit();
    CorvinaFree(m_str);
    m_str = block;
    m_len = n;
    return m_len;
}

// ---- construction --------------------------------------------------------------------------

CCharz::CCharz()
{
    ConstructFrom("", 0);
}

CCharz::CCharz(const char* psz)
{
    ConstructFrom(psz, TextLength(psz));
}

CCharz::CCharz(const char* psz, int nCount)
{
    // Never read past the source's own end, whatever nCount claims.
    int n = 0;
    if (psz && nCount > 0)
        n = static_cast<int>(strnlen(psz, static_cast<std::size_t>(nCount)));
    ConstructFrom(psz, n);
}

CCharz::CCharz(const CCharz& src)
{
    // Only the text is copied: the case rule, digit count, flags and separators come from
    // InitMembers, and a source without text copies as empty.
    const char* text = src.m_str ? src.m_str : "";
    ConstructFrom(text, src.m_str ? src.m_len : 0);
}

CCharz::CCharz(const CString& str)
{
    ConstructFrom(str.GetString(), str.GetLength());
}

CCharz::CCharz(char ch)
{
    ConstructFrom(&ch, ch ? 1 : 0);
}

CCharz::CCharz(int n)
{
    const std::string text = IntText(n);
    ConstructFrom(text.data(), static_cast<int>(text.size()));
}

CCharz::CCharz(long n)
{
    const std::string text = LongText(n);
    ConstructFrom(text.data(), static_cast<int>(text.size()));
}

CCharz::CCharz(unsigned long n)
{
    const std::string text = UnsignedLongText(n);
    ConstructFrom(text.data(), static_cast<int>(text.size()));
}

CCharz::CCharz(double d)
{
    const std::string text = FloatText(d, 10);
    ConstructFrom(text.data(), static_cast<int>(text.size()));
}

CCharz::CCharz(double d, int nDigits)
{
    const std::string text = FloatText(d, nDigits);
    ConstructFrom(text.data(), static_cast<int>(text.size()));
    // The digit count is taken as given, without the minimum of 2 that SetDigits applies.
    m_nDigits = nDigits;
}

CCharz::CCharz(float f)
{
    const std::string text = FloatText(f, 10);
    ConstructFrom(text.data(), static_cast<int>(text.size()));
}

CCharz::CCharz(float f, int nDigits)
{
    const std::string text = FloatText(f, nDigits);
    ConstructFrom(text.data(), static_cast<int>(text.size()));
    m_nDigits = nDigits;
}

CCharz::CCharz(bool b)
{
    ConstructFrom(b ? "1" : "0", 1);
}

CCharz::~CCharz()
{
    CorvinaFree(m_str);
    m_str = nullptr;
    m_len = 0;
    m_bError = false;
    m_bLocked = false;
}

// ---- assignment ----------------------------------------------------------------------------

CCharz& CCharz::operator=(const CCharz& src)
{
    if (&src == this)
        return *this;
    CHARZ_REFUSE_IF_BLOCKED(*this);
    AssignBytes(src.m_str ? src.m_str : "", src.m_str ? src.m_len : 0, kCondCallocCopy, CHARZ_HERE);
    return *this;
}

CCharz& CCharz::operator=(const char* psz)
{
    CHARZ_REFUSE_IF_BLOCKED(*this);
    const int n = TextLength(psz);
    // An equal text is kept as it is, with no allocation; with n 0 memcmp is skipped, since two
    // empty texts always match.
    if (n == m_len && (n == 0 || std::memcmp(m_str, psz, static_cast<std::size_t>(n)) == 0))
        return *this;
    AssignBytes(psz, n, kCondCallocCopy, CHARZ_HERE);
    return *this;
}

int CCharz::operator=(const CString& str)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    // An empty CString returns 0 and leaves the current text unchanged: "abc" stays "abc".
    if (str.IsEmpty())
        return 0;
    return AssignBytes(str.GetString(), str.GetLength(), kCondCallocCopy, CHARZ_HERE);
}

CCharz& CCharz::operator=(char ch)
{
    CHARZ_REFUSE_IF_BLOCKED(*this);
    if (ch)
        AssignBytes(&ch, 1, kCondCallocChar, CHARZ_HERE);
    else
        AssignBytes("", 0, kCondCallocEmpty, CHARZ_HERE);
    return *this;
}

CCharz& CCharz::operator=(int n)
{
    return *this = IntText(n).c_str();
}

CCharz& CCharz::operator=(long n)
{
    return *this = LongText(n).c_str();
}

CCharz& CCharz::operator=(unsigned long n)
{
    return *this = UnsignedLongText(n).c_str();
}

CCharz& CCharz::operator=(bool b)
{
    return *this = BoolText(b).c_str();
}

CCharz& CCharz::operator=(double d)
{
    return *this = FloatText(d, m_nDigits).c_str();
}

CCharz& CCharz::operator=(float f)
{
    return *this = FloatText(f, m_nDigits).c_str();
}

int CCharz::SetString(const char* psz)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return AssignBytes(psz ? psz : "", TextLength(psz), kCondCallocCopy, CHARZ_HERE);
}

// ---- access ----------------------------------------------------------------------------------

int CCharz::GetLength() const
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    return m_len;
}

const char* CCharz::GetString() const
{
    CHARZ_REFUSE_IF_BLOCKED(nullptr);
    return m_str;
}

char& CCharz::operator[](int i)
{
    // In error state callers get a NUL of their own that belongs to no text.
    thread_local char s_chNowhere;
    // The dummy is reset on every call, so a write through an earlier reference never shows up in
    // a later one; thread_local keeps threads apart.
    if (IsBlocked() || !m_str) {
        ShowStateMessage(CHARZ_HERE);
        s_chNowhere = 0;
        return s_chNowhere;
    }
    NoteEdit(); // the caller may write through the reference
    // The index is clamped like GetAt's, so any i of m_len or more refers to the terminator.
    return m_str[ClampPosition(i)];
}

char CCharz::operator[](int i) const
{
    return GetAt(i);
}

char CCharz::GetAt(int i) const
{
    CHARZ_REFUSE_IF_BLOCKED(0);
    // A negative index reads the first byte, one of m_len or more reads the terminating NUL.
    return m_str[ClampPosition(i)];
}

bool CCharz::IsEmpty() const
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    return m_len == 0;
}

bool CCharz::SetNoCase(bool b)
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    m_bNoCase = b;
    return m_bNoCase;
}

bool CCharz::Empty()
{
    // Only the lock is checked, so Empty also clears an error state and gives the object a fresh
    // empty text.
    if (m_bLocked) {
        ShowStateMessage(CHARZ_HERE);
        return false;
    }
    m_bError = false;
    NoteEdit();
    CorvinaFree(m_str);
    m_str = static_cast<char*>(CorvinaCalloc(1, 1));
    m_len = 0;
    if (!m_str)
        FailAllocation(kCondCallocEmpty, CHARZ_HERE);
    return m_bError;
}

int CCharz::GetDigits() const
{
    return m_nDigits;
}

int CCharz::SetDigits(int n)
{
    CHARZ_REFUSE_IF_BLOCKED(-1);
    m_nDigits = std::max(n, 2);
    return m_nDigits;
}

bool CCharz::CopyTo(char* dest) const
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    if (!dest)
        return false;
    // m_len + 1 bytes are copied, terminator included, so dest needs room for the length plus one.
    std::memcpy(dest, m_str, static_cast<std::size_t>(m_len) + 1);
    return true;
}

bool CCharz::CopyTo(CCharz& dest) const
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    dest = *this;
    return !dest.m_bError;
}

bool CCharz::CopyTo(CString& dest) const
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    dest = CString(m_str, m_len);
    return true;
}

bool CCharz::CopyTo(char& ch) const
{
    CHARZ_REFUSE_IF_BLOCKED(false);
    ch = m_str[0];
    return true;
}

// ---- raw buffer --------------------------------------------------------------------------

char* CCharz::GetBuffer(int n)
{
    // Only the error flag is checked; the old text is discarded, not kept in the buffer, and the
    // object stays locked until ReleaseBuffer or ReleaseBufferClean.
    if (m_bError)
        return nullptr;
    if (n < 0)
        n = 0;
    NoteEdit();
    CorvinaFree(m_str);
    m_str = static_cast<char*>(CorvinaCalloc(static_cast<std::size_t>(n) + 1, 1));
    // A failed calloc returns null with m_len 0 and no error flag; otherwise m_len is n before the
    // caller has written anything.
    m_len = m_str ? n : 0;
    m_bLocked = true;
    return m_str;
}

void CCharz::ReleaseBuffer()
{
    // m_len stays the n given to GetBuffer; the bytes are not scanned for an earlier NUL.
    NoteEdit(); // the caller has filled the buffer
    m_bLocked = false;
    // Empty runs after the lock is cleared, since it refuses a locked object; it replaces a buffer
    // that GetBuffer failed to allocate.
    if (!m_str)
        Empty();
}

bool CCharz::ReleaseBufferClean()
{
    static constexpr unsigned char kAllowedHigh[] = {176, 178, 179, 181, 196, 214,
                                                     220, 223, 228, 246, 252};
    const auto allowed = [](unsigned char c) {
        if (c == '\t' || c == '\n' || c == '\r' || (c >= 32 && c <= 126))
            return true;
        return std::find(std::begin(kAllowedHigh), std::end(kAllowedHigh), c) != std::end(kAllowedHigh);
    };

    m_bLocked = false;
    m_bError = false;
    NoteEdit();
    // Without a buffer the find state is reset as well and the object gets the empty text, with
    // messages switched back on.
    if (!m_str) {
        m_str = static_cast<char*>(CorvinaCalloc(1, 1));
        m_len = 0;
        m_nLastFind = 0;
        m_nLastStart = 0;
        m_chLastFind = 0;
        m_pszLastFind = nullptr;
        m_strLastFind.clear();
        m_bLastFlag = false;
        m_nLastPos = -1;
        m_bMsgBox = true;
        if (!m_str)
            FailAllocation(kCondCallocEmpty, CHARZ_HERE);
        return m_bError;
    }
    int nKeep = 0;
    // Only the prefix before the first NUL or disallowed byte survives: "ab", a control byte, then
    // "cd" gives "ab", length 2, with everything after it dropped.
    while (nKeep < m_len && m_str[nKeep] != '\0' && allowed(static_cast<unsigned char>(m_str[nKeep])))
        ++nKeep;
    // AssignBytes copies out of m_str before freeing it, so passing the object's own text is
    // allowed.
    AssignBytes(m_str, nKeep, kCondCallocCopy, CHARZ_HERE);
    // The result is false on success and true when the copy could not be allocated.
    return m_bError;
}
