// corvina-bl2seq: the local BLAST two-sequence service on 127.0.0.1.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <iostream>
#include <thread>

#include "analysis/local_service_address.h"
#include "service/bl2seq_server.h"

namespace {

// Exit status of a command line that could not be parsed.
constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Corvina's local BLAST two-sequence service: the form and its output page on 127.0.0.1, "
                 "aligned by NCBI BLAST+ blastn.",
                 "corvina-bl2seq"};
    int nPort = kLocalServicePort;
    app.add_option("--port", nPort, "Port on 127.0.0.1; 0 picks a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.footer("When ready it prints the form's address on one line, then serves until SIGINT or SIGTERM.\n"
               "Exit status: 0 stopped by a signal, 1 port not available or serving failed, 2 wrong usage.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : kUsageError;
    }

    // The signals wait for sigwait in this thread; blocked before any other thread starts, so
    // that none of httplib's threads takes them. SIGUSR1 tells that serving has ended by itself.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A browser that leaves while its page is written must not end the service.
    signal(SIGPIPE, SIG_IGN);

    Bl2seqServer server;
    if (!server.Bind(nPort)) {
        std::cerr << "corvina-bl2seq: cannot listen on 127.0.0.1:" << nPort << "\n";
        return 1;
    }
    std::cout << server.FormAddress() << std::endl;

    std::atomic<bool> bServeOk{true};
    std::thread serving([&server, &bServeOk] {
        bServeOk = server.Serve();
        kill(getpid(), SIGUSR1);
    });
    int nSignal = 0;
    sigwait(&signals, &nSignal);
    server.Stop();
    serving.join();
    if (nSignal == SIGUSR1 && !bServeOk) {
        std::cerr << "corvina-bl2seq: serving failed\n";
        return 1;
    }
    return 0;
}
