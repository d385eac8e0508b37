#pragma once
// ABIF, the file format of Applied Biosystems' capillary sequencers (.ab1): a directory of
// tagged entries, big-endian. Only what a read needs is taken: the base calls and their
// qualities.

#include <string>
#include <string_view>
#include <vector>

struct AbifCalls {
    std::string strBases;                  // as the file holds them
    std::vector<unsigned char> qualities;  // one per base; empty when the file has none
};

// Reads the calls of the sequencer's base caller (PBAS 2 with PCON 2; the edited PBAS 1 with
// PCON 1 where those are missing). The bytes begin with "ABIF", or carry a MacBinary header
// of 128 bytes before it. False with a German reason (UTF-8, no full stop) when the
// directory or an entry lies outside the file or the qualities do not match the bases. A
// file without base calls (a fragment analysis) gives true and no bases.
bool ReadAbifCalls(std::string_view bytes, AbifCalls* pCalls, std::string* pstrReason);
