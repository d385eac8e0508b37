#pragma once
// Helpers for the CCharz tests: the two warning texts and a way into error state.

#include <gmock/gmock.h>

#include <cctype>
#include <cstring>
#include <string>

#include "platform/allocation.h"
#include "tests/support/charz_text.h"
#include "text/charz.h"

// The allocation conditions as the argument warnings name them.
inline constexpr const char* kCondCallocCopy =
    "(m_str = (char*) calloc( (size_t)ilen+1, (size_t)sizeof(char))) != NULL";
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

// "<source file>.cpp\r\n<line>", the place a warning names. (No std::regex: g++ 12 warns
// inside it when building with the sanitizers.)
inline bool IsSourcePlace(const std::string& text)
{
    const std::size_t nBreak = text.find("\r\n");
    if (nBreak == std::string::npos || nBreak <= 4 || text.compare(nBreak - 4, 4, ".cpp") != 0)
        return false;
    for (std::size_t i = 0; i < nBreak - 4; ++i)
        if (!std::isalnum(static_cast<unsigned char>(text[i])) && text[i] != '_')
            return false;
    const std::string line = text.substr(nBreak + 2);
    return !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
}

// "Argument : <condition>\r\nist falsch !\r\n<source file>\r\n<line>"
MATCHER_P(IsArgumentMessage, condition, "is the argument warning for " + std::string(condition))
{
    const std::string head = std::string("Argument : ") + condition + "\r\nist falsch !\r\n";
    if (arg.compare(0, head.size(), head) != 0)
        return false;
    return IsSourcePlace(arg.substr(head.size()));
}

// "Fehler : <source file>\r\n<line>"
MATCHER(IsStateMessage, "is the error-state warning")
{
    const std::string head = "Fehler : ";
    return arg.compare(0, head.size(), head) == 0 && IsSourcePlace(arg.substr(head.size()));
}

// Puts z into error state the way a failed allocation does, without a box.
inline void ForceErrorState(CCharz& z)
{
    const bool bMsgBox = z.m_bMsgBox;
    z.m_bMsgBox = false;
    {
        AllocationFailureScope fail(0);
        z.SetString("lost");
    }
    z.m_bMsgBox = bMsgBox;
}

