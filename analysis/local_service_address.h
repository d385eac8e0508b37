#pragma once
// Where the local BLAST two-sequence service listens, and its two pages. The settings'
// defaults point the program at it, and corvina-bl2seq serves it there.

#include <string>

inline constexpr char kLocalServiceHost[] = "127.0.0.1";
inline constexpr int kLocalServicePort = 8642;
// The form, and the output page the form posts to.
inline constexpr char kFormPath[] = "/blast/bl2seq/bl2.html";
inline constexpr char kOutputPath[] = "/blast/bl2seq/wblast2.cgi";

// "http://127.0.0.1:8642" for the default port.
inline std::string LocalServiceBase(int nPort = kLocalServicePort)
{
    return std::string("http://") + kLocalServiceHost + ":" + std::to_string(nPort);
}
