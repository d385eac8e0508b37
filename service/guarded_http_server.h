#pragma once
// The HTTP library's server with the service's guards around each connection: one request
// per connection; the request's head is judged while it arrives and refused at once when it
// cannot be served; reading waits within ConnectionLimits; at most nWorkers + nWaiting
// connections are held, one more is answered 503; after the answer the connection closes.

#include <httplib.h>

#include <atomic>

#include "service/connection_limits.h"
#include "service/connection_queue.h"

class GuardedHttpServer final : public httplib::Server {
public:
    explicit GuardedHttpServer(const ConnectionLimits& limits);
    // After binding: lets the kernel keep a burst of new connections until they are accepted.
    bool RaiseBacklog();

private:
    bool process_and_close_socket(socket_t sock) override;
    // The 503 answer, without waiting for anything, and the end of the connection.
    static void RefuseAtOnce(socket_t sock);
    // Serves the one request of a connection; false when nothing could be answered.
    bool ServeConnection(socket_t sock);

    ConnectionLimits m_limits;
    // The queue of the current listen; the library creates it and deletes it when listening
    // ends, after the last connection has been handled (the pointer is not used after that).
    std::atomic<ConnectionQueue*> m_pQueue{nullptr};
};
