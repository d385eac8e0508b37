// The service's connections as a client sees them on the socket: requests the service cannot
// serve are answered at once and the connection closed; slow and silent clients are let go
// within the limits; connections beyond the bound are refused; well-formed requests are
// served while malformed ones keep arriving.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "service/bl2seq_server.h"
#include "tests/service/raw_connection.h"

namespace {

using namespace std::chrono_literals;

// Longer than any limit below, shorter than a kept-alive connection would be held.
constexpr auto kAnswerWait = 3000ms;

// Limits small enough for each test to end in seconds. They are ordered idle (300ms) below request
// (1500ms) below kAnswerWait (3000ms). A silent client is therefore cut by idle, and a trickling
// one by the request deadline, both before the client stops reading.
ConnectionLimits ShortLimits()
{
    ConnectionLimits limits;
    limits.nWorkers = 4;
    limits.nWaiting = 8;
    limits.idle = 300ms;
    limits.request = 1500ms;
    limits.write = 2000ms;
    limits.linger = 500ms;
    limits.lingerIdle = 100ms;
    return limits;
}

// Runs one Bl2seqServer on its own thread for the life of the object. Each test builds a fresh
// one, so no test sees another test's connections or counts.
class ServiceOnLoopback {
public:
    explicit ServiceOnLoopback(const ConnectionLimits& limits)
        : m_server(limits)
    {
        // The serving thread starts only when Bind succeeds; otherwise no thread exists and the
        // destructor's joinable check skips the join.
        if (m_server.Bind(0))
            m_serving = std::thread([this] { m_server.Serve(); });
    }
    ~ServiceOnLoopback()
    {
        // Stop comes before the join, the order the join relies on to end while Serve is running.
        m_server.Stop();
        if (m_serving.joinable())
            m_serving.join();
    }
    int Port() const { return m_server.Port(); }
    // The address RawConnection actually connects to (the loopback) with the bound port, so
    // requests carrying it count as addressed to this service.
    std::string Host() const { return "127.0.0.1:" + std::to_string(Port()); }

    // A request whose "{HOST}" is the service's own address.
    std::string Request(std::string strTemplate) const
    {
        const std::string strMarker = "{HOST}";
        // Replaces every "{HOST}", not just the first. A cut-off marker such as "{HO" never
        // matches and is sent as written, which the head-stopped cases rely on.
        for (std::size_t nPos; (nPos = strTemplate.find(strMarker)) != std::string::npos;)
            strTemplate.replace(nPos, strMarker.size(), Host());
        return strTemplate;
    }

    // Each exchange opens a new connection. With bEndSending the write half is shut after sending,
    // so the server sees the end of input rather than a pause. The read lasts until the server
    // closes or sends nothing for kAnswerWait.
    RawConnection::Answer Exchange(const std::string& strRequest, bool bEndSending = false) const
    {
        RawConnection connection(Port());
        // EXPECT rather than ASSERT, since the function returns a value. A failed connect leaves a
        // socket of -1, which poll ignores, so the answer comes back empty and unclosed after the
        // wait.
        EXPECT_TRUE(connection.Connected());
        connection.Send(strRequest);
        if (bEndSending)
            connection.EndSending();
        return connection.ReadUntilClosed(kAnswerWait);
    }

private:
    Bl2seqServer m_server;
    std::thread m_serving;
};

// One complete GET head for the form page, already ending in its empty line.
const char kForm[] = "GET /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: {HOST}\r\n\r\n";

// One refusal: the request template, whether the client shuts its sending side after it, and the
// expected status.
struct RefusalCase {
    const char* pszName;
    std::string strRequest;
    bool bEndSending;
    int nStatus;
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

// Every refusal must carry its status, close the connection, announce Connection: close, and send
// the restrictive Content-Security-Policy with the German-language page.
TEST_P(RefusalTest, AnswersAndCloses)
{
    const RefusalCase& c = GetParam();
    const ServiceOnLoopback service(ShortLimits());
    const RawConnection::Answer answer = service.Exchange(service.Request(c.strRequest), c.bEndSending);
    EXPECT_EQ(answer.Status(), c.nStatus) << answer.strBytes;
    EXPECT_TRUE(answer.bClosed) << "the connection stayed open";
    EXPECT_TRUE(answer.Has("\r\nConnection: close\r\n")) << answer.strBytes;
    EXPECT_TRUE(answer.Has("\r\nContent-Security-Policy: default-src 'none'")) << answer.strBytes;
    EXPECT_TRUE(answer.Has("<html lang=\"de\">")) << answer.strBytes;
}

// Stops before the head's empty line so each case adds its own headers, then "\r\n" and any body.
const std::string kPost = "POST /blast/bl2seq/wblast2.cgi? HTTP/1.1\r\nHost: {HOST}\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n";

// The last two cases differ only in bEndSending. A client that shuts its sending side mid-head
// expects 400. One that just stays silent expects 408 once the 300ms idle limit passes. Both
// CutOffBody cases announce 500 body bytes but send about ten.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusalTest,
    testing::Values(
        RefusalCase{"UnknownMethod", "BREW /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: {HOST}\r\n\r\n", false, 501},
        RefusalCase{"MethodNotServed", "DELETE /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: {HOST}\r\n\r\n", false, 501},
        RefusalCase{"Junk", "hello\r\n\r\n", false, 400},
        RefusalCase{"BinaryWithoutLineEnd", std::string("\x16\x03\x01\x02\x00\x01\x00", 7), false, 400},
        RefusalCase{"Binary", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 15), false, 400},
        RefusalCase{"HttpTwo", "GET / HTTP/2.0\r\nHost: {HOST}\r\n\r\n", false, 505},
        RefusalCase{"OversizedHeader", "GET / HTTP/1.1\r\nHost: {HOST}\r\nX-A: " + std::string(20000, 'x') + "\r\n\r\n",
                    false, 431},
        RefusalCase{"LongAddress", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: {HOST}\r\n\r\n", false, 414},
        RefusalCase{"PostWithoutLength", kPost + "\r\nseq1=ACGT", false, 411},
        RefusalCase{"CompressedBody", kPost + "Content-Encoding: gzip\r\nContent-Length: 4\r\n\r\nseq1", false, 415},
        RefusalCase{"ManyRanges", "GET /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: {HOST}\r\nRange: bytes=0-,0-\r\n\r\n",
                    false, 416},
        RefusalCase{"BodyTooLargeAnnounced", kPost + "Content-Length: 2000000\r\n\r\nseq1=", false, 413},
        RefusalCase{"ForeignHost", "GET /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: corvina.example\r\n\r\n", false, 403},
        RefusalCase{"WithoutHost", "GET /blast/bl2seq/bl2.html HTTP/1.1\r\n\r\n", false, 400},
        RefusalCase{"UnknownPage", "GET /nirgends HTTP/1.1\r\nHost: {HOST}\r\n\r\n", false, 404},
        RefusalCase{"CutOffBody", kPost + "Content-Length: 500\r\n\r\nseq1=ACGT&seq2=", false, 400},
        RefusalCase{"CutOffBodyClientDone", kPost + "Content-Length: 500\r\n\r\nseq1=ACGT&seq2=", true, 400},
        RefusalCase{"HeadStoppedClientDone", "GET /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: {HO", true, 400},
        RefusalCase{"HeadStoppedClientWaiting", "GET /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: {HO", false, 408}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.pszName); });

// A HEAD answer announces its page's length but sends no page, refused or not, so that a
// client reading it does not take the page for the start of another answer.
TEST(GuardedConnection, HeadRefusalsEndAfterTheirHeaders)
{
    // Four HEAD refusals: overlapping ranges, a header line without colon, a head cut inside the
    // Host value, and an unknown page. Only a status of 400 or more is required of each.
    const ServiceOnLoopback service(ShortLimits());
    for (const char* pszRequest :
         {"HEAD /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: {HOST}\r\nRange: bytes=0-,0-\r\n\r\n",
          "HEAD /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: {HOST}\r\nX-A \r\n\r\n",
          "HEAD /blast/bl2seq/bl2.html HTTP/1.1\r\nHost: {HO", "HEAD /nirgends HTTP/1.1\r\nHost: {HOST}\r\n\r\n"}) {
        SCOPED_TRACE(pszRequest);
        const RawConnection::Answer answer = service.Exchange(service.Request(pszRequest));
        EXPECT_GE(answer.Status(), 400);
        EXPECT_TRUE(answer.bClosed);
        EXPECT_TRUE(answer.Has("\r\nContent-Length: ")) << answer.strBytes;
        // The first empty line must be the last bytes received: nEnd + 4 equal to the size means
        // no page followed the headers.
        const std::size_t nEnd = answer.strBytes.find("\r\n\r\n");
        ASSERT_NE(nEnd, std::string::npos) << answer.strBytes;
        EXPECT_EQ(nEnd + 4, answer.strBytes.size()) << answer.strBytes;
    }
}

TEST(GuardedConnection, ServesOneRequestAndCloses)
{
    const ServiceOnLoopback service(ShortLimits());
    const RawConnection::Answer answer = service.Exchange(service.Request(kForm));
    EXPECT_EQ(answer.Status(), 200);
    EXPECT_TRUE(answer.bClosed);
    EXPECT_TRUE(answer.Has("\r\nConnection: close\r\n"));

    // A second request on the same connection is not served: one answer, then the end.
    const RawConnection::Answer twice = service.Exchange(service.Request(std::string(kForm) + kForm));
    EXPECT_EQ(twice.Status(), 200);
    EXPECT_TRUE(twice.bClosed);
    // Searching from offset 1 skips the status line at offset 0. Any later "HTTP/1.1" would be the
    // start of a second answer.
    EXPECT_EQ(twice.strBytes.find("HTTP/1.1", 1), std::string::npos);
}

// The client sends the whole oversized body before it reads; the answer must survive that
// rather than be lost to a reset connection.
TEST(GuardedConnection, ATooLargeBodyStillGetsItsAnswer)
{
    ConnectionLimits limits = ShortLimits();
    // The linger limits are raised above ShortLimits (500ms and 100ms) to cover the time a 2 MiB
    // upload may still take after the refusal.
    limits.linger = 3000ms;
    limits.lingerIdle = 1000ms;
    const ServiceOnLoopback service(limits);
    RawConnection connection(service.Port());
    ASSERT_TRUE(connection.Connected());
    // 2097152 + 5 bytes, announced in full in Content-Length. That is above the 2000000 that
    // already gets 413 in BodyTooLargeAnnounced.
    const std::string strBody = "seq1=" + std::string(2 * 1024 * 1024, 'A');
    bool bSentAll = false;
    // Sending runs on its own thread so that reading proceeds at the same time. On one thread,
    // Send could block on full socket buffers while the answer sits unread. bSentAll is read only
    // after the join.
    std::thread sending([&] {
        bSentAll = connection.Send(service.Request(kPost + "Content-Length: " + std::to_string(strBody.size()) +
                                                  "\r\n\r\n")) &&
                   connection.Send(strBody);
    });
    const RawConnection::Answer answer = connection.ReadUntilClosed(kAnswerWait);
    sending.join();
    EXPECT_EQ(answer.Status(), 413) << answer.strBytes.substr(0, 200);
    EXPECT_TRUE(bSentAll) << "the connection was reset while the client was still sending";
}

// One byte now and then, never pausing long enough to be idle: the request's deadline ends it.
TEST(GuardedConnection, ASlowClientIsLetGoAtTheDeadline)
{
    const ServiceOnLoopback service(ShortLimits());
    RawConnection connection(service.Port());
    ASSERT_TRUE(connection.Connected());
    std::atomic<bool> bDone{false};
    // A byte every 100ms stays under the 300ms idle limit. The head of kForm, about sixty bytes,
    // would take some six seconds, far past the 1500ms request limit. The trailing spaces only
    // keep the loop going.
    std::thread trickling([&] {
        const std::string strRequest = service.Request(std::string(kForm) + std::string(100, ' '));
        for (const char c : strRequest) {
            // bDone ends the trickle once reading is over. A failed Send means the server no
            // longer takes bytes.
            if (bDone || !connection.Send(std::string(1, c)))
                return;
            std::this_thread::sleep_for(100ms);
        }
    });
    const RawConnection::Answer answer = connection.ReadUntilClosed(kAnswerWait);
    bDone = true;
    trickling.join();
    EXPECT_EQ(answer.Status(), 408) << answer.strBytes;
    EXPECT_TRUE(answer.bClosed);
}

TEST(GuardedConnection, RefusesConnectionsBeyondTheBound)
{
    // Two workers and one waiting place hold three connections. Idle and request are raised to
    // 5000ms so the held ones are not let go during the reads below, which wait 500ms on each held
    // connection.
    ConnectionLimits limits = ShortLimits();
    limits.nWorkers = 2;
    limits.nWaiting = 1;
    limits.idle = 5000ms;
    limits.request = 5000ms;
    const ServiceOnLoopback service(limits);

    // Silent clients: two are served, one waits, the others are refused at once.
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < 6; ++i)
        silent.push_back(std::make_unique<RawConnection>(service.Port()));
    int nRefused = 0;
    for (const auto& connection : silent) {
        // A held connection sends nothing, so its read ends unclosed after 500ms; a refused one is
        // answered and closed.
        const RawConnection::Answer answer = connection->ReadUntilClosed(500ms);
        if (answer.bClosed) {
            EXPECT_EQ(answer.Status(), 503) << answer.strBytes;
            EXPECT_TRUE(answer.Has("\r\nRetry-After: 1\r\n"));
            ++nRefused;
        } else {
            EXPECT_TRUE(answer.strBytes.empty()) << answer.strBytes;
        }
    }
    // Six connections less the three held: exactly 3 refused.
    EXPECT_EQ(nRefused, 3);

    // Once they are gone, the service answers again.
    silent.clear();
    // The server may still count the closed connections for a moment. Up to 50 tries 20ms apart
    // (about a second) allow 503 answers until the first other status, which must then be 200.
    for (int nTry = 0; nTry < 50; ++nTry) {
        const RawConnection::Answer answer = service.Exchange(service.Request(kForm));
        if (answer.Status() != 503) {
            EXPECT_EQ(answer.Status(), 200);
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    ADD_FAILURE() << "the service kept refusing after the silent clients left";
}

TEST(GuardedConnection, ServesWellFormedRequestsWhileMalformedOnesArrive)
{
    const ServiceOnLoopback service(ShortLimits());
    // Each pair is a request template and whether to shut sending after it. The "{HO" head ends
    // input mid-line. The 30000-byte header never gets a line end.
    const std::vector<std::pair<std::string, bool>> malformed = {
        {"BREW / HTTP/1.1\r\nHost: {HOST}\r\n\r\n", false},
        {kPost + "Content-Length: 500\r\n\r\nseq1=", false}, // holds a worker until it is idle
        {std::string("\x00\x01\x02\xff\r\n\r\n", 8), false},
        {"GET / HTTP/1.1\r\nHost: {HO", true},
        {"GET / HTTP/1.1\r\nX-A: " + std::string(30000, 'x'), false},
    };
    std::atomic<bool> bStop{false};
    std::atomic<int> nMalformedAnswered{0};
    std::vector<std::thread> attackers;
    // Two threads start at offsets 0 and 1 of the list and step through it until bStop. Each
    // exchange uses its own connection.
    for (int t = 0; t < 2; ++t)
        attackers.emplace_back([&, t] {
            for (std::size_t i = t; !bStop; ++i) {
                const auto& [strRequest, bEnd] = malformed[i % malformed.size()];
                // Counts only answers of 400 or more. A read that ends without a status line gives
                // 0 and is not counted.
                if (service.Exchange(service.Request(strRequest), bEnd).Status() >= 400)
                    ++nMalformedAnswered;
            }
        });
    int nServed = 0;
    // Runs while both threads keep sending malformed requests. All 20 form requests must get 200
    // with the four workers of ShortLimits.
    for (int i = 0; i < 20; ++i)
        if (service.Exchange(service.Request(kForm)).Status() == 200)
            ++nServed;
    // Set before the joins; without it both loops never end.
    bStop = true;
    for (std::thread& attacker : attackers)
        attacker.join();
    EXPECT_EQ(nServed, 20);
    EXPECT_GT(nMalformedAnswered.load(), 0);
}

} // namespace
