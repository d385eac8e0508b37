#pragma once
// The head of an HTTP request (request line and header fields), judged while it arrives, so
// that a request the service cannot serve is answered at once instead of after a timeout.
// What passes goes on to the HTTP library, which reads the head again and the body.

#include <cstddef>
#include <string_view>

// The longest request line and the longest head; longer ones are refused (414, 431).
inline constexpr std::size_t kMaxRequestLineBytes = 8192;
inline constexpr std::size_t kMaxRequestHeadBytes = 16384;
inline constexpr std::size_t kMaxHeaderLineBytes = 8192;

struct RequestHeadVerdict {
    enum class Kind { NeedMore, Complete, Refuse };
    Kind kind = Kind::NeedMore;
    std::size_t nHeadBytes = 0; // Complete: the head's length, its empty line included
    int nStatus = 0;            // Refuse: the status to answer with
};

// Judges the bytes received so far (the start of the connection's data). A request is refused
// as soon as its received part shows it (a request line as soon as its start cannot begin a
// well-formed one, whatever follows):
//   400 a request line that is not "METHOD TARGET HTTP/x.y" ended by CR LF, a header line
//       without "name:" or not ended by CR LF, a folded line, a Content-Length that is not
//       one number, Content-Length together with Transfer-Encoding, an HTTP/1.1 request
//       without a Host field, more than one Host field
//   501 a method other than GET, HEAD and POST, a transfer coding other than chunked
//   505 an HTTP version other than 1.0 and 1.1
//   414 a request line, 431 a header line or the head longer than the limits above
//   411 a POST without Content-Length or chunked body
//   413 a Content-Length over nMaxBodyBytes
//   415 a Content-Encoding other than identity
//   416 a Range of more than one range
RequestHeadVerdict JudgeRequestHead(std::string_view received, std::size_t nMaxBodyBytes);
