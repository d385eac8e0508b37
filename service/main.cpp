// corvina-bl2seq: the local BLAST two-sequence service on 127.0.0.1.

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cerrno>
#include <iostream>
#include <string>
#include <thread>

#include "analysis/local_service_address.h"
#include "platform/german_command_line.h"
#include "service/bl2seq_server.h"

namespace {

// A port number, checked on the text before CLI11 converts it, so that a word is told as
// plainly as a number out of range.
std::string CheckPort(const std::string& text)
{
    const bool bDigits = !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos;
    if (bDigits && std::stoi(text) <= 65535)
        return {};
    return "\xC2\xBB" + text + "\xC2\xAB ist keine ganze Zahl von 0 bis 65535";
}

// Why the port could not be bound, as far as the error number tells.
std::string BindProblem(int nErrno)
{
    switch (nErrno) {
    case EADDRINUSE: return "der Port ist schon belegt (l\xC3\xA4uft der Dienst schon?)";
    case EACCES: return "Ports unter 1024 darf nur der Systemverwalter \xC3\xB6" "ffnen";
    default: return "der Port ist belegt oder nicht erlaubt";
    }
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Corvinas lokaler BLAST-Dienst f\xC3\xBCr zwei Sequenzen: das Formular und seine Ergebnisseite "
                 "auf 127.0.0.1, verglichen von blastn (NCBI BLAST+).",
                 "corvina-bl2seq"};
    UseGermanHelp(app);
    int nPort = kLocalServicePort;
    app.add_option("--port", nPort, "Port auf 127.0.0.1; 0 w\xC3\xA4hlt einen freien")
        ->type_name("ZAHL")
        ->capture_default_str()
        ->check(CLI::Validator(CheckPort, ""));
    app.footer("Ist der Dienst bereit, gibt er die Adresse des Formulars in einer Zeile aus und antwortet dann,\n"
               "bis SIGINT oder SIGTERM kommt.\n"
               "R\xC3\xBC" "ckgabewert: 0 durch ein Signal beendet, 1 Port nicht verf\xC3\xBCgbar oder Dienst "
               "ausgefallen, 2 falscher Aufruf.");
    const int nParsed = ParseCommandLine(app, argc, argv, std::cout, std::cerr);
    if (nParsed >= 0)
        return nParsed;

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
    errno = 0;
    if (!server.Bind(nPort)) {
        std::cerr << "corvina-bl2seq: Der Dienst kann 127.0.0.1:" << nPort << " nicht \xC3\xB6" "ffnen: " << BindProblem(errno)
                  << ".\n";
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
        std::cerr << "corvina-bl2seq: Der Dienst ist unerwartet ausgefallen.\n";
        return 1;
    }
    return 0;
}
