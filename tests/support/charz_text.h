#pragma once
// A CCharz's text for comparisons in tests.

#include <cstring>
#include <string>

#include "text/charz.h"

// The text as m_len counts it; flags a missing block or a terminator out of place, so that a
// comparison shows a broken object instead of reading past it.
inline std::string Text(const CCharz& z)
{
    if (!z.m_str)
        return "<null>";
    if (std::strlen(z.m_str) != static_cast<std::size_t>(z.m_len))
        return "<m_len " + std::to_string(z.m_len) + " but text '" + z.m_str + "'>";
    return std::string(z.m_str, static_cast<std::size_t>(z.m_len));
}
