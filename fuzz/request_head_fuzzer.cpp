// The judge of the service's request heads, fed the bytes of a connection. The service judges
// the request line as it grows and the header lines when they end or pass a limit, so every
// such shorter part of the bytes must agree with the whole: a part judged refused gives the same refusal for the whole, and a
// complete head is still incomplete one byte before its end. A complete head ends with its
// empty line and never passes the limits.

#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "service/request_head.h"

namespace {

constexpr std::size_t kBodyLimit = 1000;

using Kind = RequestHeadVerdict::Kind;

bool IsStatusOfARefusal(int nStatus)
{
    switch (nStatus) {
    case 400: case 411: case 413: case 414: case 415: case 416: case 431: case 501: case 505:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    const RequestHeadVerdict whole = JudgeRequestHead(received, kBodyLimit);
    switch (whole.kind) {
    case Kind::Complete:
        FUZZ_CHECK(whole.nHeadBytes >= 4 && whole.nHeadBytes <= received.size());
        FUZZ_CHECK(whole.nHeadBytes <= kMaxRequestHeadBytes);
        FUZZ_CHECK(received.substr(whole.nHeadBytes - 4, 4) == "\r\n\r\n");
        FUZZ_CHECK(whole.nStatus == 0);
        // What follows the head is the body's: it changes nothing.
        FUZZ_CHECK(JudgeRequestHead(received.substr(0, whole.nHeadBytes), kBodyLimit).kind == Kind::Complete);
        FUZZ_CHECK(JudgeRequestHead(received.substr(0, whole.nHeadBytes - 1), kBodyLimit).kind == Kind::NeedMore);
        break;
    case Kind::Refuse:
        FUZZ_CHECK(IsStatusOfARefusal(whole.nStatus));
        break;
    case Kind::NeedMore:
        FUZZ_CHECK(received.size() <= kMaxRequestHeadBytes);
        FUZZ_CHECK(received.find("\r\n\r\n") == std::string_view::npos);
        break;
    }
    // Every part the service may have judged on the way agrees with the whole: each line end,
    // and the request line as it grows (every length at its start, then a sample of them, so
    // that one input stays quick).
    const std::size_t nFirstLineEnd = received.find('\n');
    for (std::size_t nEnd = 0; nEnd < received.size(); ++nEnd) {
        const bool bInFirstLine = nEnd < nFirstLineEnd;
        const bool bFirstLinePart = bInFirstLine && (nEnd < 256 || nEnd % 61 == 0);
        if (received[nEnd] != '\n' && !bFirstLinePart)
            continue;
        const RequestHeadVerdict part = JudgeRequestHead(received.substr(0, nEnd + 1), kBodyLimit);
        if (part.kind == Kind::Refuse) {
            FUZZ_CHECK(whole.kind == Kind::Refuse && whole.nStatus == part.nStatus);
            break;
        }
        if (part.kind == Kind::Complete) {
            FUZZ_CHECK(whole.kind == Kind::Complete && whole.nHeadBytes == part.nHeadBytes);
            break;
        }
    }
    return 0;
}
