#pragma once
// How much of the service one client may hold, and for how long. Requests come from the
// same machine: a well-formed one arrives in milliseconds, so the times can be short.

#include <chrono>
#include <cstddef>

struct ConnectionLimits {
    // Connections served at the same time (each may run blastn).
    std::size_t nWorkers = 32;
    // Accepted connections that wait for a worker; one more is answered 503 at once.
    std::size_t nWaiting = 96;
    // The longest pause while a request arrives; then it is answered 408 (or 400 by the
    // HTTP library when the body stopped) and the connection closed.
    std::chrono::milliseconds idle{1000};
    // The longest a whole request may take to arrive, however steadily it trickles in.
    std::chrono::milliseconds request{5000};
    // The longest the answer may take to leave, from its first byte.
    std::chrono::milliseconds write{10000};
    // After the answer, how long the rest of a request is read and dropped before the
    // connection closes (closing with unread bytes resets it, and the client may lose the
    // answer), and the most that is read.
    std::chrono::milliseconds linger{2000};
    std::chrono::milliseconds lingerIdle{500};
    std::size_t nLingerBytes = 16 * 1024 * 1024;
};
