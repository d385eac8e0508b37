#pragma once
// CCharz: Corvina's own dynamic 8-bit string (Windows-1252 bytes).
//
// One object owns one heap block of exactly m_len + 1 bytes. Operations never throw:
// misuse and exhausted memory show a warning box (when m_bMsgBox is set) and return an
// error value: -1 for counts, lengths and positions, -2 for Compare, null for text
// pointers, false for yes/no results, *this for operations returning the object.
// After a failed allocation the object is in error state (m_bError) and refuses every
// operation until Empty(); while GetBuffer has handed out the block it is locked.
//
// Positions are 0-based and clamped into the text: a start below 0 counts as 0 and one
// past the end as the end; an end of -1 or past the end means the end, another negative
// end means 0; with m_bSortRange set a reversed (start, end) pair is swapped, otherwise
// it selects nothing. Ranges are half-open. A null text pointer counts as the empty text
// unless an operation says otherwise.

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>

#include "platform/colorref.h"
#include "platform/cstring.h"
#include "platform/ctime.h"

struct HtmlPageIndexData;

class CCharz {
public:
    // ---- construction ------------------------------------------------------------------
    CCharz();
    CCharz(const char* psz);
    CCharz(const char* psz, int nCount); // the first nCount characters (fewer if psz is shorter)
    CCharz(const CCharz& src);           // copies the text only, not flags or separators
    CCharz(const CString& str);
    explicit CCharz(char ch);            // NUL gives the empty text
    explicit CCharz(int n);              // decimal text
    explicit CCharz(long n);             // "%ld"
    explicit CCharz(unsigned long n);    // "%lu"
    explicit CCharz(double d);           // floating-point text with 10 digits
    CCharz(double d, int nDigits);       // ... with nDigits digits, kept in m_nDigits
    explicit CCharz(float f);
    CCharz(float f, int nDigits);
    explicit CCharz(bool b);             // "1" or "0"
    virtual ~CCharz();

    // ---- state, in this order --------------------------------------------------------------
    bool m_bError;             // an allocation failed; cleared by Empty()
    bool m_bLocked;            // GetBuffer handed out the block
    bool m_bSortRange;         // swap reversed (start, end) pairs
    bool m_bNoCase;            // searches and Compare fold letters
    int m_nDigits;             // significant digits of floating-point text
    int m_len;                 // characters, without the terminating NUL
    // The search record: written by every search, the const ones included (an extraction
    // from a CCharz source records its searches in that source).
    mutable int m_nLastFind;           // kind of the most recent search, 0 = none
    mutable int m_nLastStart;          // its start position after clamping
    mutable char m_chLastFind;         // its character (character searches)
    mutable const char* m_pszLastFind; // its text (text, set and pattern searches)
    mutable bool m_bLastFlag;          // its end flag (pattern searches)
    mutable int m_nLastPos;            // its result

    // HTML builder state, set when a page is begun.
    bool m_bFontColor;
    int m_nFontColor;
    bool m_bFontFace;
    char m_szFontFace[100];
    bool m_bFontSize;
    int m_nFontSize;
    int m_nStyles;
    bool m_bPre;
    bool m_bOrderedList;
    bool m_bBulletList;
    int m_nTableCount;

    bool m_bMsgBox;    // show errors in message boxes
    char m_chRecSep;   // record separator of the record operations
    char m_chFieldSep; // field separator of the record operations
    char* m_str;       // the text; null only after a failed allocation

    // ---- assignment (replaces the text, keeps every other member) ----------------------
    CCharz& operator=(const CCharz& src);
    CCharz& operator=(const char* psz);   // no reallocation when psz equals the text
    int operator=(const CString& str);    // an empty str leaves the text and returns 0
    CCharz& operator=(char ch);
    CCharz& operator=(int n);
    CCharz& operator=(long n);
    CCharz& operator=(unsigned long n);
    CCharz& operator=(bool b);
    CCharz& operator=(double d);           // with m_nDigits
    CCharz& operator=(float f);            // with m_nDigits
    int SetString(const char* psz);       // always reallocates; returns the new length

    // ---- access ----------------------------------------------------------------------------
    int GetLength() const;         // -1 in error state
    const char* GetString() const; // null in error state
    char& operator[](int i);       // i clamped to [0, m_len]; past the end the NUL
    char operator[](int i) const;
    char GetAt(int i) const;       // clamped like operator[]; 0 in error state
    bool IsEmpty() const;          // false in error state
    bool SetNoCase(bool b);        // returns the new value; false (flag kept) in error state
    bool Empty();                  // back to an empty text; returns m_bError (false = done)
    int GetDigits() const;
    int SetDigits(int n);          // stores max(n, 2) and returns it; -1 (kept) in error state
    bool CopyTo(char* dest) const; // strcpy into a buffer the caller sized
    bool CopyTo(CCharz& dest) const;
    bool CopyTo(CString& dest) const;
    bool CopyTo(char& ch) const;   // the first character

    // ---- raw buffer --------------------------------------------------------------------
    char* GetBuffer(int n);        // n + 1 zero bytes, m_len = n, locked; null in error state
    void ReleaseBuffer();          // unlocks; m_len stays n
    bool ReleaseBufferClean();     // keeps the leading run of printable text; returns m_bError

    // ---- searching ---------------------------------------------------------------------------
    // Each search records itself (m_nLastFind ... m_nLastPos) so FindNext can repeat it.
    // Not found is -1, except FindNoneOf (m_len) and ReverseFindNoneOf (nStop - 1).
    int Find(int nStart, char ch) const;                                   // kind 1
    int FindOneOf(int nStart, const char* chars) const;                    // kind 2
    int FindOneOf(int nStart, const CCharz& zchars) const;
    int FindNoneOf(int nStart, const char* chars) const;                   // kind 3
    int FindNoneOf(int nStart, const CCharz& zchars) const;
    int Find(int nStart, const char* find) const;                          // kind 4
    int Find(int nStart, const CCharz& zfind) const;
    int FindEnd(int nStart, const char* find) const;                       // kind 5: after the match
    int FindEnd(int nStart, const CCharz& zfind) const;
    int FindPattern(int nStart, const char* find, bool bEnd) const;        // kind 6: * + - and byte 167
    int FindPattern(int nStart, const CCharz& zfind, bool bEnd) const;
    int ReverseFind(int nStop, char ch) const;                             // kind 7
    int ReverseFindOneOf(int nStop, const char* chars) const;              // kind 8
    int ReverseFindOneOf(int nStop, const CCharz& zchars) const;
    int ReverseFindNoneOf(int nStop, const char* chars) const;             // kind 9
    int ReverseFindNoneOf(int nStop, const CCharz& zchars) const;
    int ReverseFind(int nStop, const char* find) const;                    // kind 10
    int ReverseFind(int nStop, const CCharz& zfind) const;
    int ReverseFindEnd(int nStop, const char* find) const;                 // kind 11
    int ReverseFindEnd(int nStop, const CCharz& zfind) const;
    int ReverseFindPattern(int nStop, const char* find, bool bEnd) const;  // kind 12
    int ReverseFindPattern(int nStop, const CCharz& zfind, bool bEnd) const;
    int FindWildcard(const char* find, bool bCase) const;                  // kind 13: * only
    int FindWildcard(const CCharz& zfind, bool bCase) const;
    bool ContainsWildcard(const char* find, bool bCase) const;             // kind 14
    bool ContainsWildcard(const CCharz& zfind, bool bCase) const;
    int FindBack(int nFrom, char ch) const;                                // kind 15
    int FindBackOneOf(int nFrom, const char* chars) const;                 // kind 16
    int FindBackOneOf(int nFrom, const CCharz& zchars) const;
    int FindBackNoneOf(int nFrom, const char* chars) const;                // kind 17
    int FindBackNoneOf(int nFrom, const CCharz& zchars) const;
    int FindBack(int nFrom, const char* find) const;                       // kind 18
    int FindBack(int nFrom, const CCharz& zfind) const;
    int FindBackEnd(int nFrom, const char* find) const;                    // kind 19
    int FindBackEnd(int nFrom, const CCharz& zfind) const;
    int FindNext() const;                                                  // repeats the recorded search
    int Count(char ch) const;                                        // always case-sensitive

    // Tables of cells: TAB separates cells, CR rows.
    int SetTable(const char* src);           // rows * 65536 + cells per row
    int SetTable(const CCharz& src);
    CCharz GetCell(int nRow, int nCol);
    int FindCell(const char* find);          // row * 65536 + column, or -1
    int FindCell(const CCharz& zfind);
    int CountTabs(int nRow);

    // ---- appending -----------------------------------------------------------------------
    CCharz& operator+=(const CCharz& z);
    CCharz& operator+=(const CString& str);
    CCharz& operator+=(const char* psz);
    CCharz& operator+=(char ch);
    CCharz& operator+=(int n);
    CCharz& operator+=(long n);
    CCharz& operator+=(unsigned long n);
    CCharz& operator+=(double d);
    CCharz& operator+=(float f);
    CCharz& operator+=(bool b);
    void Append(const char* psz);
    void Append(const CCharz& z);
    void Append(const CString& str);
    void Append(int n);
    void Append(long n);
    void Append(unsigned long n);
    void Append(char ch);
    void Append(double d);
    void Append(float f);
    void Append(bool b);
    int AppendChar(char ch); // 1 when added, 0 for NUL

    // ---- arithmetic-like operators ---------------------------------------------------------
    CCharz& operator-=(int n);                  // drops the last |n| characters
    CCharz& operator*=(int n);                  // the text n times in all
    CCharz& operator&=(const char* cstr);       // keeps only the characters of the set
    CCharz& operator&=(const CCharz& zstr);
    CCharz& operator-=(const char* cstr);       // removes the characters of the set
    CCharz& operator-=(const CCharz& zstr);

    // ---- comparison ----------------------------------------------------------------------
    // 1 when the text sorts after the argument, -1 before, 0 equal, -2 in error state.
    int Compare(const CCharz& z) const;
    int Compare(const char* psz) const;
    int Compare(const CString& str) const;

    // ---- substrings by position (assign part of a source; new length or -1) ----------
    int SetMid(const char* src, int nStart, int nEnd);
    int SetMid(const CCharz& src, int nStart, int nEnd);
    int SetMid(const CString& src, int nStart, int nEnd);
    int Set(const CCharz& src);
    int Set(const CString& src);
    int SetLeft(const char* src, int n);
    int SetLeft(const CCharz& src, int n);
    int SetRight(const char* src, int n);
    int SetRight(const CCharz& src, int n);
    int SetMidCount(const char* src, int nStart, int nCount);
    int SetMidCount(const CCharz& src, int nStart, int nCount);
    CCharz operator()(double dRange) const; // 3.12 gives [3, 12)

    // ---- cutting and folding in place ------------------------------------------------------
    int Delete(int nStart, int nEnd);        // number removed
    int Truncate(int n);                     // new length
    int ShortenBy(int n);                    // n <= 0 drops the last -n; new length
    int KeepRange(int nStart, int nEnd);     // new length
    int KeepFrom(int nStart);
    int KeepMidCount(int nStart, int nCount);
    void MakeUpper(int nStart = 0, int nEnd = -1);
    void MakeLower(int nStart = 0, int nEnd = -1);
    void MakeReverse();

    // ---- character sets (byte equality; the part before nStart is dropped) ----------------
    int KeepChars(int nStart, const char* includechar);
    int KeepChars(int nStart, const CCharz& zincludechar);
    int RemoveChars(int nStart, const char* excludechar);
    int RemoveChars(int nStart, const CCharz& zexcludechar);

    // ---- numbers -------------------------------------------------------------------------------
    // The first run of digits at or after nStart, negated after a '-'; nEnd gets the position
    // after it. -1 (nEnd untouched) without a digit. Wraps in 32 bits.
    int GetInt(int nStart, int& nEnd);

    // ---- editing by content: insertion, replacement, removal, trimming, extraction -------
    // Insertion at nPos (-1 or past the end appends, other negatives insert at 0); each
    // returns the number of characters inserted or -1. The text may lie inside the object.
    int Insert(const char* psz, int nPos);       // -1 for null (no message), 0 for ""
    int Insert(const CCharz& src, int nPos);     // -1 when src is empty
    int Insert(const CString& str, int nPos);    // -1 when str is empty
    int InsertChar(char ch, int nPos);           // 1; any byte, NUL included
    int Insert(int n, int nPos);                 // the number's text, as the constructors make it
    int Insert(long n, int nPos);
    int Insert(unsigned long n, int nPos);
    int Insert(double d, int nPos);              // with m_nDigits
    int Insert(float f, int nPos);               // with m_nDigits
    int Insert(bool b, int nPos);                // "1" or "0"

    // Replacement; each returns the number of characters inserted, -1 when refused, not
    // found or out of memory.
    int ReplaceRange(int nStart, int nEnd, const char* creplace);   // [nStart, nEnd) by creplace
    int ReplaceRange(int nStart, int nEnd, const CCharz& zreplace); // zreplace must not be empty
    int Replace(int nStart, const char* cfind, const char* creplace); // first cfind at or after nStart
    int Replace(int nStart, const char* cfind, const CCharz& zreplace);
    int Replace(int nStart, const CCharz& zfind, const char* creplace);
    int Replace(int nStart, const CCharz& zfind, const CCharz& zreplace);
    int ReplaceChar(char chOld, char chNew);     // number of characters replaced
    // Every occurrence; returns the number replaced, 0 for an empty find, -1 for a null find
    // (no message) or a refused replacement. Ends also when the replacement contains find.
    int ReplaceAll(const char* cfind, const char* creplace);
    int ReplaceAll(const CString& strfind, const CString& strreplace);
    int ReplaceAll(const CCharz& zfind, const CCharz& zreplace);

    // Removal of every occurrence; returns the number removed, 0 for an empty text, -1 for
    // a null text pointer (no message).
    int Remove(char ch);
    int Remove(const char* text);
    int Remove(const CString& str);
    int Remove(const CCharz& ztext);

    // Character sets over [nStart, nEnd), everything outside dropped; new length or -1.
    int KeepChars(int nStart, int nEnd, const char* includechar);
    int RemoveChars(int nStart, int nEnd, const char* excludechar);
    // ... assigning the filtered [nStart, nEnd) of a source to *this; new length or -1.
    int SetKeepChars(const char* src, int nStart, int nEnd, const char* cincludechar);
    int SetKeepChars(const CCharz& src, int nStart, int nEnd, const char* cincludechar);
    int SetKeepChars(const CCharz& src, int nStart, int nEnd, const CCharz& zincludechar);
    int SetRemoveChars(const char* src, int nStart, int nEnd, const char* cexcludechar);
    int SetRemoveChars(const CCharz& src, int nStart, int nEnd, const char* cexcludechar);
    int SetRemoveChars(const CCharz& src, int nStart, int nEnd, const CCharz& zexcludechar);

    // Trimming blanks or TABs.
    int TrimLeft();                              // number removed
    int TrimLeftTabs();
    int TrimRight();                             // new length; -1 (unchanged) when nothing but blanks
    int TrimRightTabs();

    // Keeps [nStart, next delimiter at or after nStart), or [nStart, end); new length or -1.
    int KeepUpTo(int nStart, char ch);
    int KeepUpTo(int nStart, const char* tofind);
    int KeepUpTo(int nStart, const CCharz& ztofind);

    // Extraction: assigns a part of src found by delimiters to *this and returns the new
    // length, or -1 (*this unchanged) when the delimiter is missing. First = first occurrence
    // at or after nStart (Find); last = last occurrence ending at or after nStart (ReverseFind).
    // A CCharz source is searched through its own Find and ReverseFind: its m_bNoCase applies,
    // its search record holds the last search made (for SetBetween... the second delimiter's
    // once the first is found), and a refused delimiter shows its message by the source's
    // m_bMsgBox. A text pointer is searched as a fresh copy of it would be: letters exactly,
    // nothing recorded anywhere. The source's text is never changed.
    int SetUpTo(const char* src, int nStart, char ch);              // [nStart, first) or to the end
    int SetUpTo(const CCharz& src, int nStart, char ch);
    int SetUpTo(const char* src, int nStart, const char* find);
    int SetUpTo(const CCharz& src, int nStart, const char* find);
    int SetUpTo(const CCharz& src, int nStart, const CCharz& zfind);
    int SetUpToLast(const char* src, int nStart, char ch);          // [nStart, last) or to the end
    int SetUpToLast(const CCharz& src, int nStart, char ch);
    int SetFrom(const char* src, int nStart, char ch);              // [first, end)
    int SetFrom(const CCharz& src, int nStart, char ch);
    int SetFrom(const char* src, int nStart, const char* find);
    int SetFrom(const char* src, int nStart, const CCharz& zfind);
    int SetFrom(const CCharz& src, int nStart, const char* find);
    int SetFrom(const CCharz& src, int nStart, const CCharz& zfind);
    int SetFromLast(const char* src, int nStart, char ch);          // [last, end)
    int SetFromLast(const CCharz& src, int nStart, char ch);
    int SetFromLast(const char* src, int nStart, const char* find);
    int SetFromLast(const char* src, int nStart, const CCharz& zfind);
    int SetFromLast(const CCharz& src, int nStart, const char* find);
    int SetFromLast(const CCharz& src, int nStart, const CCharz& zfind);
    int SetFromIn(const char* src, int nStart, int nEnd, char ch);  // [first, nEnd)
    int SetFromIn(const CCharz& src, int nStart, int nEnd, char ch);
    int SetFromIn(const char* src, int nStart, int nEnd, const char* find);
    int SetFromIn(const char* src, int nStart, int nEnd, const CCharz& zfind);
    int SetFromIn(const CCharz& src, int nStart, int nEnd, const char* find);
    int SetFromIn(const CCharz& src, int nStart, int nEnd, const CCharz& zfind);
    int SetFromLastIn(const char* src, int nStart, int nEnd, char ch); // [last, nEnd)
    int SetFromLastIn(const CCharz& src, int nStart, int nEnd, char ch);
    int SetFromLastIn(const char* src, int nStart, int nEnd, const char* find);
    int SetFromLastIn(const char* src, int nStart, int nEnd, const CCharz& zfind);
    int SetFromLastIn(const CCharz& src, int nStart, int nEnd, const char* find);
    int SetFromLastIn(const CCharz& src, int nStart, int nEnd, const CCharz& zfind);
    int SetFromCount(const char* src, int nStart, int nCount, char ch); // [first, first + nCount)
    int SetFromCount(const CCharz& src, int nStart, int nCount, char ch);
    int SetFromCount(const char* src, int nStart, int nCount, const char* find);
    int SetFromCount(const char* src, int nStart, int nCount, const CCharz& zfind);
    int SetFromCount(const CCharz& src, int nStart, int nCount, const char* find);
    int SetFromCount(const CCharz& src, int nStart, int nCount, const CCharz& zfind);
    int SetFromLastCount(const char* src, int nStart, int nCount, char ch); // [last, last + nCount)
    int SetFromLastCount(const CCharz& src, int nStart, int nCount, char ch);
    int SetFromLastCount(const char* src, int nStart, int nCount, const char* find);
    int SetFromLastCount(const char* src, int nStart, int nCount, const CCharz& zfind);
    int SetFromLastCount(const CCharz& src, int nStart, int nCount, const char* find);
    int SetFromLastCount(const CCharz& src, int nStart, int nCount, const CCharz& zfind);
    // [p1, p2): p1 the first text1, p2 the first text2 at or after p1; returns p2 - p1.
    // Without text1 -1 and unchanged; without text2 [p1, end) is assigned and -1 returned.
    int SetBetween(const char* src, int nStart, const char* text1, const char* text2);
    int SetBetween(const char* src, int nStart, const char* text1, const CCharz& ztext2);
    int SetBetween(const char* src, int nStart, const CCharz& ztext1, const char* text2);
    int SetBetween(const char* src, int nStart, const CCharz& ztext1, const CCharz& ztext2);
    int SetBetween(const CCharz& src, int nStart, const char* text1, const char* text2);
    int SetBetween(const CCharz& src, int nStart, const char* text1, const CCharz& ztext2);
    int SetBetween(const CCharz& src, int nStart, const CCharz& ztext1, const char* text2);
    int SetBetween(const CCharz& src, int nStart, const CCharz& ztext1, const CCharz& ztext2);
    // ... with p1 the last text1.
    int SetBetweenLast(const char* src, int nStart, const char* text1, const char* text2);
    int SetBetweenLast(const CCharz& src, int nStart, const char* text1, const char* text2);
    int SetBetweenLast(const CCharz& src, int nStart, const CCharz& ztext1, const CCharz& ztext2);
    // [p1, p2) with p1 the first ch1 (nStart without one), p2 the first ch2 at or after p1;
    // returns p2 - p1, or -1 when either is missing ([.., end) then).
    int SetBetween(const char* src, int nStart, char ch1, char ch2);
    // [p1 + 1, p2), ch1 left out, p2 the first ch2 after p1; returns p2 - p1 (length + 1).
    int SetBetween(const CCharz& src, int nStart, char ch1, char ch2);

private:
    // Steps shared by the editing operations.
    int InsertBytes(const char* src, int n, int nPos, const char* condition);
    int ReplaceRangeBytes(int nStart, int nEnd, const char* replace, int n);
    int ReplaceAllText(const char* find, const char* replace, int nReplace, const char* replaceCondition);
    int RemoveText(const char* find);
    int AssignFiltered(const char* src, int nSrcLen, int nStart, int nEnd, const char* set, bool bKeep);
    struct ExtractSource;
    struct ExtractDelimiter;
    int Extract(int nOperation, const ExtractSource& src, int nStart, int nArg,
                const ExtractDelimiter& first, const ExtractDelimiter* second);

public:

    // ---- conversions, formatting, dates and messages ---------------------------------------
    // Hexadecimal, Roman, four-character codes and printf formatting; each replaces the text.
    bool SetHex(int n, bool bUpper, bool bPrefix);    // hex of |n|, "0x" before with bPrefix (not for 0)
    bool FormatHex(int n, bool bUpper, bool bPrefix); // "%x"/"%X", negatives as 32-bit two's complement
    bool SetRoman(int n);                             // 1 to 3999, "" for 0; false, text kept, otherwise
    // vsnprintf in place of wvsprintfA (so it also formats floating point); a result longer
    // than 1024 characters is cut at 1024. Returns the new length; -1 in error state, for a
    // null format (argument message) or a format error, with the text kept.
    int Format(const char* lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    bool SetFourCC(int n);                            // the bytes of n, lowest first, up to a zero byte
    int GetFourCC() const;                            // the first four bytes packed so; 0 in error state

    // Numbers out of the text (the text stays; the digit search is recorded).
    long GetLong(int nStart);     // strtol from the first digit at or after nStart, negated after '-'; 0 without a digit, -1 in error state
    double GetDouble(int nStart); // strtod of the word (from the last blank) holding the first digit at or after nStart; 0 without, -1 in error state
    float GetFloat(int nStart);   // as GetDouble, read as float
    int GetValue(int& n);         // n = GetInt(0, end); returns end, -1 without a digit
    bool GetValue(long& n);       // n = GetLong(0); false in error state
    bool GetValue(unsigned long& n); // n = GetLong(0) as unsigned
    bool GetValue(double& n);     // n = GetDouble(0)
    bool GetValue(float& n);      // n = GetFloat(0)
    bool GetValue(bool& b);       // b = (GetInt(0, end) == 1)

    // Dates and times, writing; each replaces the text, false (text kept) when the moment
    // cannot be converted or in error state. Codes: %d %m %h %i %s two digits, %y four, also
    // in upper case; %N/%n long/short month name, %T/%t long/short weekday (German); "%%"
    // gives "%", any other "%x" gives "x", a "%" at the very end vanishes.
    bool FormatTime(const char* pszFormat, std::time_t t); // t == 0: now
    bool FormatTimeNow(const char* pszFormat);
    bool SetDateNow();                                     // "%d.%m.%y"
    bool SetDateTimeNow();                                 // "%d.%m.%y %h:%i:%s"
    bool SetDate(int nDay, int nMonth, int nYear);         // "%d.%m.%y" of that local day (mktime normalises)
    bool SetDateTime(int nDay, int nMonth, int nYear, int nHour, int nMinute, int nSecond);
    bool FormatDate(const char* pszFormat, int nDay, int nMonth, int nYear);
    bool FormatDate(const char* pszFormat, int nDay, int nMonth, int nYear, int nHour, int nMinute,
                    int nSecond);
    bool FormatDate(const char* pszFormat, const std::tm* pTime); // null: now; *pTime stays

    // Dates and times, reading "12.03.2002", "12.M\xE4rz.2002", "12.M\xE4r.2002" and "08:05:09"
    // anywhere in the text (the searches are recorded). -1 when the part is missing.
    int GetDay();                           // the digits that end at the first point
    int GetMonth();                         // the number right after the first point, or the name up to the next point
    const char* GetMonthName(bool bLong);   // of GetMonth; "?" when no month 1 to 12; null in error state
    int GetYear();                          // the number after the last point
    int GetHour();                          // the digits that end at the first colon (not first in the text)
    int GetMinute();                        // the number after the first colon
    int GetSecond();                        // the number after the last colon
    int GetWeekday();                       // 0 = Sunday, of the date; -1 when it cannot be read
    const char* GetWeekdayName(bool bLong); // "?" when it cannot be read; null in error state
    int GetDayOfYear();                     // 0 = 1 January; -1 when it cannot be read
    // The local time_t of date and time ("hh:mm:ss" or "hh:mm" at the first colon, else
    // 00:00:00); unreadable day, month, year count as 0, 1, 1900. -1 without a point.
    std::time_t GetTime();

    // Dates and times, changing the text in place; false when the separator is missing.
    bool SetDay(int n);    // the digits before the first point, by n
    bool SetMonth(int n);  // between the first two points: two digits, or the name (short for 3 letters)
    bool SetYear(int n);   // the digits after the last point, by n
    bool SetHour(int n);   // the digits before the first colon, two digits
    bool SetMinute(int n); // between the first two colons, two digits
    bool SetSecond(int n); // the digits after the last colon, two digits

    // Date arithmetic: this text's GetTime against a time_t or a text read the same way.
    // -1 when either moment cannot be read (time_t -1 included).
    double DiffSeconds(std::time_t other);
    double DiffSeconds(const char* other);
    double DiffSeconds(const CCharz& other);
    long DiffMinutes(std::time_t other);    // rounded down
    long DiffMinutes(const char* other);
    long DiffMinutes(const CCharz& other);
    long DiffHours(std::time_t other);
    long DiffHours(const char* other);
    long DiffHours(const CCharz& other);
    long DiffDays(std::time_t other);
    long DiffDays(const char* other);
    long DiffDays(const CCharz& other);
    int DiffYears(const char* other);       // GetYear() minus the other's, whatever they are
    int DiffYears(const CCharz& other);
    int DiffMonths(const char* other);      // 12 * years + months, by GetYear and GetMonth
    int DiffMonths(const CCharz& other);
    // 1 later, -1 earlier, 0 equal; 0 when this text or a time_t -1 cannot be read, -1 when
    // the other text cannot; -2 in error state.
    int CompareDate(std::time_t other);
    int CompareDate(const char* other);
    int CompareDate(const CCharz& other);

    // The text in a message box (AfxMessageBox). In error state the state message instead:
    // the Show... operations return its answer (0 when m_bMsgBox is 0), the questions -1.
    int ShowMessage(unsigned nType) const;  // the box's answer
    int ShowWarning() const;
    int ShowInfo() const;
    int ShowError() const;
    int AskYesNo() const;                   // 1 yes, 2 no, -1 otherwise
    int AskYesNoCancel() const;             // 1 yes, 2 no, 3 cancel, -1 otherwise

    // ---- file access -------------------------------------------------------------------------
    // Codes of the reads and writes: 1 done, 0 not found, -1 not opened, -2 no memory or
    // too large (error state), -3 nothing read, -4 read-only, -5 exists, -6 not written.
    // They show no message box; GetFileErrorText gives the text to show.
    int LoadFile(const char* name, bool bBinary);        // the whole file; 0 and -1 keep the text
    int LoadFile(const CCharz& zname, bool bBinary);
    int LoadFilePart(const char* name, int nOffset, int nCount); // offset < 0 from the end, count < 0 to the end
    int LoadFilePart(const CCharz& zname, int nOffset, int nCount);
    int SaveFile(const char* name, bool bBinary, bool bNoOverwrite) const; // all or nothing: 1, -4, -5, -6
    int SaveFile(const CCharz& zname, bool bBinary, bool bNoOverwrite) const;
    static const char* GetFileErrorText(int nIndex);     // text of a code (sign dropped); "" otherwise
    bool PathExists() const;                             // file or folder; a trailing '/' is ignored
    long long GetFileSize() const;                       // bytes; 0 for a folder, -1 when not found
    bool ToShortPath();                                  // no short names here: false, text kept
    bool ToFullPath();                                   // absolute, "." and ".." resolved; false keeps the text
    bool MakeTempFileName(const char* pszFolder, const char* pszPrefix, unsigned nUnique); // false keeps the text
    bool ReduceToFolder();                               // up to the last '/', ending in '/'
    bool StripFolder();                                  // the part after the last '/'; false without one
    bool StripToExtension();                             // the part after the file name's last '.'; false without one
    bool CreateFolder();                                 // one new folder; true when made
    bool RemoveFolder();                                 // an empty folder; true when removed
    int ShortenPath(int nMax);                           // "..." for a middle part, nMax long; new length or -1
    int SetShortenedPath(const CCharz& cpfad, int nMax); // the same from cpfad; new length or -1

    // ---- value list (records of a label and a number) -----------------------------------------
    // Records: label, m_chFieldSep, the value as "%ld", m_chRecSep; record i begins after the
    // i-th record separator. Failures leave the text as it was (out of memory: error state).
    // A negative index is located at the end of the text (no count of separators equals it):
    // it reads -1 and "", changes and deletions give false, and InsertRecord appends and
    // returns the index.
    bool SetSeparators(char chRec, char chField);          // stores both; true (false and kept in error state)
    int GetRecordCount() const;                            // record separators in the text
    int AddRecord(const char* clabel, long n);             // appends a record; the new length
    int AddRecord(const CCharz& zlabel, long n);
    int InsertRecord(int i, const char* clabel, long n);   // before record i (i == count appends); i or -1
    int InsertRecord(int i, const CCharz& zlabel, long n);
    int GetRecordValue(int i) const;                       // 0 past the list, -1 without a field separator
    CCharz GetRecordLabel(int i) const;                    // the label; "0" past the list
    bool SetRecordValue(int i, long n);                    // false past the list, without separator or value
    bool SetRecordLabel(int i, const char* clabel);        // false past the list, without separator or old label
    bool SetRecordLabel(int i, const CCharz& zlabel);
    int FindRecord(const char* clabel);                    // record of the label's first occurrence, or -1
    int FindRecord(const CCharz& zlabel);
    bool DeleteRecord(int i);                              // the record and its separator; false past the list

    // ---- HTML page building ----------------------------------------------------------------
    // The text is one HTML page: HtmlNew loads the template, the body operations insert their
    // fragment directly before the marker "[$INSERT$]" (so the body grows in call order) and
    // HtmlFinish closes what is open and deletes the markers. Text arguments are copied
    // literally, nothing is escaped, and while the page is built a text that reads like a
    // marker stays text: the insertion marker is the last "[$INSERT$]" of the page (all
    // writing goes in front of it), the style sheet marker the first one followed by the
    // template's "</style>". In error or locked state each shows the state message and
    // returns false (HtmlTable -1); a missing marker, placeholder or table part gives false
    // without a message. Marker and placeholder searches ignore letter case; m_bNoCase keeps its value.
    // Colours are 0xRRGGBB or r, g, b (the low byte of each), written "#RRGGBB".
    bool HtmlNew();                                      // text := page template; builder state reset
    bool HtmlSetTitle(const char* text);                 // fills "[$TITEL$]"; false once filled
    bool HtmlSetAuthor(const char* text);                // fills "[$AUTOR$]"
    bool HtmlSetKeywords(const char* text);              // fills "[$KEYWORDS$]"
    bool HtmlSetDate(const CTime& time, bool bWithTime, int nZoneHours); // "2002-Oct-26", with time "...T14:03:59+01:00"
    bool HtmlSetTextColor(int r, int g, int b);          // the BODY tag's text colour
    bool HtmlSetTextColor(int rgb);
    bool HtmlSetBackColor(int r, int g, int b);          // the BODY tag's bgcolor
    bool HtmlSetBackColor(int rgb);
    bool HtmlFinish();                                   // closes styles, font, pre, lists; deletes both markers

    // Body text. Style bits 0x001 B, 0x002 U, 0x004 I, 0x008 S, 0x010 sup, 0x020 sub, 0x040 big,
    // 0x080 small, 0x100 blink, 0x200 TT; tags are opened and closed in this order.
    bool HtmlHeading(const char* text, int level);       // "<Hn>text</Hn>\r\n"
    bool HtmlHeading(CCharz text, int level);
    bool HtmlText(const char* text);                     // line breaks as "<br>" (not in pre), lines as items in a list
    bool HtmlText(CCharz text);
    bool HtmlColoredText(const char* text, int rgb, int styles); // converted as HtmlText, in its own font element
    bool HtmlColoredText(CCharz text, int rgb, int styles);
    bool HtmlPre(bool bOn);                              // opens or closes the pre element, once
    bool HtmlParagraph();                                // "<p>", leaving a pre element around it
    bool HtmlLineBreak();                                // "<br>"
    bool HtmlSetStyles(int styles);                      // closes and opens tags to reach styles
    int HtmlGetStyles() const;                           // the open styles (no refusal)
    bool HtmlFontColor(int rgb);                         // new font tag with every attribute in force
    bool HtmlFontColor(int r, int g, int b);
    bool HtmlFontFace(const char* face);                 // a face of 100 characters or more: argument message, false
    bool HtmlFontSize(int size);
    bool HtmlBeginOrderedList(char type, int start);     // type 'z' writes no type
    bool HtmlEndOrderedList();
    bool HtmlBeginBulletList(int bullet);                // 1 circle, 2 square, 3 disc, else none
    bool HtmlEndBulletList();
    bool HtmlRule(int widthPercent, int size, int rgb, int align, bool shade); // align 0 left, 1 center, 2 right; rgb 0 no colour
    bool HtmlLink(const char* text, const char* url);
    bool HtmlLink(const char* text, CCharz url);
    bool HtmlMailLink(const char* text, const char* address, const char* subject, const char* cc,
                      const char* body);                 // the last three may be null
    bool HtmlMailLink(const char* text, CCharz address, const char* subject, const char* cc,
                      const char* body);
    bool HtmlSpan(const char* id, const char* text);     // "<span id="id">text</span>"
    bool HtmlSpan(const char* id, CCharz text);
    bool HtmlSymbol(const char* id, int character);      // the byte in the Symbol font (byte 128 without)
    // A rule of the page's style sheet, before "[$STYLESHEET$]"; sizePt -1 is "normal", colours
    // are COLORREF (red in the low byte), color 0 "black", back 0xFFFFFF "white"; family may be null.
    // Styles add 0x400 bolder, 0x800 lighter, 0x1000 thin border; several decorations are
    // written together, of several weights or alignments the lowest bit wins.
    bool HtmlStyleRule(const char* id, const char* family, int sizePt, int styles, COLORREF color,
                       COLORREF back);

    // Tables, numbered 0, 1, ... per page and addressed through their comments; rows and
    // columns count from 0. Each cell holds "&#160" until it is filled, and is filled once.
    int HtmlTable(int rows, int cols, bool border, bool frame); // the new table's number, or -1
    bool HtmlTableBorder(int table, int width);          // border=width in the table tag; again replaces (all four)
    bool HtmlTableSpacing(int table, int spacing);       // cellspacing=spacing
    bool HtmlTableBorderColor(int table, int rgb);       // bordercolor="#RRGGBB"
    bool HtmlTableBorderColor(int table, int r, int g, int b);
    bool HtmlTableBackColor(int table, int rgb);         // bgcolor="#RRGGBB"
    bool HtmlTableBackColor(int table, int r, int g, int b);
    bool HtmlTableColumn(int table, int col, int width, int align); // a col entry after the previous column's
    bool HtmlTableHeader(int table, int col, const char* text);     // a th cell, the header row made on first use
    bool HtmlTableHeader(int table, int col, CCharz text);
    bool HtmlTableCell(int table, int row, int col, const char* text, int size, int rgb, int styles); // in a font element
    bool HtmlTableCell(int table, int row, int col, CCharz text, int size, int rgb, int styles);
    bool HtmlTableCell(int table, int row, int col, CString text, int size, int rgb, int styles);
    bool HtmlTableCellSpan(int table, int row, int col, const char* id, const char* text); // in an id span
    // One cell for HtmlTableCells, with the arguments of HtmlTableCell.
    struct HtmlCell {
        int row;
        int col;
        const char* text;
        int size;
        int rgb;
        int styles;
    };
    // HtmlTableCell for each of the count cells of one table, in their order, written in one
    // step (the rest of the page moves once, not once a cell): the same page, search record and
    // results, each cell's in filled[i] when filled is not null. Returns the number of cells
    // filled; -1 when refused (every filled[i] false), for null cells, and when the page ran
    // out of memory (it is in error state then).
    int HtmlTableCells(int table, const HtmlCell* cells, int count, bool* filled);
    // The marker and cell searches of this page go through an index of its markers (on by
    // default; no refusal); off, every one searches the page from its start. The results are
    // the same. A setting of the object like m_bNoCase: a copy starts with the index on and an
    // assignment keeps the target's setting, since it belongs to the page being built, not to
    // the text.
    void HtmlUseMarkerIndex(bool bOn);

private:
    bool IsBlocked() const { return m_bError || m_bLocked; }
    void ShowStateMessage(const char* file, int line) const;
    void ShowArgumentMessage(const char* condition, const char* file, int line) const;
    // Frees the text after a failed allocation, enters error state and says so.
    void FailAllocation(const char* condition, const char* file, int line);

    void InitMembers();
    void ConstructFrom(const char* src, int n);
    void ClampRange(int nLength, int& nStart, int& nEnd) const;
    int ClampPosition(int nPos) const;
    // Replaces the text by n bytes of src (which may lie inside the text); new length or -1.
    int AssignBytes(const char* src, int n, const char* condition, const char* file, int line);
    // Adds n bytes of src (which may lie inside the text) at the end; new length or -1.
    int AppendBytes(const char* src, int n);
    int AppendNumberText(const std::string& text);

    bool CharsMatch(char a, char b) const;
    void RecordSearch(int nKind, int nStart, char ch, const char* text, bool bFlag, int nPos) const;
    int SearchText(int nKind, int nStart, const char* find) const;
    int SearchSet(int nKind, int nStart, const char* chars) const;
    int SearchPattern(int nKind, int nStart, const char* find, bool bEnd) const;
    int SearchWildcard(int nKind, const char* find, bool bCase) const;
    int FilterChars(int nStart, int nEnd, const char* set, bool bKeep);

    mutable std::string m_strLastFind; // own copy of the last searched text; m_pszLastFind points here

    // Every change of the text counts m_nEdits up (writing m_str directly does not). The HTML
    // operations keep an index of their markers in the page that describes the text as of
    // one count, and build it anew when the count has moved on.
    void NoteEdit() { ++m_nEdits; }
    unsigned m_nEdits = 0;
    std::shared_ptr<HtmlPageIndexData> m_pHtmlIndex; // not copied: a copy starts without one
    bool m_bHtmlMarkerIndex = true;                  // see HtmlUseMarkerIndex
    friend class HtmlPageIndex;
};

// Concatenation: a copy of the left operand with the right one appended.
CCharz operator+(const CCharz& a, const CCharz& b);
CCharz operator+(const CCharz& a, const char* b);
CCharz operator+(const char* a, const CCharz& b);
CCharz operator+(const CCharz& a, const CString& b);
CCharz operator+(const CString& a, const CCharz& b);
CCharz operator+(const CCharz& a, char b);
CCharz operator+(char a, const CCharz& b);
CCharz operator+(const CCharz& a, int b);
CCharz operator+(int a, const CCharz& b);
CCharz operator+(const CCharz& a, long b);
CCharz operator+(long a, const CCharz& b);
CCharz operator+(const CCharz& a, unsigned long b);
CCharz operator+(unsigned long a, const CCharz& b);
CCharz operator+(const CCharz& a, double b);
CCharz operator+(double a, const CCharz& b);
CCharz operator+(const CCharz& a, float b);
CCharz operator+(float a, const CCharz& b);
CCharz operator+(const CCharz& a, bool b);
CCharz operator+(bool a, const CCharz& b);

CCharz operator-(const CCharz& z, int n); // last n characters dropped
CCharz operator*(const CCharz& z, int n); // the text n + 1 times

// Comparison through the left operand's Compare.
#define CORVINA_CHARZ_COMPARISONS(Left, Right)   \
    bool operator==(Left a, Right b);             \
    bool operator!=(Left a, Right b);             \
    bool operator<(Left a, Right b);              \
    bool operator>(Left a, Right b);              \
    bool operator<=(Left a, Right b);             \
    bool operator>=(Left a, Right b);
CORVINA_CHARZ_COMPARISONS(const CCharz&, const CCharz&)
CORVINA_CHARZ_COMPARISONS(const CCharz&, const char*)
CORVINA_CHARZ_COMPARISONS(const char*, const CCharz&)
CORVINA_CHARZ_COMPARISONS(const CCharz&, const CString&)
CORVINA_CHARZ_COMPARISONS(const CString&, const CCharz&)
#undef CORVINA_CHARZ_COMPARISONS
