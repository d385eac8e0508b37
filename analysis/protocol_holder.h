#pragma once
// The holder of the protocol text, which the protocol viewer shows, copies and saves and
// the problem report mails. It lives without a window, so the analysis can write the
// protocol wherever it runs.

#include "text/charz.h"

class CProtokollHolder {
public:
    CProtokollHolder() : m_czProtokoll("\r\n") {}
    CProtokollHolder(const CProtokollHolder&) = delete;
    CProtokollHolder& operator=(const CProtokollHolder&) = delete;

    void ResetProtokoll() { m_czProtokoll = "\r\n"; }          // back to one empty line
    void AppendProtokoll(const char* psz) { m_czProtokoll += psz; }
    void AppendProtokoll(const CCharz& cz) { m_czProtokoll += cz; }
    CCharz GetProtokoll() const { return m_czProtokoll; }

    CCharz m_czProtokoll;
};

