#include "service/bl2seq_server.h"

#include <sys/socket.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "align/alignment_parameters.h"
#include "align/two_sequence_alignment.h"
#include "analysis/local_service_address.h"
#include "service/bl2seq_pages.h"
#include "service/form_fields.h"
#include "service/guarded_http_server.h"
#include "service/status_answers.h"
#include "platform/strings.h"

namespace {

const std::string kLoopback = kLocalServiceHost;
const char kHtml[] = "text/html; charset=utf-8";

void SendError(httplib::Response& res, int nStatus, const std::string& strTitle, const std::string& strMessage)
{
    res.status = nStatus;
    res.set_content(ErrorPage(strTitle, strMessage), kHtml);
}

const char kBadInputTitle[] = "Eingabe nicht verwendbar";

} // namespace

struct Bl2seqServer::Impl {
    GuardedHttpServer server;
    std::atomic<int> nPort{0};
    std::atomic<bool> bStopRequested{false};
    std::atomic<bool> bServing{false};

    explicit Impl(const ConnectionLimits& limits);
    bool IsOwnHost(const std::string& strHost) const;
    static std::string StripScheme(const std::string& strOrigin);
    void AnswerPost(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader);
};

Bl2seqServer::Impl::Impl(const ConnectionLimits& limits)
    : server(limits)
{
    // SO_REUSEADDR only: httplib's default would also set SO_REUSEPORT, which lets a second
    // instance bind the same port instead of failing.
    server.set_socket_options([](socket_t sock) {
        const int nYes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &nYes, sizeof nYes);
    });
    server.set_payload_max_length(kMaxRequestBodyBytes);
    httplib::Headers headers;
    for (const auto& [name, value] : ServiceHeaders())
        headers.emplace(name, value);
    server.set_default_headers(headers);

    // A page on another site may make the browser send requests here, under a name of its
    // own that resolves to 127.0.0.1; the Host header gives that away.
    // A page elsewhere may also post a form here under the right host name; browsers name
    // the page's origin, and only our own form may start a blastn run.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const bool bForeignPost = req.method == "POST" && req.has_header("Origin") &&
                                  !IsOwnHost(StripScheme(req.get_header_value("Origin")));
        if (IsOwnHost(req.get_header_value("Host")) && !bForeignPost)
            return httplib::Server::HandlerResponse::Unhandled;
        SendError(res, 403, "Zugriff verweigert",
                  "Dieser Dienst antwortet nur unter der Adresse 127.0.0.1:" + std::to_string(nPort.load()) +
                      " oder localhost:" + std::to_string(nPort.load()) + ".");
        return httplib::Server::HandlerResponse::Handled;
    });

    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            res.set_content(StatusPage(res.status), kHtml);
            return httplib::Server::HandlerResponse::Handled;
        }));

    server.Get(kFormPath, [](const httplib::Request&, httplib::Response& res) { res.set_content(FormPage(), kHtml); });
    server.Get(kOutputPath, [](const httplib::Request&, httplib::Response& res) {
        SendError(res, 400, "Keine Sequenzen erhalten",
                  "Diese Seite zeigt das Ergebnis des Formulars. Bitte f\xC3\xBCllen Sie das Formular aus und "
                  "schicken Sie es mit \xC2\xBB" "Align\xC2\xAB ab.");
    });
    // With a content reader the body is read here, under our own limit: httplib's built-in
    // form reading refuses form bodies over 8 KiB, too little for two sequences.
    server.Post(kOutputPath, [this](const httplib::Request& req, httplib::Response& res,
                                    const httplib::ContentReader& reader) { AnswerPost(req, res, reader); });
}

// "http://127.0.0.1:8642" as "127.0.0.1:8642"; anything but plain http stays as it is.
std::string Bl2seqServer::Impl::StripScheme(const std::string& strOrigin)
{
    const std::string strLower = AsciiLowered(strOrigin);
    return strLower.rfind("http://", 0) == 0 ? strOrigin.substr(7) : strOrigin;
}

bool Bl2seqServer::Impl::IsOwnHost(const std::string& strHost) const
{
    const std::string strPort = ":" + std::to_string(nPort.load());
    const std::string strLower = AsciiLowered(strHost);
    return strLower == kLoopback + strPort || strLower == "localhost" + strPort;
}

void Bl2seqServer::Impl::AnswerPost(const httplib::Request& req, httplib::Response& res,
                                    const httplib::ContentReader& reader)
{
    // A multipart body has to go through httplib's multipart reader (the plain one throws on
    // it); it is read to its end all the same, so that the connection stays in step.
    const std::string strType = AsciiLowered(req.get_header_value("Content-Type"));
    const bool bUrlEncoded = strType.rfind("application/x-www-form-urlencoded", 0) == 0;
    const bool bMultipart = strType.rfind("multipart/form-data", 0) == 0;
    std::string strBody;
    std::size_t nReceived = 0;
    bool bTooLarge = false;
    const auto receive = [&](const char* pData, std::size_t nLength) {
        // httplib's length limit does not cover chunked bodies.
        nReceived += nLength;
        if (nReceived > kMaxRequestBodyBytes) {
            bTooLarge = true;
            return false;
        }
        if (bUrlEncoded)
            strBody.append(pData, nLength);
        return true;
    };
    const bool bRead =
        bMultipart ? reader([](const httplib::MultipartFormData&) { return true; }, receive) : reader(receive);
    if (!bRead || bTooLarge) {
        // httplib has set 413 or 400 already when it refused; the error handler writes the page.
        if (bTooLarge)
            res.status = 413;
        else if (res.status < 400)
            res.status = 400;
        return;
    }
    if (!bUrlEncoded) {
        SendError(res, 415, "Unerwartetes Format",
                  "Das Formular muss als application/x-www-form-urlencoded geschickt werden.");
        return;
    }
    const std::map<std::string, std::string> fields = ReadFormFields(strBody);
    const auto field = [&fields](const char* pszName) {
        const auto it = fields.find(pszName);
        return it == fields.end() ? std::string() : it->second;
    };

    AlignmentParameters params;
    std::string strError;
    if (!ReadFormParameters(fields, params, &strError)) {
        SendError(res, 400, kBadInputTitle, strError);
        return;
    }

    const AlignmentResult result = AlignTwoSequences(field("seq1"), field("seq2"), params);
    switch (result.status) {
    case AlignmentStatus::Ok:
        res.set_content(ResultPage(result.strText), kHtml);
        break;
    case AlignmentStatus::BadInput:
    case AlignmentStatus::BadParameters:
        SendError(res, 400, kBadInputTitle, result.strText);
        break;
    case AlignmentStatus::BlastFailed:
        SendError(res, 500, "BLAST-Fehler", result.strText);
        break;
    }
}

Bl2seqServer::Bl2seqServer(const ConnectionLimits& limits)
    : m_pImpl(std::make_unique<Impl>(limits))
{
}

Bl2seqServer::~Bl2seqServer()
{
    Stop();
}

bool Bl2seqServer::Bind(int nPort)
{
    if (m_pImpl->nPort != 0 || nPort < 0 || nPort > 65535)
        return false;
    if (nPort == 0) {
        const int nBound = m_pImpl->server.bind_to_any_port(kLoopback);
        if (nBound <= 0)
            return false;
        m_pImpl->server.RaiseBacklog();
        m_pImpl->nPort = nBound;
        return true;
    }
    if (!m_pImpl->server.bind_to_port(kLoopback, nPort))
        return false;
    m_pImpl->server.RaiseBacklog();
    m_pImpl->nPort = nPort;
    return true;
}

int Bl2seqServer::Port() const
{
    return m_pImpl->nPort;
}

std::string Bl2seqServer::FormAddress() const
{
    return LocalServiceBase(m_pImpl->nPort.load()) + kFormPath;
}

bool Bl2seqServer::Serve()
{
    if (m_pImpl->nPort == 0)
        return false;
    // Stop may come before listening has begun, when httplib's stop would not see it; the two
    // flags make sure that one of the two sides notices the other.
    m_pImpl->bServing = true;
    bool bOk = true;
    if (!m_pImpl->bStopRequested)
        bOk = m_pImpl->server.listen_after_bind();
    m_pImpl->bServing = false;
    return bOk || m_pImpl->bStopRequested;
}

void Bl2seqServer::Stop()
{
    m_pImpl->bStopRequested = true;
    while (m_pImpl->bServing) {
        if (m_pImpl->server.is_running()) {
            m_pImpl->server.stop();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
