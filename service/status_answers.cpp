/*
 * Builds the answers that carry only a status. StatusPage picks a German page through ErrorPage
 * and quotes the size limits from request_head.h and kMaxRequestBodyBytes. RefusalAnswer puts that
 * page behind a status line whose phrase comes from ReasonPhrase, then fixed headers and the
 * headers from ServiceHeaders. ServiceHeaders keeps one list that every caller shares by
 * reference.
 */
#include "service/status_answers.h"

#include "service/bl2seq_pages.h"
#include "service/bl2seq_server.h"
#include "service/request_head.h"

namespace {

// Any status without its own case falls to the default, so a status added to StatusPage also needs
// a case here, or its answer line pairs the number with "Internal Server Error".
const char* ReasonPhrase(int nStatus)
{
    switch (nStatus) {
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Internal Server Error";
    }
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& ServiceHeaders()
{
    // A function-local static is built once, on the first call, and that initialisation is
    // thread-safe; the returned reference stays valid for the whole run.
    static const std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Security-Policy", "default-src 'none'; form-action 'self'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Cache-Control", "no-store"},
    };
    return headers;
}

std::string StatusPage(int nStatus)
{
    switch (nStatus) {
    case 404:
        return ErrorPage("Seite nicht gefunden", "Diese Adresse gibt es hier nicht.");
    case 408:
        // The literal is split after the escape because b and e are hex digits, and "\xBCbe" would
        // be read as one escape; the other split literals below do the same before c and e.
        return ErrorPage("Zeit\xC3\xBC" "berschreitung", "Die Anfrage kam nicht rechtzeitig vollst\xC3\xA4ndig an.");
    case 411:
        return ErrorPage("L\xC3\xA4nge fehlt",
                         "Eine POST-Anfrage muss ihre L\xC3\xA4nge angeben (Content-Length) oder in St\xC3\xBC"
                         "cken (chunked) kommen.");
    // The page states kMaxRequestBodyBytes, so it names the limit that was applied only when
    // JudgeRequestHead is given that same value as nMaxBodyBytes.
    case 413:
        return ErrorPage("Anfrage zu gro\xC3\x9F", "Die Anfrage ist gr\xC3\xB6\xC3\x9F" "er als " +
                                                       std::to_string(kMaxRequestBodyBytes) + " Bytes.");
    case 414:
        return ErrorPage("Adresse zu lang", "Die Anfragezeile ist l\xC3\xA4nger als " +
                                                std::to_string(kMaxRequestLineBytes) + " Bytes.");
    case 415:
        return ErrorPage("Unerwartetes Format", "Der Dienst nimmt Anfragen nur unkomprimiert an.");
    case 416:
        return ErrorPage("Bereich nicht lieferbar", "Der Dienst liefert seine Seiten nur ganz oder in einem "
                                                    "einzigen Bereich.");
    case 431:
        return ErrorPage("Kopfzeilen zu gro\xC3\x9F",
                         "Die Kopfzeilen der Anfrage sind zu gro\xC3\x9F (h\xC3\xB6" "chstens " +
                             std::to_string(kMaxHeaderLineBytes) + " Bytes je Zeile und " +
                             std::to_string(kMaxRequestHeadBytes) + " Bytes insgesamt).");
    case 501:
        return ErrorPage("Nicht unterst\xC3\xBCtzt",
                         "Dieser Dienst versteht die Methoden GET, HEAD und POST und einen Inhalt mit "
                         "Content-Length oder in St\xC3\xBC" "cken (chunked).");
    case 503:
        return ErrorPage("Dienst ausgelastet", "Gerade sind zu viele Verbindungen offen. Bitte versuchen Sie es "
                                               "gleich noch einmal.");
    case 505:
        return ErrorPage("HTTP-Version nicht unterst\xC3\xBCtzt", "Dieser Dienst spricht HTTP/1.0 und HTTP/1.1.");
    // This branch covers 400 and any status without a page of its own, and it shows the number in
    // the text.
    default:
        return ErrorPage("Fehlerhafte Anfrage", "Die Anfrage konnte nicht verarbeitet werden (HTTP-Status " +
                                                    std::to_string(nStatus) + ").");
    }
}

std::string RefusalAnswer(int nStatus, bool bHeadRequest)
{
    // The page is built first because Content-Length must give its size in bytes. Each umlaut in
    // UTF-8 counts as two.
    const std::string strPage = StatusPage(nStatus);
    std::string answer = "HTTP/1.1 " + std::to_string(nStatus) + " " + ReasonPhrase(nStatus) + "\r\n";
    answer += "Content-Type: text/html; charset=utf-8\r\n";
    answer += "Content-Length: " + std::to_string(strPage.size()) + "\r\n";
    // This tells the client not to send another request on this connection.
    answer += "Connection: close\r\n";
    // Only the busy answer asks the client to try again, after one second.
    if (nStatus == 503)
        answer += "Retry-After: 1\r\n";
    for (const auto& [name, value] : ServiceHeaders())
        answer += name + ": " + value + "\r\n";
    // The empty line ends the head; any page bytes follow it directly.
    answer += "\r\n";
    // A HEAD answer keeps the page's Content-Length but sends no body, as HTTP requires for HEAD.
    return bHeadRequest ? answer : answer + strPage;
}
