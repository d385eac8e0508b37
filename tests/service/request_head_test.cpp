// Judging a request's head while it arrives: what must wait for more bytes, what is whole,
// and the status of every refusal.

#include <gtest/gtest.h>

#include <string>

#include "service/request_head.h"

namespace {

using Kind = RequestHeadVerdict::Kind;

// The body limit for every judgement here is inclusive. 1000 is accepted (PostWithLength), while
// 1001 and 2000 give 413.
constexpr std::size_t kBodyLimit = 1000;

// The expected status is compared only when the expected kind is Refuse.
struct HeadCase {
    const char* pszName;
    std::string strReceived;
    Kind kind;
    int nStatus; // for Refuse
};

// The given headers are followed by "\r\n" as the head's empty line. Post("") therefore lacks any
// Content-Length and expects 411.
std::string Get(const std::string& strHeaders)
{
    return "GET /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: 127.0.0.1:8642\r\n" + strHeaders + "\r\n";
}

std::string Post(const std::string& strHeaders)
{
    return "POST /blast/bl2seq/wblast2.cgi? HTTP/1.1\r\nHost: 127.0.0.1:8642\r\n" + strHeaders + "\r\n";
}

class RequestHeadTest : public testing::TestWithParam<HeadCase> {};

TEST_P(RequestHeadTest, Judges)
{
    const HeadCase& c = GetParam();
    // Judges all bytes received so far as one buffer. NeedMore means they do not yet decide the
    // case; Refuse may come before the head is whole.
    const RequestHeadVerdict verdict = JudgeRequestHead(c.strReceived, kBodyLimit);
    EXPECT_EQ(verdict.kind, c.kind);
    if (c.kind == Kind::Refuse) {
        EXPECT_EQ(verdict.nStatus, c.nStatus);
    }
}

// "GET /" plus kMaxRequestLineBytes letters, so the request line is too long even before its
// version.
const std::string kLongTarget = "GET /" + std::string(kMaxRequestLineBytes, 'a') + " HTTP/1.1\r\n";

// Arriving cases are partial lines, refused once no continuation could mend them: "GET / HTTP/1."
// waits, "GET / HTTP/1.11" is refused. A control byte within the first kMaxRequestLineBytes gives
// 400, one only beyond them gives 414. Repeated equal lengths pass, differing ones or a length
// with chunked give 400. A length too large for a number gives 400, not 413. LongTargetArriving
// takes kMaxRequestLineBytes + 1 bytes, without a line end, and still expects 414.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestHeadTest,
    testing::Values(
        HeadCase{"Nothing", "", Kind::NeedMore, 0},
        HeadCase{"HalfARequestLine", "GET /blast/bl2", Kind::NeedMore, 0},
        HeadCase{"RequestLineWithoutHeaders", "GET / HTTP/1.1\r\n", Kind::NeedMore, 0},
        HeadCase{"HeadersWithoutTheEmptyLine", "GET / HTTP/1.1\r\nHost: x\r\n", Kind::NeedMore, 0},
        HeadCase{"HeaderCutInTwo", "GET / HTTP/1.1\r\nHo", Kind::NeedMore, 0},
        HeadCase{"Get", Get(""), Kind::Complete, 0},
        HeadCase{"Head", "HEAD / HTTP/1.0\r\n\r\n", Kind::Complete, 0},
        HeadCase{"PostWithLength", Post("Content-Length: 1000\r\n"), Kind::Complete, 0},
        HeadCase{"PostChunked", Post("Transfer-Encoding: Chunked\r\n"), Kind::Complete, 0},
        HeadCase{"RepeatedEqualLengths", Post("Content-Length: 5, 5\r\nContent-Length: 5\r\n"), Kind::Complete, 0},
        HeadCase{"EmptyHeaderValue", Get("X-Empty:\r\n"), Kind::Complete, 0},
        HeadCase{"OldVersionWithoutHost", "GET / HTTP/1.0\r\n\r\n", Kind::Complete, 0},
        HeadCase{"WithoutHost", "GET / HTTP/1.1\r\nX-A: 1\r\n\r\n", Kind::Refuse, 400},
        HeadCase{"TwoHosts", Get("host: 127.0.0.1:8642\r\n"), Kind::Refuse, 400},
        HeadCase{"UnknownMethod", "BREW /pot HTTP/1.1\r\n", Kind::Refuse, 501},
        HeadCase{"MethodNotServed", "DELETE / HTTP/1.1\r\nHost: x\r\n\r\n", Kind::Refuse, 501},
        HeadCase{"LowerCaseMethod", "get / HTTP/1.1\r\n", Kind::Refuse, 501},
        HeadCase{"HttpTwo", "GET / HTTP/2.0\r\n", Kind::Refuse, 505},
        HeadCase{"NotAVersion", "GET / HTTP/1\r\n", Kind::Refuse, 400},
        HeadCase{"Junk", "hello\r\n", Kind::Refuse, 400},
        HeadCase{"BareLineFeed", "GET / HTTP/1.1\n", Kind::Refuse, 400},
        HeadCase{"TwoBlanks", "GET  / HTTP/1.1\r\n", Kind::Refuse, 400},
        HeadCase{"FourWords", "GET / x HTTP/1.1\r\n", Kind::Refuse, 400},
        HeadCase{"ControlByteInTarget", std::string("GET /\x01 HTTP/1.1\r\n"), Kind::Refuse, 400},
        HeadCase{"Binary", std::string("\x00\xff\xfe\x13\r\n", 6), Kind::Refuse, 400},
        // The start of a request line that no continuation can mend.
        HeadCase{"BinaryArriving", "\x16\x03\x01", Kind::Refuse, 400},
        HeadCase{"BlankFirstArriving", " GET", Kind::Refuse, 400},
        HeadCase{"ControlByteInTargetArriving", "GET /a\tb", Kind::Refuse, 400},
        HeadCase{"NotAVersionArriving", "GET / HTTQ", Kind::Refuse, 400},
        HeadCase{"LongVersionArriving", "GET / HTTP/1.11", Kind::Refuse, 400},
        HeadCase{"VersionArriving", "GET / HTTP/1.", Kind::NeedMore, 0},
        HeadCase{"ControlByteInALongTarget", "GET /\x01" + std::string(kMaxRequestLineBytes, 'a'), Kind::Refuse, 400},
        HeadCase{"ControlByteBeyondTheLongestLine", "GET /" + std::string(kMaxRequestLineBytes, 'a') + "\x01",
                 Kind::Refuse, 414},
        HeadCase{"EmptyFirstLine", "\r\n", Kind::Refuse, 400},
        HeadCase{"HeaderWithoutColon", Get("Host 127.0.0.1\r\n"), Kind::Refuse, 400},
        HeadCase{"FoldedHeader", Get("X-A: 1\r\n  continued\r\n"), Kind::Refuse, 400},
        HeadCase{"BlankBeforeColon", Get("X-A : 1\r\n"), Kind::Refuse, 400},
        HeadCase{"HeaderWithBareLineFeed", "GET / HTTP/1.1\r\nHost: x\n", Kind::Refuse, 400},
        HeadCase{"NulInHeader", Get(std::string("X-A: a\0b\r\n", 10)), Kind::Refuse, 400},
        HeadCase{"LengthNotANumber", Post("Content-Length: zwölf\r\n"), Kind::Refuse, 400},
        HeadCase{"NegativeLength", Post("Content-Length: -1\r\n"), Kind::Refuse, 400},
        HeadCase{"DifferingLengths", Post("Content-Length: 5\r\nContent-Length: 6\r\n"), Kind::Refuse, 400},
        HeadCase{"LengthAndChunked", Post("Content-Length: 5\r\nTransfer-Encoding: chunked\r\n"), Kind::Refuse, 400},
        HeadCase{"UnknownCoding", Post("Transfer-Encoding: gzip, chunked\r\n"), Kind::Refuse, 501},
        HeadCase{"TooLong", Post("Content-Length: 1001\r\n"), Kind::Refuse, 413},
        HeadCase{"HugeLength", Post("Content-Length: 99999999999999999999999\r\n"), Kind::Refuse, 400},
        HeadCase{"PostWithoutLength", Post(""), Kind::Refuse, 411},
        HeadCase{"Compressed", Post("Content-Length: 10\r\nContent-Encoding: gzip\r\n"), Kind::Refuse, 415},
        HeadCase{"NotCompressed", Post("Content-Length: 10\r\nContent-Encoding: identity\r\n"), Kind::Complete, 0},
        HeadCase{"OneRange", Get("Range: bytes=0-99\r\n"), Kind::Complete, 0},
        HeadCase{"ManyRanges", Get("Range: bytes=0-,0-,0-\r\n"), Kind::Refuse, 416},
        HeadCase{"LongRange", Get("Range: bytes=" + std::string(100, '1') + "-\r\n"), Kind::Refuse, 416},
        HeadCase{"LongTargetArriving", kLongTarget.substr(0, kMaxRequestLineBytes + 1), Kind::Refuse, 414},
        HeadCase{"LongTarget", kLongTarget, Kind::Refuse, 414},
        HeadCase{"LongHeaderArriving", "GET / HTTP/1.1\r\nX-A: " + std::string(kMaxHeaderLineBytes, 'x'),
                 Kind::Refuse, 431},
        HeadCase{"LongHeader", Get("X-A: " + std::string(kMaxHeaderLineBytes, 'x') + "\r\n"), Kind::Refuse, 431},
        HeadCase{"ManyHeaders", Get([] {
                     // 800 lines of about twenty bytes each. No single line is long, so the 431
                     // must come from the head as a whole.
                     std::string s;
                     for (int i = 0; i < 800; ++i)
                         s += "X-Header-" + std::to_string(i) + ": value\r\n";
                     return s;
                 }()),
                 Kind::Refuse, 431}),
    [](const testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.pszName); });

// The body's first bytes may come with the head; the head's length tells where it starts,
// and a refusal does not wait for the rest of the head.
TEST(RequestHeadLength, EndsAfterTheEmptyLine)
{
    // The head ends at its empty line, so the 4 body bytes after it are not counted in nHeadBytes.
    const std::string strHead = Post("Content-Length: 4\r\n");
    const RequestHeadVerdict verdict = JudgeRequestHead(strHead + "seq1", kBodyLimit);
    ASSERT_EQ(verdict.kind, Kind::Complete);
    EXPECT_EQ(verdict.nHeadBytes, strHead.size());

    // Unfinished input is refused early. PUT gets 501 before the Host line is complete, and a
    // length of 2000 gets 413 with only 5 body bytes present.
    EXPECT_EQ(JudgeRequestHead("PUT / HTTP/1.1\r\nHo", kBodyLimit).nStatus, 501);
    EXPECT_EQ(JudgeRequestHead(Post("Content-Length: 2000\r\n") + "seq1=", kBodyLimit).nStatus, 413);
}

} // namespace
