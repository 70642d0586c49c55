#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

using TKWClock = std::chrono::steady_clock;

// One client connection of the data store, plain or TLS. The connection loop reads a whole
// request into it without ever waiting: the head, then the body the head declares. The HTTP
// library then reads that request from it as from a stream, never from the socket, and writes
// its answer into it, which leaves in one write. So a slow client costs a buffer, never a thread.
// The socket is non-blocking from here on and closed with the stream.
class TKWConnectionStream final : public httplib::Stream
{
public:
    // What a step that does not wait achieved.
    enum class TProgress
    {
        Done,      // the step is complete
        WantRead,  // it goes on when the socket is readable
        WantWrite, // it goes on when the socket is writable
        Closed,    // the client closed the connection, or it broke
        TooLarge   // the head is longer than allowed
    };

    // ATlsContext null serves plain HTTP. AStopping tells that the server is stopping; a wait for
    // the client then ends soon.
    TKWConnectionStream(socket_t ASocket, SSL_CTX* ATlsContext, std::function<bool()> AStopping);
    ~TKWConnectionStream() override;

    TKWConnectionStream(const TKWConnectionStream&) = delete;
    TKWConnectionStream& operator=(const TKWConnectionStream&) = delete;

    // --- The connection loop's side; none of these waits.
    // The TLS handshake (done at once for plain HTTP).
    TProgress Handshake();
    // Reads until the next request's head is complete, up to and with the blank line; AHead then
    // shows it until the next request. Short of that, AHead shows what has come so far.
    TProgress ReceiveHead(std::size_t AMaxLength, std::string_view& AHead);
    // Whether any byte of the next request has arrived.
    bool HeadStarted() const;
    // The request's body is ABodyLength bytes after its head. With AContinue the client waits to
    // be told to send it ("Expect: 100-continue"), which this does; false when that fails.
    bool ExpectBody(std::uint64_t ABodyLength, bool AContinue);
    // Reads the body until AUpTo of its bytes have come (Done), or as far as the socket allows.
    TProgress ReceiveBody(std::uint64_t AUpTo);
    // The bytes after the head received so far: the body, and perhaps the start of the next
    // request.
    std::uint64_t BodyReceived() const;
    // Drops whatever the client still sends; Done once it has closed or ALimit bytes are gone.
    TProgress Drain(std::size_t& ALimit);

    // --- After a request: the answer, and the next request.
    // Sends the answer the library wrote in one write, waiting until ADeadline at most for the
    // client to take it.
    bool Flush(TKWClock::time_point ADeadline);
    // Whether the library has read every byte of the request.
    bool RequestConsumed() const;
    // Whether the client may have sent bytes that no request has read.
    bool HasUnreadInput() const;
    // Forgets the request served; what came after it starts the next one.
    void NextRequest();
    // Ends the TLS session and stops sending.
    void Finish();

    // --- The library's side: the request received, then the answer.
    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* APtr, size_t ASize) override;
    ssize_t write(const char* APtr, size_t ASize) override;
    void get_remote_ip_and_port(std::string& AIp, int& APort) const override;
    void get_local_ip_and_port(std::string& AIp, int& APort) const override;
    socket_t socket() const override;

private:
    TProgress Receive(std::string& ATarget, std::size_t AMax);
    std::uint64_t Buffered() const;

    socket_t FSocket;
    std::unique_ptr<SSL, void (*)(SSL*)> FTls;
    std::function<bool()> FStopping;
    // The head of the request, or the start of one not yet complete.
    std::string FHead;
    std::size_t FHeadLength = 0;
    std::size_t FHeadRead = 0;
    // What came after the head, in the pieces it arrived in; each piece is freed once read.
    std::deque<std::string> FBody;
    std::size_t FBodyPos = 0;
    // The request's length, head and body, and the bytes of it the library has read.
    std::uint64_t FRequestLength = 0;
    std::uint64_t FRead = 0;
    std::string FOutput;
    bool FContinueSent = false;
    // A fatal TLS error forbids the closing handshake.
    bool FBroken = false;
};
