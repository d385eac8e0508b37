/*
 * Wraps one accepted socket as the HTTP library's stream and keeps it within ConnectionLimits.
 * Receive fills a buffer that Buffered shows without consuming, so a caller can inspect the
 * request head first; read then hands out those same bytes before asking Receive for more. All
 * reads share one deadline set at construction, all writes one set at the first write, and every
 * wait is cut by WaitMilliseconds. CloseAfterAnswer is the separate last step once an answer has
 * left.
 */
#include "service/bounded_socket_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Bytes asked of recv per call, and the size of the stack buffers in Receive and CloseAfterAnswer.
constexpr std::size_t kReceiveChunk = 16384;

// Waits until the socket is ready for events; false on a timeout or an error.
bool WaitFor(socket_t sock, short events, int nMilliseconds)
{
    pollfd pfd{sock, events, 0};
    // A signal interrupting poll retries with the full timeout; any ready count, error events
    // included, returns true and leaves recv or send to report the outcome.
    for (;;) {
        const int n = poll(&pfd, 1, nMilliseconds);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0;
    }
}

// For a family other than IPv4 or IPv6, ip becomes empty and port keeps the caller's value.
void Address(const sockaddr_storage& addr, std::string& ip, int& port)
{
    char sz[INET6_ADDRSTRLEN] = "";
    if (addr.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(addr);
        inet_ntop(AF_INET, &in.sin_addr, sz, sizeof sz);
        port = ntohs(in.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(addr);
        inet_ntop(AF_INET6, &in6.sin6_addr, sz, sizeof sz);
        port = ntohs(in6.sin6_port);
    }
    ip = sz;
}

} // namespace

// The request deadline starts here, so the whole request must arrive within limits.request of the
// stream's creation.
BoundedSocketStream::BoundedSocketStream(socket_t sock, const ConnectionLimits& limits, std::size_t nMaxReadBytes)
    : m_sock(sock)
    , m_limits(limits)
    , m_nMaxReadBytes(nMaxReadBytes)
    , m_readDeadline(Clock::now() + limits.request)
{
}

int BoundedSocketStream::WaitMilliseconds(std::chrono::milliseconds pause, Clock::time_point deadline) const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Example: a pause of 1000 ms with 300 ms left gives 300; past the deadline the negative rest
    // is clamped to 0, so poll returns at once.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, std::min(pause, left).count()));
}

bool BoundedSocketStream::Receive()
{
    // Once an end is recorded it sticks: later calls fail without touching the socket and LastEnd
    // keeps the first reason.
    if (m_end != End::None)
        return false;
    if (m_nReadBytes >= m_nMaxReadBytes) {
        m_end = End::TooLarge;
        return false;
    }
    // Past the deadline nothing more is read, even what has already arrived.
    if (Clock::now() >= m_readDeadline || !WaitFor(m_sock, POLLIN, WaitMilliseconds(m_limits.idle, m_readDeadline))) {
        m_end = End::TimedOut;
        return false;
    }
    char chunk[kReceiveChunk];
    // Example: with 100 bytes left of the budget, at most 100 are asked for, so the check above
    // trips only once the budget is fully used.
    const std::size_t nWant = std::min(sizeof chunk, m_nMaxReadBytes - m_nReadBytes);
    ssize_t n;
    do {
        n = recv(m_sock, chunk, nWant, 0);
    } while (n < 0 && errno == EINTR);
    // 0 from recv means the peer stopped sending; a negative result other than EINTR is a failure.
    if (n <= 0) {
        m_end = n == 0 ? End::Closed : End::Failed;
        return false;
    }
    // The buffer is dropped once read, so that it holds at most one chunk past the head.
    if (m_nConsumed == m_buffer.size()) {
        m_buffer.clear();
        m_nConsumed = 0;
    }
    m_buffer.append(chunk, static_cast<std::size_t>(n));
    m_nReadBytes += static_cast<std::size_t>(n);
    return true;
}

std::string_view BoundedSocketStream::Buffered() const
{
    return std::string_view(m_buffer).substr(m_nConsumed);
}

bool BoundedSocketStream::is_readable() const
{
    return m_nConsumed < m_buffer.size() ||
           (m_end == End::None && WaitFor(m_sock, POLLIN, WaitMilliseconds(m_limits.idle, m_readDeadline)));
}

bool BoundedSocketStream::is_writable() const
{
    // Before the first write there is no write deadline yet, so a fresh one bounds this wait.
    const Clock::time_point deadline = m_bWriting ? m_writeDeadline : Clock::now() + m_limits.write;
    return WaitFor(m_sock, POLLOUT, WaitMilliseconds(m_limits.write, deadline));
}

ssize_t BoundedSocketStream::read(char* ptr, size_t size)
{
    // Only an empty buffer leads to a socket read; 0 reports an orderly close, -1 a timeout, the
    // size limit or an error.
    if (m_nConsumed == m_buffer.size() && !Receive())
        return m_end == End::Closed ? 0 : -1;
    const std::size_t n = std::min(size, m_buffer.size() - m_nConsumed);
    std::memcpy(ptr, m_buffer.data() + m_nConsumed, n);
    m_nConsumed += n;
    return static_cast<ssize_t>(n);
}

ssize_t BoundedSocketStream::write(const char* ptr, size_t size)
{
    // The deadline starts with the first write and is shared by all later ones, so limits.write
    // bounds the whole answer, not each piece.
    if (!m_bWriting) {
        m_bWriting = true;
        m_writeDeadline = Clock::now() + m_limits.write;
    }
    // Without waiting in send: a blocking send of a large answer to a client that reads
    // slowly would wait for all of it, past the deadline.
    for (;;) {
        if (!WaitFor(m_sock, POLLOUT, WaitMilliseconds(m_limits.write, m_writeDeadline)))
            return -1;
        const ssize_t n = send(m_sock, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        // A sent count, possibly partial, or a hard error goes back to the caller; EINTR and a
        // full send buffer loop back to poll.
        if (n >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return n;
        if (Clock::now() >= m_writeDeadline)
            return -1;
    }
}

bool BoundedSocketStream::WriteAll(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = write(text.data(), text.size());
        if (n <= 0)
            return false;
        // Partial sends resume where they stopped; a result of 0 or less abandons the rest.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void BoundedSocketStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(m_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        Address(addr, ip, port);
}

void BoundedSocketStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getsockname(m_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        Address(addr, ip, port);
}

void CloseAfterAnswer(socket_t sock, const ConnectionLimits& limits)
{
    using Clock = std::chrono::steady_clock;
    // Half-closing first lets the client see the answer end while its remaining request bytes are
    // still drained.
    shutdown(sock, SHUT_WR);
    const Clock::time_point deadline = Clock::now() + limits.linger;
    std::size_t nDropped = 0;
    char scratch[kReceiveChunk];
    while (nDropped < limits.nLingerBytes) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Each wait is the shorter of lingerIdle and the time left: with 2000 ms linger and 500 ms
        // idle, a silent client ends the drain after 500 ms.
        if (left.count() <= 0 || !WaitFor(sock, POLLIN, static_cast<int>(std::min(left, limits.lingerIdle).count())))
            break;
        const ssize_t n = recv(sock, scratch, sizeof scratch, 0);
        // An interrupted recv adds nothing and tries again; end of stream or any other error stops
        // draining.
        if (n <= 0 && !(n < 0 && errno == EINTR))
            break;
        nDropped += static_cast<std::size_t>(std::max<ssize_t>(n, 0));
    }
    close(sock);
}
