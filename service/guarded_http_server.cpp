#include "service/guarded_http_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "service/bl2seq_server.h"
#include "service/bounded_socket_stream.h"
#include "service/request_head.h"
#include "service/status_answers.h"

namespace {

// What one connection may deliver in all: the head and the body, with room for the
// framing of a chunked body.
constexpr std::size_t kMaxConnectionBytes = kMaxRequestHeadBytes + 2 * kMaxRequestBodyBytes + 65536;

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

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    ConnectionQueue* pQueue = m_pQueue;
    if (svr_sock_ == INVALID_SOCKET) {
        // Stopping: what still waits in the queue is closed unanswered.
        close(sock);
        return false;
    }
    if (pQueue && pQueue->IsRefusing()) {
        // On the accepting thread: a short answer that cannot block, then close.
        const std::string answer = RefusalAnswer(503);
        [[maybe_unused]] const ssize_t n = send(sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        shutdown(sock, SHUT_WR);
        close(sock);
        return true;
    }
    const bool bAnswered = ServeConnection(sock);
    CloseAfterAnswer(sock, m_limits);
    return bAnswered;
}

bool GuardedHttpServer::ServeConnection(socket_t sock)
{
    BoundedSocketStream stream(sock, m_limits, kMaxConnectionBytes);
    for (;;) {
        const RequestHeadVerdict verdict = JudgeRequestHead(stream.Buffered(), kMaxRequestBodyBytes);
        if (verdict.kind == RequestHeadVerdict::Kind::Complete)
            break;
        if (verdict.kind == RequestHeadVerdict::Kind::Refuse)
            return stream.WriteAll(RefusalAnswer(verdict.nStatus));
        if (!stream.Receive()) {
            // Nothing came, or the client went away: nobody to answer. A head that stopped
            // half-way is answered: 400 when the client has finished sending, else 408.
            if (stream.Buffered().empty() || stream.LastEnd() == BoundedSocketStream::End::Failed)
                return false;
            return stream.WriteAll(RefusalAnswer(stream.LastEnd() == BoundedSocketStream::End::Closed ? 400 : 408));
        }
    }
    bool bConnectionClosed = false;
    return process_request(stream, true, bConnectionClosed, nullptr);
}
