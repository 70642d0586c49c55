#include "KWConnectionStream.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TProgress = TKWConnectionStream::TProgress;

constexpr std::string_view cHeadEnd = "\r\n\r\n";
constexpr std::string_view cContinue = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::size_t cHeadChunk = 4096;
// The most one receive takes from the socket.
constexpr std::size_t cReceiveChunk = 64 * 1024;
// Bodies arrive in pieces of this size at most, each given back to the system once the library
// has read it (large enough for the C library to allocate it apart from everything else).
constexpr std::size_t cBodyPiece = 1024 * 1024;
// How often a wait for the client looks whether the server is stopping.
constexpr std::chrono::milliseconds cStopCheckInterval{200};

int TlsLength(std::size_t ASize)
{
    return int(std::min<std::size_t>(ASize, INT_MAX));
}

SSL* CreateTls(socket_t ASocket, SSL_CTX* AContext)
{
    if (!AContext)
        return nullptr;
    SSL* Tls = SSL_new(AContext);
    if (Tls && SSL_set_fd(Tls, ASocket) != 1) {
        SSL_free(Tls);
        return nullptr;
    }
    return Tls;
}

void Endpoint(int (*AQuery)(int, sockaddr*, socklen_t*), socket_t ASocket, std::string& AIp,
              int& APort)
{
    sockaddr_storage Address{};
    socklen_t Length = sizeof(Address);
    char Host[NI_MAXHOST] = {};
    char Service[NI_MAXSERV] = {};
    if (AQuery(ASocket, reinterpret_cast<sockaddr*>(&Address), &Length) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr*>(&Address), Length, Host, sizeof(Host), Service,
                    sizeof(Service), NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    AIp = Host;
    APort = std::atoi(Service);
}

// The outcome of a TLS call that did not succeed.
TProgress TlsFailure(SSL* ATls, int AResult, bool& ABroken)
{
    switch (SSL_get_error(ATls, AResult)) {
    case SSL_ERROR_WANT_READ:
        return TProgress::WantRead;
    case SSL_ERROR_WANT_WRITE:
        return TProgress::WantWrite;
    case SSL_ERROR_ZERO_RETURN:
        return TProgress::Closed;
    default:
        ABroken = true;
        return TProgress::Closed;
    }
}

TProgress SocketFailure(ssize_t AResult, TProgress AAgain)
{
    if (AResult == 0)
        return TProgress::Closed;
    return errno == EAGAIN || errno == EWOULDBLOCK ? AAgain : TProgress::Closed;
}

} // namespace

TKWConnectionStream::TKWConnectionStream(socket_t ASocket, SSL_CTX* ATlsContext,
                                         std::function<bool()> AStopping)
    : FSocket(ASocket), FTls(CreateTls(ASocket, ATlsContext), SSL_free),
      FStopping(std::move(AStopping))
{
    ::fcntl(FSocket, F_SETFL, ::fcntl(FSocket, F_GETFL) | O_NONBLOCK);
    // Every answer leaves in one write (Flush): holding small segments back gains nothing and
    // costs a round trip whenever the client delays its acknowledgement.
    const int On = 1;
    ::setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On));
    FBroken = ATlsContext && !FTls;
}

TKWConnectionStream::~TKWConnectionStream()
{
    FTls.reset();
    ::close(FSocket);
}

TProgress TKWConnectionStream::Handshake()
{
    if (!FTls)
        return FBroken ? TProgress::Closed : TProgress::Done;
    ERR_clear_error();
    const int Result = SSL_accept(FTls.get());
    return Result == 1 ? TProgress::Done : TlsFailure(FTls.get(), Result, FBroken);
}

TProgress TKWConnectionStream::ReceiveHead(std::size_t AMaxLength, std::string_view& AHead)
{
    std::size_t Searched = 0;
    for (;;) {
        const std::size_t End = FHead.find(cHeadEnd, Searched);
        if (End != std::string::npos) {
            FHeadLength = End + cHeadEnd.size();
            if (FHeadLength > AMaxLength)
                return TProgress::TooLarge;
            // What came with the head is the start of its body.
            if (FHead.size() > FHeadLength) {
                FBody.push_back(FHead.substr(FHeadLength));
                FHead.resize(FHeadLength);
            }
            AHead = FHead;
            return TProgress::Done;
        }
        if (FHead.size() >= AMaxLength)
            return TProgress::TooLarge;
        // The end may start in what is there and finish in what comes.
        Searched = FHead.size() - std::min(FHead.size(), cHeadEnd.size() - 1);
        const TProgress Progress = Receive(FHead, cHeadChunk);
        if (Progress != TProgress::Done) {
            AHead = FHead;
            return Progress;
        }
    }
}

bool TKWConnectionStream::HeadStarted() const
{
    return !FHead.empty();
}

bool TKWConnectionStream::ExpectBody(std::uint64_t ABodyLength, bool AContinue)
{
    FRequestLength = FHeadLength + ABodyLength;
    if (!AContinue)
        return true;
    // Nothing else is on its way to the client, so the short answer fits its socket at once.
    FOutput = cContinue;
    FContinueSent = Flush(TKWClock::now());
    return FContinueSent;
}

TProgress TKWConnectionStream::ReceiveBody(std::uint64_t AUpTo)
{
    const std::uint64_t Until = std::min(FHeadLength + AUpTo, FRequestLength);
    while (Buffered() < Until) {
        // A slow client's bytes fill one piece before another is begun; a piece has room for
        // what the body still lacks, so that it is never copied while it fills.
        if (FBody.empty() || FBody.back().size() >= cBodyPiece) {
            FBody.emplace_back();
            FBody.back().reserve(
                std::size_t(std::min<std::uint64_t>(FRequestLength - Buffered(), cBodyPiece)));
        }
        std::string& Piece = FBody.back();
        const std::size_t Missing =
            std::size_t(std::min<std::uint64_t>(Until - Buffered(), cBodyPiece - Piece.size()));
        const TProgress Progress = Receive(Piece, Missing);
        if (Progress != TProgress::Done)
            return Progress;
    }
    return TProgress::Done;
}

std::uint64_t TKWConnectionStream::BodyReceived() const
{
    return Buffered() - FHeadLength;
}

TProgress TKWConnectionStream::Drain(std::size_t& ALimit)
{
    char Dropped[cHeadChunk];
    while (ALimit > 0) {
        const ssize_t Count = ::recv(FSocket, Dropped, sizeof(Dropped), 0);
        if (Count <= 0) {
            const TProgress Progress = SocketFailure(Count, TProgress::WantRead);
            return Progress == TProgress::Closed ? TProgress::Done : Progress;
        }
        ALimit -= std::min(ALimit, std::size_t(Count));
    }
    return TProgress::Done;
}

bool TKWConnectionStream::Flush(TKWClock::time_point ADeadline)
{
    std::string_view Data = FOutput;
    while (!Data.empty()) {
        ERR_clear_error();
        ssize_t Count = 0;
        TProgress Progress = TProgress::Done;
        if (FTls) {
            const int Result = SSL_write(FTls.get(), Data.data(), TlsLength(Data.size()));
            Count = Result;
            if (Result <= 0)
                Progress = TlsFailure(FTls.get(), Result, FBroken);
        } else {
            Count = ::send(FSocket, Data.data(), Data.size(), MSG_NOSIGNAL);
            if (Count <= 0)
                Progress = SocketFailure(Count, TProgress::WantWrite);
        }
        if (Count > 0) {
            Data.remove_prefix(std::size_t(Count));
            continue;
        }
        if (Progress == TProgress::Closed)
            return false;
        const auto Left = std::chrono::ceil<std::chrono::milliseconds>(ADeadline - TKWClock::now());
        if (Left.count() <= 0 || FStopping())
            return false;
        pollfd Poll{FSocket, short(Progress == TProgress::WantRead ? POLLIN : POLLOUT), 0};
        if (::poll(&Poll, 1, int(std::min(Left, cStopCheckInterval).count())) < 0 && errno != EINTR)
            return false;
    }
    FOutput.clear();
    return true;
}

bool TKWConnectionStream::RequestConsumed() const
{
    return FRead == FRequestLength;
}

void TKWConnectionStream::NextRequest()
{
    // The head was read in chunks and may have brought the start of the next request along.
    std::string Next;
    for (std::size_t I = 0; I < FBody.size(); ++I)
        Next.append(FBody[I], I == 0 ? FBodyPos : 0);
    FHead = std::move(Next);
    FBody.clear();
    FBodyPos = 0;
    FHeadLength = 0;
    FHeadRead = 0;
    FRequestLength = 0;
    FRead = 0;
    FOutput.clear();
    FContinueSent = false;
}

void TKWConnectionStream::Finish()
{
    if (FTls && !FBroken && SSL_is_init_finished(FTls.get())) {
        // Sends the closing notice without waiting for the client's.
        ERR_clear_error();
        SSL_shutdown(FTls.get());
    }
    ::shutdown(FSocket, SHUT_WR);
}

bool TKWConnectionStream::is_readable() const
{
    return FRead < FRequestLength;
}

bool TKWConnectionStream::is_writable() const
{
    return true;
}

ssize_t TKWConnectionStream::read(char* APtr, size_t ASize)
{
    const std::size_t Size = std::size_t(std::min<std::uint64_t>(ASize, FRequestLength - FRead));
    std::size_t Count = 0;
    if (Size > 0 && FHeadRead < FHeadLength) {
        Count = std::min(Size, FHeadLength - FHeadRead);
        std::memcpy(APtr, FHead.data() + FHeadRead, Count);
        FHeadRead += Count;
    } else if (Size > 0 && !FBody.empty()) {
        const std::string& Piece = FBody.front();
        Count = std::min(Size, Piece.size() - FBodyPos);
        std::memcpy(APtr, Piece.data() + FBodyPos, Count);
        FBodyPos += Count;
        if (FBodyPos == Piece.size()) {
            FBody.pop_front();
            FBodyPos = 0;
        }
    }
    FRead += Count;
    return ssize_t(Count);
}

ssize_t TKWConnectionStream::write(const char* APtr, size_t ASize)
{
    // The loop told the client to go on when it let the body in; the library's own interim
    // answer, written once the body is here, would only repeat it.
    if (FContinueSent && std::string_view(APtr, ASize) == cContinue) {
        FContinueSent = false;
        return ssize_t(ASize);
    }
    FOutput.append(APtr, ASize);
    return ssize_t(ASize);
}

void TKWConnectionStream::get_remote_ip_and_port(std::string& AIp, int& APort) const
{
    Endpoint(::getpeername, FSocket, AIp, APort);
}

void TKWConnectionStream::get_local_ip_and_port(std::string& AIp, int& APort) const
{
    Endpoint(::getsockname, FSocket, AIp, APort);
}

socket_t TKWConnectionStream::socket() const
{
    return FSocket;
}

// One attempt: appends at most AMax received bytes to ATarget. They are received apart first, so
// that a client sending a byte at a time costs a byte of copying per byte, not a piece of room.
TProgress TKWConnectionStream::Receive(std::string& ATarget, std::size_t AMax)
{
    char Chunk[cReceiveChunk];
    const std::size_t Size = std::min(AMax, sizeof(Chunk));
    ssize_t Count = 0;
    TProgress Progress = TProgress::Done;
    if (FTls) {
        ERR_clear_error();
        const int Result = SSL_read(FTls.get(), Chunk, TlsLength(Size));
        Count = Result;
        if (Result <= 0)
            Progress = TlsFailure(FTls.get(), Result, FBroken);
    } else {
        do
            Count = ::recv(FSocket, Chunk, Size, 0);
        while (Count < 0 && errno == EINTR);
        if (Count <= 0)
            Progress = SocketFailure(Count, TProgress::WantRead);
    }
    if (Count > 0)
        ATarget.append(Chunk, std::size_t(Count));
    return Progress;
}

// The bytes of the request received so far, and any of the next that came with its head.
std::uint64_t TKWConnectionStream::Buffered() const
{
    std::uint64_t Total = FHeadLength;
    for (const std::string& Piece : FBody)
        Total += Piece.size();
    return Total;
}
