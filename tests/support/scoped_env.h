#pragma once
// An environment variable set (or removed) for the life of the object, then restored.

#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnv {
public:
    // Sets pszName to strValue; std::nullopt removes it.
    ScopedEnv(const char* pszName, const std::optional<std::string>& value)
        : m_strName(pszName)
    {
        if (const char* pszOld = std::getenv(pszName))
            m_old = pszOld;
        if (value)
            setenv(pszName, value->c_str(), 1);
        else
            unsetenv(pszName);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_strName.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_strName.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_strName;
    std::optional<std::string> m_old;
};
