#pragma once
// corvina-bl2seq's HTTP server: the two-sequence form and its output page on 127.0.0.1.
// GET kFormPath gives the form; POST kOutputPath runs AlignTwoSequences and shows its page.
// It answers only requests whose Host is 127.0.0.1:PORT or localhost:PORT (403 otherwise),
// refuses bodies over kMaxRequestBodyBytes (413) and answers bad input with a German error
// page (400). Each connection carries one request and is held within ConnectionLimits; a
// request that cannot be served is answered at once (see GuardedHttpServer).

#include <cstddef>
#include <memory>
#include <string>

#include "service/connection_limits.h"

inline constexpr std::size_t kMaxRequestBodyBytes = 1024 * 1024;

class Bl2seqServer {
public:
    explicit Bl2seqServer(const ConnectionLimits& limits = {});
    ~Bl2seqServer();
    Bl2seqServer(const Bl2seqServer&) = delete;
    Bl2seqServer& operator=(const Bl2seqServer&) = delete;

    // Binds 127.0.0.1:nPort, 0 for a free port, and listens; false when that fails. Once.
    bool Bind(int nPort);
    // The bound port; 0 before Bind.
    int Port() const;
    // "http://127.0.0.1:PORT/blast/bl2seq/bl2.html".
    std::string FormAddress() const;
    // Answers requests until Stop; false when serving broke down. Call after Bind.
    bool Serve();
    // Makes Serve return, or keeps it from starting; from any thread, any time.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
