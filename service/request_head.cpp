#include "service/request_head.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/strings.h"

namespace {

using Verdict = RequestHeadVerdict;

constexpr std::size_t kMaxRangeBytes = 64;

Verdict Refuse(int nStatus)
{
    return {Verdict::Kind::Refuse, 0, nStatus};
}

// tchar of RFC 9110: the letters of a method or a field name.
bool IsTokenChar(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsToken(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (!IsTokenChar(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// 0 when the request line is one the service can serve, else the status to refuse it with.
// The line comes without its CR LF.
int JudgeRequestLine(std::string_view line, std::string_view* pMethod, std::string_view* pVersion)
{
    const std::size_t nFirst = line.find(' ');
    const std::size_t nSecond = nFirst == std::string_view::npos ? nFirst : line.find(' ', nFirst + 1);
    if (nSecond == std::string_view::npos || line.find(' ', nSecond + 1) != std::string_view::npos)
        return 400;
    const std::string_view method = line.substr(0, nFirst);
    const std::string_view target = line.substr(nFirst + 1, nSecond - nFirst - 1);
    const std::string_view version = line.substr(nSecond + 1);
    if (!IsToken(method) || target.empty())
        return 400;
    for (const char c : target)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return 400;
    const bool bVersionForm = version.size() == 8 && version.substr(0, 5) == "HTTP/" && version[5] >= '0' &&
                              version[5] <= '9' && version[6] == '.' && version[7] >= '0' && version[7] <= '9';
    if (!bVersionForm)
        return 400;
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return 505;
    if (method != "GET" && method != "HEAD" && method != "POST")
        return 501;
    *pMethod = method;
    *pVersion = version;
    return 0;
}

// The value of Content-Length, or nothing when it is not a plain number; a list of equal
// numbers (as a proxy may join them) counts as one.
std::optional<std::uint64_t> ContentLength(std::string_view value)
{
    std::optional<std::uint64_t> length;
    std::size_t nPos = 0;
    while (nPos <= value.size()) {
        std::size_t nEnd = value.find(',', nPos);
        if (nEnd == std::string_view::npos)
            nEnd = value.size();
        const std::string_view item = Trimmed(value.substr(nPos, nEnd - nPos));
        nPos = nEnd + 1;
        if (item.empty() || item.size() > 18 || item.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        const std::uint64_t n = std::stoull(std::string(item));
        if (length && *length != n)
            return std::nullopt;
        length = n;
    }
    return length;
}

// 400 when the start of a request line (without its line feed; at most the longest line)
// already shows a malformed line, whatever follows; else 0. The words come one blank apart:
// a method of token letters, a target without blanks or control bytes, "HTTP/d.d" and the
// carriage return. So binary bytes and junk are answered at once, not after the idle time.
int JudgeRequestLineStart(std::string_view start)
{
    static constexpr std::string_view kVersionForm = "HTTP/0.0\r";
    enum class Word { Method, Target, Version } word = Word::Method;
    std::size_t nWordStart = 0;
    for (std::size_t i = 0; i < start.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(start[i]);
        switch (word) {
        case Word::Method:
            if (c == ' ' && i > nWordStart) {
                word = Word::Target;
                nWordStart = i + 1;
            } else if (!IsTokenChar(c)) {
                return 400;
            }
            break;
        case Word::Target:
            if (c == ' ' && i > nWordStart) {
                word = Word::Version;
                nWordStart = i + 1;
            } else if (c <= ' ' || c == 0x7F) {
                return 400;
            }
            break;
        case Word::Version: {
            const std::size_t k = i - nWordStart;
            if (k >= kVersionForm.size())
                return 400;
            const bool bDigit = kVersionForm[k] == '0';
            if (bDigit ? (c < '0' || c > '9') : c != static_cast<unsigned char>(kVersionForm[k]))
                return 400;
            break;
        }
        }
    }
    return 0;
}

} // namespace

RequestHeadVerdict JudgeRequestHead(std::string_view received, std::size_t nMaxBodyBytes)
{
    const std::size_t nLineEnd = received.find('\n');
    const std::size_t nLineSoFar = nLineEnd == std::string_view::npos ? received.size() : nLineEnd;
    if (const int nStatus = JudgeRequestLineStart(received.substr(0, std::min(nLineSoFar, kMaxRequestLineBytes))))
        return Refuse(nStatus);
    if (nLineEnd == std::string_view::npos)
        return received.size() > kMaxRequestLineBytes ? Refuse(414) : Verdict{};
    if (nLineEnd + 1 > kMaxRequestLineBytes)
        return Refuse(414);
    if (nLineEnd == 0 || received[nLineEnd - 1] != '\r')
        return Refuse(400);
    std::string_view method, version;
    if (const int nStatus = JudgeRequestLine(received.substr(0, nLineEnd - 1), &method, &version))
        return Refuse(nStatus);

    std::optional<std::uint64_t> contentLength;
    bool bContentLengthSeen = false, bChunked = false, bTransferEncodingSeen = false;
    int nHostFields = 0;
    std::size_t nPos = nLineEnd + 1;
    for (;;) {
        const std::size_t nEnd = received.find('\n', nPos);
        if (nEnd == std::string_view::npos) {
            const bool bTooLong = received.size() > kMaxRequestHeadBytes || received.size() - nPos > kMaxHeaderLineBytes;
            return bTooLong ? Refuse(431) : Verdict{};
        }
        if (nEnd + 1 > kMaxRequestHeadBytes || nEnd + 1 - nPos > kMaxHeaderLineBytes)
            return Refuse(431);
        if (nEnd == nPos || received[nEnd - 1] != '\r')
            return Refuse(400);
        const std::string_view line = received.substr(nPos, nEnd - 1 - nPos);
        nPos = nEnd + 1;
        if (line.empty())
            break;
        const std::size_t nColon = line.find(':');
        if (nColon == std::string_view::npos || !IsToken(line.substr(0, nColon)))
            return Refuse(400); // also a folded line, which starts with a blank
        const std::string_view name = line.substr(0, nColon);
        const std::string_view value = Trimmed(line.substr(nColon + 1));
        for (const char c : value)
            if (c == '\0' || c == '\r')
                return Refuse(400);
        if (EqualsNoCase(name, "Host")) {
            ++nHostFields;
        } else if (EqualsNoCase(name, "Content-Length")) {
            const std::optional<std::uint64_t> length = ContentLength(value);
            if (!length || (bContentLengthSeen && contentLength != length))
                return Refuse(400);
            bContentLengthSeen = true;
            contentLength = length;
        } else if (EqualsNoCase(name, "Content-Encoding")) {
            // The HTTP library would unpack a compressed body beyond every size limit.
            if (!EqualsNoCase(value, "identity"))
                return Refuse(415);
        } else if (EqualsNoCase(name, "Range")) {
            // The pages are small and made for each request; many ranges would make the
            // library repeat the page once for each.
            if (value.find(',') != std::string_view::npos || value.size() > kMaxRangeBytes)
                return Refuse(416);
        } else if (EqualsNoCase(name, "Transfer-Encoding")) {
            if (bTransferEncodingSeen || !EqualsNoCase(value, "chunked"))
                return Refuse(bTransferEncodingSeen ? 400 : 501);
            bTransferEncodingSeen = bChunked = true;
        }
    }
    // HTTP/1.1 asks for exactly one Host field; HTTP/1.0 may leave it out (the foreign-host
    // rule refuses it later).
    if (nHostFields > 1 || (nHostFields == 0 && version == "HTTP/1.1"))
        return Refuse(400);
    // Both framings at once is how requests are smuggled past a proxy.
    if (bContentLengthSeen && bTransferEncodingSeen)
        return Refuse(400);
    if (contentLength && *contentLength > nMaxBodyBytes)
        return Refuse(413);
    if (method == "POST" && !bContentLengthSeen && !bChunked)
        return Refuse(411);
    return {Verdict::Kind::Complete, nPos, 0};
}
