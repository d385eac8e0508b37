#pragma once
// The service's answers that carry only a status: the German page for each status the
// service gives, the headers every answer carries, and whole answers for requests refused
// before the HTTP library reads them.

#include <string>
#include <utility>
#include <vector>

// Headers on every answer: no scripts, no framing, no sniffing, no caching.
const std::vector<std::pair<std::string, std::string>>& ServiceHeaders();

// The German error page for an error status (a general one for statuses without their own).
std::string StatusPage(int nStatus);

// A complete HTTP/1.1 answer with nStatus, its page and "Connection: close". The answer to a
// HEAD request announces the page but leaves it out.
std::string RefusalAnswer(int nStatus, bool bHeadRequest = false);
