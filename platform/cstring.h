/*
 * Holds its text in a std::string. A null pointer given to a constructor, to assignment or to +=
 * becomes the empty text or adds nothing.
 */
#pragma once
// The framework string that CCharz converts from and to: a value type holding 8-bit text.

#include <string>

class CString {
public:
    CString() = default;
    CString(const char* psz) : m_text(psz ? psz : "") {}
    // Copies exactly nLength bytes, including any NUL among them. A null pointer or a length of
    // zero or less gives the empty text.
    CString(const char* psz, int nLength) : m_text(psz ? psz : "", psz && nLength > 0 ? nLength : 0) {}
    CString(const std::string& text) : m_text(text) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const char* GetString() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    // Uses at(), so any index outside the text throws std::out_of_range. A negative index becomes
    // a huge size_t and throws too.
    char GetAt(int i) const { return m_text.at(static_cast<std::size_t>(i)); }
    const std::string& str() const { return m_text; }

    CString& operator=(const char* psz)
    {
        m_text = psz ? psz : "";
        return *this;
    }
    CString& operator+=(const CString& other)
    {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const char* psz)
    {
        if (psz)
            m_text += psz;
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_text += ch;
        return *this;
    }

private:
    std::string m_text;
};
