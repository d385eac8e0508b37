#pragma once
// Only the core library's own sources may use this header.
#ifndef CORVINA_CORE_INTERNAL
#error "an internal header of corvina_core"
#endif
// A text argument of an editing operation that stays valid while the object is edited.
// (Not part of the public interface.)

#include <cstring>
#include <functional>

#include "platform/allocation.h"
#include "text/charz.h"

// Deleting and inserting move the characters of the block and realloc may move the block
// itself, so a text that lies inside the edited object (z.ReplaceAll(z, ...), a pointer
// into z's own text) would change or dangle half-way through. Such a text is copied once
// before the first change; any other text is used where it is.
class ArgumentCopy {
public:
    ArgumentCopy(const CCharz& target, const char* text, int n)
        : m_text(text)
    {
        if (!text || !target.m_str)
            return;
        const bool bInside = std::less_equal<const char*>()(target.m_str, text)
                          && std::less<const char*>()(text, target.m_str + target.m_len + 1);
        if (!bInside)
            return;
        m_copy = static_cast<char*>(CorvinaCalloc(static_cast<std::size_t>(n) + 1, 1));
        if (m_copy && n > 0)
            std::memcpy(m_copy, text, static_cast<std::size_t>(n));
        m_text = m_copy;
        m_bFailed = m_copy == nullptr;
    }
    ~ArgumentCopy() { CorvinaFree(m_copy); }
    ArgumentCopy(const ArgumentCopy&) = delete;
    ArgumentCopy& operator=(const ArgumentCopy&) = delete;

    // The text to use; null when it was null to begin with or could not be copied.
    const char* get() const { return m_text; }
    // The copy could not be allocated: the operation has to fail like any allocation.
    bool failed() const { return m_bFailed; }

private:
    const char* m_text;
    char* m_copy = nullptr;
    bool m_bFailed = false;
};
