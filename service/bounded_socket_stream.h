#pragma once
// One connection's socket as the HTTP library's stream, with the limits of ConnectionLimits:
// a read waits at most the idle time and never past the request's deadline, and the
// connection may deliver only so many bytes. The request's head can be received ahead and
// judged; the library then reads it again from the buffer.

#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>

#include "service/connection_limits.h"

class BoundedSocketStream final : public httplib::Stream {
public:
    // Why receiving stopped.
    enum class End { None, Closed, TimedOut, TooLarge, Failed };

    BoundedSocketStream(socket_t sock, const ConnectionLimits& limits, std::size_t nMaxReadBytes);

    // Receives the next bytes into the buffer without consuming them; false when none came
    // (see LastEnd).
    bool Receive();
    // What has been received and not yet read.
    std::string_view Buffered() const;
    End LastEnd() const { return m_end; }
    // Writes all of text; false when the connection broke or the write deadline passed.
    bool WriteAll(std::string_view text);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_sock; }

private:
    using Clock = std::chrono::steady_clock;

    // Milliseconds to wait for the socket now: the pause allowed, never past the deadline.
    int WaitMilliseconds(std::chrono::milliseconds pause, Clock::time_point deadline) const;

    socket_t m_sock;
    ConnectionLimits m_limits;
    std::size_t m_nMaxReadBytes;
    std::size_t m_nReadBytes = 0;
    Clock::time_point m_readDeadline;
    Clock::time_point m_writeDeadline{};
    bool m_bWriting = false;
    std::string m_buffer;
    std::size_t m_nConsumed = 0;
    End m_end = End::None;
};

// Ends the answer's side of the connection, reads and drops what the client still sends
// (within the linger limits), and closes the socket.
void CloseAfterAnswer(socket_t sock, const ConnectionLimits& limits);
