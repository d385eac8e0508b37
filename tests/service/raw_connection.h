#pragma once
// A client that speaks raw bytes to a server on the loopback: for requests no HTTP library
// would send, for clients that stop half-way, and for holding connections open.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

class RawConnection {
public:
    explicit RawConnection(int nPort)
    {
        m_sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(nPort));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(m_sock);
            m_sock = -1;
        }
    }
    ~RawConnection()
    {
        if (m_sock >= 0)
            close(m_sock);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return m_sock >= 0; }

    // False when the server no longer takes bytes (it may have answered and closed).
    bool Send(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t n = send(m_sock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // Tells the server that nothing more comes.
    void EndSending() { shutdown(m_sock, SHUT_WR); }

    struct Answer {
        std::string strBytes;
        bool bClosed = false; // the server closed the connection (rather than the wait ending)
        int Status() const
        {
            if (strBytes.compare(0, 9, "HTTP/1.1 ") != 0 || strBytes.size() < 12)
                return 0;
            return std::stoi(strBytes.substr(9, 3));
        }
        bool Has(std::string_view text) const { return strBytes.find(text) != std::string::npos; }
    };

    // Reads until the server closes the connection or nothing comes for `wait`.
    Answer ReadUntilClosed(std::chrono::milliseconds wait)
    {
        Answer answer;
        char buf[16384];
        for (;;) {
            pollfd pfd{m_sock, POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(wait.count())) <= 0)
                return answer;
            const ssize_t n = recv(m_sock, buf, sizeof buf, 0);
            if (n <= 0) {
                answer.bClosed = true;
                return answer;
            }
            answer.strBytes.append(buf, static_cast<std::size_t>(n));
        }
    }

private:
    int m_sock = -1;
};
