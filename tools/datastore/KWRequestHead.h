#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Bounds of one request head (request line and header fields up to the blank line): far above
// what any HTTP client sends, low enough that a hostile one cannot fill the memory.
constexpr std::size_t cMaxRequestHeadLength = 32 * 1024;
constexpr std::size_t cMaxRequestHeaderFields = 100;

// What the data store makes of a request head before it reads any byte of the body.
struct TKWRequestHead
{
    // 0 when the request may be served; otherwise the status it is refused with.
    int Status = 0;
    std::string Reason;
    std::string Method;
    // The request target without its query, for the log.
    std::string Path;
    // The number of body bytes the request declares; the server reads no more than that.
    std::uint64_t BodyLength = 0;
    // The client waits to be told to send the body ("Expect: 100-continue").
    bool ExpectsContinue = false;
};

// The longest boundary a multipart body may have.
constexpr std::size_t cMaxMultipartBoundaryLength = 70;

// Checks a complete head (ending with the blank line). A body must declare its length: chunked
// and length-less bodies are refused with 411, encoded bodies with 415, more than
// cMaxRequestHeaderFields fields with 431, an expectation other than "100-continue" with 417,
// and a head that is not plain HTTP/1.x syntax, whose length or type cannot be read
// unambiguously, or whose multipart form has no boundary of 1 to cMaxMultipartBoundaryLength
// boundary characters, with 400.
TKWRequestHead KWCheckRequestHead(std::string_view AHead);

// Whether the first bytes of a head, received so far, can still begin a request line: its method
// is made of token characters. A TLS handshake sent to plain HTTP cannot, and is answered at once
// rather than at the request timeout.
bool KWCanBeginRequest(std::string_view ABegin);
