#pragma once
// Only the core library's own sources may use this header.
#ifndef CORVINA_CORE_INTERNAL
#error "an internal header of corvina_core"
#endif
// Checks shared by the CCharz sources (not part of the public interface).

#include <cstring>

// The file name shown in the messages, without its folders.
constexpr const char* CharzSourceName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return name;
}

#define CHARZ_HERE CharzSourceName(__FILE__), __LINE__

// Refuses an operation while the object is in error state or locked.
#define CHARZ_REFUSE_IF_BLOCKED(result)          \
    do {                                         \
        if (IsBlocked()) {                       \
            ShowStateMessage(CHARZ_HERE);        \
            return result;                       \
        }                                        \
    } while (0)

// Refuses an operation whose argument fails the check; conditionText is the text shown.
#define CHARZ_CHECK_ARGUMENT(check, conditionText, result) \
    do {                                                   \
        if (!(check)) {                                    \
            ShowArgumentMessage(conditionText, CHARZ_HERE);\
            return result;                                 \
        }                                                  \
    } while (0)

// Condition texts of the allocation checks, as the messages show them.
inline constexpr const char* kCondCallocCopy =
    "(m_str = (char*) calloc( (size_t)ilen+1, (size_t)sizeof(char))) != NULL";
inline constexpr const char* kCondCallocChar =
    "(m_str = (char*) calloc( (size_t)2, (size_t)sizeof(char))) != NULL";
inline constexpr const char* kCondCallocEmpty =
    "(m_str = (char*) calloc( (size_t)1, (size_t)sizeof(char))) != NULL";
inline constexpr const char* kCondCallocMid =
    "(m_str = (char*) calloc( (size_t)end-start+1, (size_t)sizeof(char))) != NULL";
inline constexpr const char* kCondReallocAppend =
    "(m_str = (char*) realloc( m_str, (size_t) ((m_len+ilen+1)*sizeof(char)) )) != NULL";
inline constexpr const char* kCondReallocChar =
    "(m_str = (char*) realloc( m_str, (size_t) ((m_len+2)*sizeof(char)) )) != NULL";
inline constexpr const char* kCondReallocDelete =
    "( m_str = (char*) realloc(m_str, (size_t) (m_len-diff+1)*sizeof(char)) ) != NULL";
inline constexpr const char* kCondReallocTruncate =
    "( m_str = (char*) realloc(m_str, (size_t) (len+1)*sizeof(char)) ) != NULL";
inline constexpr const char* kCondReallocShorten =
    "( m_str = (char*) realloc(m_str, (size_t) (m_len+len+1)*sizeof(char)) ) != NULL";

// Length of a text pointer, null counting as empty, as an int.
inline int TextLength(const char* psz)
{
    return psz ? static_cast<int>(std::strlen(psz)) : 0;
}
