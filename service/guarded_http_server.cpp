#include "service/guarded_http_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <string>

#include "service/bl2seq_server.h"
#include "service/bounded_socket_stream.h"
#include "service/request_head.h"
#include "service/status_answers.h"

namespace {

// What one connection may deliver in all: the head and the body, with room for the
// framing of a chunked body.
constexpr std::size_t kMaxConnectionBytes = kMaxRequestHeadBytes + 2 * kMaxRequestBodyBytes + 65536;

bool IsHeadRequest(std::string_view received)
{
    return received.substr(0, 5) == "HEAD ";
}

} // namespace

GuardedHttpServer::GuardedHttpServer(const ConnectionLimits& limits)
    : m_limits(limits)
{
    m_limits.nWorkers = std::max<std::size_t>(1, m_limits.nWorkers);
    new_task_queue = [this] {
        auto* pQueue = new ConnectionQueue(m_limits.nWorkers, m_limits.nWaiting);
        m_pQueue = pQueue;
        return pQueue;
    };
}

bool GuardedHttpServer::RaiseBacklog()
{
    // The library listens with a backlog of 5: a burst of clients would see their connection
    // attempts dropped and retried a second later.
    const socket_t sock = svr_sock_;
    return sock != INVALID_SOCKET && ::listen(sock, SOMAXCONN) == 0;
}

void GuardedHttpServer::RefuseAtOnce(socket_t sock)
{
    // Never blocks: on the accepting thread, or while the server stops. What the client has
    // sent already is read first, so that closing does not reset the connection before the
    // answer is read.
    const std::string answer = RefusalAnswer(503);
    char scratch[4096];
    for (int i = 0; i < 64 && recv(sock, scratch, sizeof scratch, MSG_DONTWAIT) > 0; ++i) {
    }
    [[maybe_unused]] const ssize_t n = send(sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(sock, SHUT_WR);
    close(sock);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    ConnectionQueue* pQueue = m_pQueue;
    if (svr_sock_ == INVALID_SOCKET || (pQueue && pQueue->IsRefusing())) {
        RefuseAtOnce(sock);
        return true;
    }
    bool bAnswered = false;
    try {
        bAnswered = ServeConnection(sock);
    } catch (const std::exception&) {
        // Out of memory while judging or answering: the connection ends, the service goes on.
    }
    CloseAfterAnswer(sock, m_limits);
    return bAnswered;
}

bool GuardedHttpServer::ServeConnection(socket_t sock)
{
    BoundedSocketStream stream(sock, m_limits, kMaxConnectionBytes);
    // The head is judged again only when a line has ended or the last line has grown past a
    // limit, so that a head arriving byte by byte costs no more than one arriving at once.
    // The request line is judged as it grows (it is at most 8 KiB), so that junk is refused
    // with its first bytes.
    std::size_t nJudged = 0;
    std::size_t nLineStart = 0;
    for (bool bFirst = true;; bFirst = false) {
        const std::string_view received = stream.Buffered();
        const bool bLineEnded = received.find('\n', nJudged) != std::string_view::npos;
        if (bLineEnded)
            nLineStart = received.rfind('\n') + 1;
        if (bFirst || bLineEnded || nLineStart == 0 || received.size() - nLineStart > kMaxHeaderLineBytes ||
            received.size() > kMaxRequestHeadBytes) {
            const RequestHeadVerdict verdict = JudgeRequestHead(received, kMaxRequestBodyBytes);
            if (verdict.kind == RequestHeadVerdict::Kind::Complete)
                break;
            if (verdict.kind == RequestHeadVerdict::Kind::Refuse)
                return stream.WriteAll(RefusalAnswer(verdict.nStatus, IsHeadRequest(received)));
        }
        nJudged = received.size();
        if (!stream.Receive()) {
            // Nothing came, or the client went away: nobody to answer. A head that stopped
            // half-way is answered: 400 when the client has finished sending, else 408.
            if (stream.Buffered().empty() || stream.LastEnd() == BoundedSocketStream::End::Failed)
                return false;
            const int nStatus = stream.LastEnd() == BoundedSocketStream::End::Closed ? 400 : 408;
            return stream.WriteAll(RefusalAnswer(nStatus, IsHeadRequest(stream.Buffered())));
        }
    }
    bool bConnectionClosed = false;
    return process_request(stream, true, bConnectionClosed, nullptr);
}
