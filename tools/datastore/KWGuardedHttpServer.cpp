#include "KWGuardedHttpServer.h"

#include "core/base/KWException.h"
#include "KWConnectionStream.h"
#include "KWRequestHead.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TProgress = TKWConnectionStream::TProgress;
using namespace std::chrono_literals;

// Workers only parse, check, store and answer requests that have arrived whole.
constexpr std::size_t cWorkerCount = 16;
constexpr int cListenBacklog = 1024;
// A connection costs a buffer and a descriptor; beyond this many, new ones wait in the backlog.
constexpr std::size_t cMaxConnections = 4096;
constexpr std::size_t cKeepAliveRequests = 1000;
// Bodies are given room in steps as they arrive, within a budget for all of them. A step is as
// large as what the body has brought so far, within these bounds: a slow client holds little more
// room than it has filled, and a full crowd of them cannot take the budget.
constexpr std::uint64_t cSmallestStep = 8 * 1024;
constexpr std::uint64_t cLargestStep = 1024 * 1024;
constexpr std::uint64_t cBodyBudget = 64 * 1024 * 1024;
// Bodies above this size are large: handling one takes a few times its size, so at most
// cLargeAtOnce of them are handled at a time.
constexpr std::uint64_t cLargeBody = 1024 * 1024;
constexpr int cLargeAtOnce = 4;
// How often deadlines are looked at, and how long accepting rests when descriptors run out.
constexpr std::chrono::milliseconds cSweepInterval{50};
constexpr std::chrono::milliseconds cAcceptRest{100};
// What is read and dropped at most before a connection is closed: closing on unread input resets
// the connection, and a reset can destroy the answer before the client has read it.
constexpr std::chrono::seconds cDrainTime{1};
constexpr std::size_t cDrainLength = 1024 * 1024;
constexpr std::uint64_t cMaxDrainedBody = 64 * 1024 * 1024;
constexpr int cEventBatch = 256;

const char* StatusText(int AStatus)
{
    switch (AStatus) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 417:
        return "Expectation Failed";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

SSL_CTX* CreateTlsContext(const QString& ACertFile, const QString& AKeyFile)
{
    if (ACertFile.isEmpty())
        return nullptr;
    SSL_CTX* Context = SSL_CTX_new(TLS_server_method());
    const QByteArray Cert = ACertFile.toLocal8Bit();
    const QByteArray Key = AKeyFile.toLocal8Bit();
    if (!Context || SSL_CTX_set_min_proto_version(Context, TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(Context, Cert.constData()) != 1 ||
        SSL_CTX_use_PrivateKey_file(Context, Key.constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(Context) != 1) {
        SSL_CTX_free(Context);
        throw EKWException(QStringLiteral("cannot load certificate \"%1\" with key \"%2\"")
                               .arg(ACertFile, AKeyFile));
    }
    SSL_CTX_set_options(Context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    return Context;
}

bool IsLoopback(const sockaddr* AAddress)
{
    if (AAddress->sa_family == AF_INET)
        return ntohl(reinterpret_cast<const sockaddr_in*>(AAddress)->sin_addr.s_addr) >> 24 == 127;
    if (AAddress->sa_family != AF_INET6)
        return false;
    const in6_addr& Address = reinterpret_cast<const sockaddr_in6*>(AAddress)->sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&Address) ||
           (IN6_IS_ADDR_V4MAPPED(&Address) && Address.s6_addr[12] == 127);
}

int BoundPort(int ASocket)
{
    sockaddr_storage Address{};
    socklen_t Length = sizeof(Address);
    ::getsockname(ASocket, reinterpret_cast<sockaddr*>(&Address), &Length);
    return Address.ss_family == AF_INET6
               ? ntohs(reinterpret_cast<const sockaddr_in6*>(&Address)->sin6_port)
               : ntohs(reinterpret_cast<const sockaddr_in*>(&Address)->sin_port);
}

} // namespace

// Where a connection is in its life. Reading the head begins idle (the client has sent nothing
// of the request yet: the keep-alive time runs) and goes on as Head once a byte has come (the
// request timeout runs). Waiting and Working connections have no deadline: they wait for room
// for their body, and for a worker to finish; the time a body waits for room is not the
// client's.
enum class TKWConnectionPhase
{
    Handshake,
    Idle,
    Head,
    Waiting,
    Body,
    Working,
    Closing
};

struct TKWGuardedHttpServer::TConnection
{
    std::unique_ptr<TKWConnectionStream> Stream;
    TKWConnectionPhase Phase = TKWConnectionPhase::Idle;
    TKWClock::time_point Deadline;
    // The request being read or answered; a Status of its own makes it a refusal.
    TKWRequestHead Head;
    // The room given to the request's body, when it began to wait for more, and whether the
    // request holds one of the places of large ones.
    std::uint64_t Reserved = 0;
    TKWClock::time_point ParkedAt;
    bool HoldsLargePlace = false;
    std::size_t Served = 0;
    std::size_t DrainLeft = 0;
    std::uint32_t Events = 0;
    bool Watched = false;
};

TKWGuardedHttpServer::TKWGuardedHttpServer(const QString& ACertFile, const QString& AKeyFile,
                                           std::chrono::seconds ARequestTimeout)
    : FTlsContext(CreateTlsContext(ACertFile, AKeyFile), SSL_CTX_free),
      FRequestTimeout(ARequestTimeout), FPoll(::epoll_create1(EPOLL_CLOEXEC)),
      FWake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (FPoll < 0 || FWake < 0)
        throw EKWException(QStringLiteral("cannot create the connection loop"));
    set_keep_alive_max_count(cKeepAliveRequests);
}

TKWGuardedHttpServer::~TKWGuardedHttpServer()
{
    FConnections.clear();
    for (const int Descriptor : {FListener, FPoll, FWake})
        if (Descriptor >= 0)
            ::close(Descriptor);
}

void TKWGuardedHttpServer::SetLogger(const httplib::Logger& ALogger)
{
    FLogger = ALogger;
    // The library's own logger runs after the answer is sent, so a client's next request, on
    // another connection, could be logged first.
    set_post_routing_handler(
        [ALogger](const httplib::Request& ARequest, httplib::Response& AResponse) {
            ALogger(ARequest, AResponse);
            AResponse.headers.erase(cLogDetailField);
        });
}

int TKWGuardedHttpServer::Bind(const std::string& AHost, int APort, bool AInsecureHttp)
{
    const QString Where = QStringLiteral("%1:%2").arg(QString::fromStdString(AHost)).arg(APort);
    addrinfo Hints{};
    Hints.ai_family = AF_UNSPEC;
    Hints.ai_socktype = SOCK_STREAM;
    Hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* Found = nullptr;
    if (::getaddrinfo(AHost.empty() ? nullptr : AHost.c_str(), std::to_string(APort).c_str(),
                      &Hints, &Found) != 0)
        throw EKWException(QStringLiteral("cannot bind to %1: unknown address").arg(Where));
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> Addresses(Found, ::freeaddrinfo);
    for (const addrinfo* Address = Found; Address; Address = Address->ai_next) {
        if (!FTlsContext && !AInsecureHttp && !IsLoopback(Address->ai_addr))
            throw EKWException(
                QStringLiteral("will not serve plain HTTP on %1, which is not a loopback "
                               "address: give --cert and --key, or --insecure-http")
                    .arg(Where));
        const int Socket =
            ::socket(Address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int On = 1;
        if (Socket >= 0 && ::setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &On, sizeof(On)) == 0 &&
            ::bind(Socket, Address->ai_addr, Address->ai_addrlen) == 0 &&
            ::listen(Socket, cListenBacklog) == 0) {
            FListener = Socket;
            return BoundPort(Socket);
        }
        if (Socket >= 0)
            ::close(Socket);
    }
    throw EKWException(QStringLiteral("cannot bind to %1").arg(Where));
}

bool TKWGuardedHttpServer::Serve()
{
    if (FStopping)
        return true;
    FWorkers = std::make_unique<httplib::ThreadPool>(cWorkerCount);
    epoll_event Wake{EPOLLIN, {.fd = FWake}};
    ::epoll_ctl(FPoll, EPOLL_CTL_ADD, FWake, &Wake);
    WatchListener(true);
    bool Failed = false;
    epoll_event Events[cEventBatch];
    TKWClock::time_point NextSweep = TKWClock::now() + cSweepInterval;
    while (!FStopping) {
        const int Count = ::epoll_wait(FPoll, Events, cEventBatch, int(cSweepInterval.count()));
        if (Count < 0 && errno != EINTR) {
            Failed = true;
            break;
        }
        for (int I = 0; I < Count; ++I) {
            const int Descriptor = Events[I].data.fd;
            if (Descriptor == FListener)
                Accept();
            else if (Descriptor == FWake)
                TakeReturned();
            else if (const auto Found = FConnections.find(Descriptor); Found != FConnections.end())
                Advance(*Found->second);
        }
        if (TKWClock::now() >= NextSweep) {
            Sweep();
            NextSweep = TKWClock::now() + cSweepInterval;
        }
        StartReadyLarge();
        ResumeParked();
    }
    Shutdown();
    return !Failed;
}

void TKWGuardedHttpServer::Stop()
{
    FStopping = true;
    const std::uint64_t One = 1;
    [[maybe_unused]] const ssize_t Written = ::write(FWake, &One, sizeof(One));
}

void TKWGuardedHttpServer::Accept()
{
    while (FConnections.size() < cMaxConnections) {
        const int Socket = ::accept4(FListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (Socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors or memory: the clients wait in the backlog for a moment.
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                WatchListener(false);
                FResumeAccepting = TKWClock::now() + cAcceptRest;
            }
            return;
        }
        auto Connection = std::make_unique<TConnection>();
        Connection->Stream = std::make_unique<TKWConnectionStream>(
            Socket, FTlsContext.get(), [this] { return FStopping.load(); });
        TConnection& Added = *FConnections.emplace(Socket, std::move(Connection)).first->second;
        if (FTlsContext) {
            Added.Phase = TKWConnectionPhase::Handshake;
            Added.Deadline = TKWClock::now() + FRequestTimeout;
        } else {
            BeginIdle(Added);
        }
        Advance(Added);
    }
    WatchListener(false);
}

// Takes the connection as far as its bytes allow, without waiting.
void TKWGuardedHttpServer::Advance(TConnection& AConnection)
{
    TKWConnectionStream& Stream = *AConnection.Stream;
    TProgress Progress = TProgress::Done;
    switch (AConnection.Phase) {
    case TKWConnectionPhase::Handshake:
        Progress = Stream.Handshake();
        if (Progress == TProgress::Done) {
            BeginIdle(AConnection);
            return Advance(AConnection);
        }
        break;
    case TKWConnectionPhase::Idle:
    case TKWConnectionPhase::Head:
        return ReadHead(AConnection);
    case TKWConnectionPhase::Body:
        return ReceiveBody(AConnection);
    case TKWConnectionPhase::Closing:
        Progress = Stream.Drain(AConnection.DrainLeft);
        if (Progress == TProgress::Done)
            return Close(AConnection);
        break;
    case TKWConnectionPhase::Waiting:
    case TKWConnectionPhase::Working:
        return;
    }
    if (Progress == TProgress::Closed)
        return Close(AConnection);
    Watch(AConnection, Progress == TProgress::WantWrite ? EPOLLOUT : EPOLLIN);
}

void TKWGuardedHttpServer::ReadHead(TConnection& AConnection)
{
    std::string_view Text;
    const TProgress Progress = AConnection.Stream->ReceiveHead(cMaxRequestHeadLength, Text);
    if (AConnection.Phase == TKWConnectionPhase::Idle && AConnection.Stream->HeadStarted()) {
        AConnection.Phase = TKWConnectionPhase::Head;
        AConnection.Deadline = TKWClock::now() + FRequestTimeout;
    }
    switch (Progress) {
    case TProgress::Done:
        AConnection.Head = KWCheckRequestHead(Text);
        if (AConnection.Head.Status != 0)
            return Dispatch(AConnection);
        if (AConnection.Head.BodyLength > payload_max_length_)
            return Refuse(AConnection, 413,
                          "body larger than " +
                              std::to_string(payload_max_length_ / (1024 * 1024)) + " MiB");
        return BeginBody(AConnection);
    case TProgress::TooLarge:
        return Refuse(AConnection, 431,
                      "request head larger than " + std::to_string(cMaxRequestHeadLength / 1024) +
                          " KiB");
    case TProgress::Closed:
        return Close(AConnection);
    case TProgress::WantRead:
    case TProgress::WantWrite:
        if (!KWCanBeginRequest(Text))
            return Refuse(AConnection, 400, "not an HTTP request");
        return Watch(AConnection, Progress == TProgress::WantWrite ? EPOLLOUT : EPOLLIN);
    }
}

void TKWGuardedHttpServer::BeginBody(TConnection& AConnection)
{
    AConnection.Phase = TKWConnectionPhase::Body;
    AConnection.Deadline = TKWClock::now() + FRequestTimeout;
    if (!AConnection.Stream->ExpectBody(AConnection.Head.BodyLength,
                                        AConnection.Head.ExpectsContinue))
        return Close(AConnection);
    ReceiveBody(AConnection);
}

// Reads the body as far as its room and the client allow, and hands the request on once it has
// come whole.
void TKWGuardedHttpServer::ReceiveBody(TConnection& AConnection)
{
    TKWConnectionStream& Stream = *AConnection.Stream;
    const std::uint64_t Length = AConnection.Head.BodyLength;
    for (;;) {
        const std::uint64_t Received = std::min(Stream.BodyReceived(), Length);
        if (Received == Length)
            return Dispatch(AConnection);
        if (Received >= AConnection.Reserved && !Reserve(AConnection, Received))
            return Park(AConnection);
        const TProgress Progress = Stream.ReceiveBody(AConnection.Reserved);
        if (Progress == TProgress::Closed)
            return Close(AConnection);
        if (Progress != TProgress::Done)
            return Watch(AConnection, Progress == TProgress::WantWrite ? EPOLLOUT : EPOLLIN);
    }
}

// Room for the next step of the body, within the budget. Beyond it one body at a time may go on
// until it has been answered, so that a budget full of bodies that have not yet come whole still
// drains.
bool TKWGuardedHttpServer::Reserve(TConnection& AConnection, std::uint64_t AReceived)
{
    const int Descriptor = AConnection.Stream->socket();
    const std::uint64_t Step = std::min(std::clamp(AReceived, cSmallestStep, cLargestStep),
                                        AConnection.Head.BodyLength - AReceived);
    // What came with the head may already lie beyond the room given.
    const std::uint64_t More = AReceived + Step - AConnection.Reserved;
    if (FReserved + More > cBodyBudget) {
        if (FOverdraft != -1 && FOverdraft != Descriptor)
            return false;
        FOverdraft = Descriptor;
    }
    AConnection.Reserved += More;
    FReserved += More;
    return true;
}

// The client waits, unread, until there is room again.
void TKWGuardedHttpServer::Park(TConnection& AConnection)
{
    AConnection.Phase = TKWConnectionPhase::Waiting;
    AConnection.ParkedAt = TKWClock::now();
    Watch(AConnection, 0);
    FParked.push_back(AConnection.Stream->socket());
}

// Gives the parked bodies, in the order they came, the room given back.
void TKWGuardedHttpServer::ResumeParked()
{
    if (!FRoomFreed)
        return;
    FRoomFreed = false;
    for (std::size_t Left = FParked.size(); Left > 0; --Left) {
        TConnection& Connection = *FConnections.at(FParked.front());
        FParked.pop_front();
        Connection.Phase = TKWConnectionPhase::Body;
        Connection.Deadline += TKWClock::now() - Connection.ParkedAt;
        ReceiveBody(Connection);
    }
}

void TKWGuardedHttpServer::Refuse(TConnection& AConnection, int AStatus, std::string AReason)
{
    AConnection.Head.Status = AStatus;
    AConnection.Head.Reason = std::move(AReason);
    Dispatch(AConnection);
}

// The request has come whole, or is refused: it goes to a worker, a large one once it has a
// place.
void TKWGuardedHttpServer::Dispatch(TConnection& AConnection)
{
    AConnection.Phase = TKWConnectionPhase::Working;
    Watch(AConnection, 0);
    if (AConnection.Head.Status == 0 && AConnection.Head.BodyLength > cLargeBody) {
        FReadyLarge.push_back(AConnection.Stream->socket());
        return StartReadyLarge();
    }
    Start(AConnection);
}

void TKWGuardedHttpServer::Start(TConnection& AConnection)
{
    FWorkers->enqueue([this, &AConnection] { Work(AConnection); });
}

void TKWGuardedHttpServer::StartReadyLarge()
{
    while (!FReadyLarge.empty() && FLargeWorking < cLargeAtOnce) {
        TConnection& Connection = *FConnections.at(FReadyLarge.front());
        FReadyLarge.pop_front();
        Connection.HoldsLargePlace = true;
        ++FLargeWorking;
        Start(Connection);
    }
}

// In a worker: the answer, then the connection back to the loop.
void TKWGuardedHttpServer::Work(TConnection& AConnection)
{
    bool KeepAlive = false;
    try {
        if (AConnection.Head.Status != 0)
            WriteRefusal(AConnection);
        else
            KeepAlive = Answer(AConnection);
    } catch (const std::exception&) {
        // The library answers a failing handler itself; what fails beyond that ends the
        // connection.
    }
    {
        const std::lock_guard Lock(FReturnedMutex);
        FReturned.emplace_back(AConnection.Stream->socket(), KeepAlive);
    }
    const std::uint64_t One = 1;
    [[maybe_unused]] const ssize_t Written = ::write(FWake, &One, sizeof(One));
}

// Whether the connection may carry another request.
bool TKWGuardedHttpServer::Answer(TConnection& AConnection)
{
    TKWConnectionStream& Stream = *AConnection.Stream;
    const bool Last = ++AConnection.Served >= keep_alive_max_count_;
    bool ClientCloses = false;
    const bool Answered = process_request(Stream, Last, ClientCloses, nullptr);
    const bool Sent = Stream.Flush(TKWClock::now() + std::chrono::seconds(write_timeout_sec_));
    // A body left unread would be taken for the next request.
    return Answered && Sent && !ClientCloses && !Last && Stream.RequestConsumed();
}

// Answers with the reason; the connection is closed after it, its body, if any, unread.
void TKWGuardedHttpServer::WriteRefusal(TConnection& AConnection)
{
    const TKWRequestHead& Head = AConnection.Head;
    httplib::Response Response;
    Response.status = Head.Status;
    Response.body = Head.Reason;
    if (FLogger) {
        httplib::Request Request;
        Request.method = Head.Method;
        Request.path = Head.Path;
        FLogger(Request, Response);
    }
    const std::string Answer = "HTTP/1.1 " + std::to_string(Head.Status) + " " +
                               StatusText(Head.Status) +
                               "\r\nConnection: close\r\nContent-Type: text/plain; charset=utf-8"
                               "\r\nContent-Length: " +
                               std::to_string(Response.body.size()) + "\r\n\r\n" + Response.body;
    AConnection.Stream->write(Answer.data(), Answer.size());
    AConnection.Stream->Flush(TKWClock::now() + std::chrono::seconds(write_timeout_sec_));
}

void TKWGuardedHttpServer::TakeReturned()
{
    std::uint64_t Count = 0;
    [[maybe_unused]] const ssize_t Read = ::read(FWake, &Count, sizeof(Count));
    std::vector<std::pair<int, bool>> Returned;
    {
        const std::lock_guard Lock(FReturnedMutex);
        Returned.swap(FReturned);
    }
    for (const auto& [Descriptor, KeepAlive] : Returned) {
        TConnection& Connection = *FConnections.at(Descriptor);
        Release(Connection);
        if (KeepAlive) {
            Connection.Stream->NextRequest();
            BeginIdle(Connection);
            Advance(Connection);
        } else {
            BeginClosing(Connection);
        }
    }
}

void TKWGuardedHttpServer::BeginIdle(TConnection& AConnection)
{
    AConnection.Phase = TKWConnectionPhase::Idle;
    AConnection.Deadline = TKWClock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
}

void TKWGuardedHttpServer::BeginClosing(TConnection& AConnection)
{
    AConnection.Stream->Finish();
    AConnection.Phase = TKWConnectionPhase::Closing;
    AConnection.Deadline = TKWClock::now() + cDrainTime;
    // A refused body was never read: a client that sends it all before it reads the answer
    // must be able to.
    const TKWRequestHead& Head = AConnection.Head;
    AConnection.DrainLeft =
        cDrainLength + (Head.Status != 0 ? std::min(Head.BodyLength, cMaxDrainedBody) : 0);
    Advance(AConnection);
}

void TKWGuardedHttpServer::Close(TConnection& AConnection)
{
    Release(AConnection);
    Watch(AConnection, 0);
    FConnections.erase(AConnection.Stream->socket());
    if (!FAccepting && FResumeAccepting <= TKWClock::now())
        WatchListener(true);
}

// Gives back the room the connection's body took and its place among the large ones.
void TKWGuardedHttpServer::Release(TConnection& AConnection)
{
    FRoomFreed = FRoomFreed || AConnection.Reserved > 0;
    FReserved -= AConnection.Reserved;
    AConnection.Reserved = 0;
    if (FOverdraft == AConnection.Stream->socket())
        FOverdraft = -1;
    if (AConnection.HoldsLargePlace) {
        AConnection.HoldsLargePlace = false;
        --FLargeWorking;
    }
}

// Ends what has run out of time: a silent connection is closed, a request that has not arrived
// whole in time is answered with 408.
void TKWGuardedHttpServer::Sweep()
{
    const TKWClock::time_point Now = TKWClock::now();
    std::vector<int> Expired;
    for (const auto& [Descriptor, Connection] : FConnections)
        if (Connection->Deadline <= Now && Connection->Phase != TKWConnectionPhase::Waiting &&
            Connection->Phase != TKWConnectionPhase::Working)
            Expired.push_back(Descriptor);
    for (const int Descriptor : Expired) {
        TConnection& Connection = *FConnections.at(Descriptor);
        if (Connection.Phase == TKWConnectionPhase::Head ||
            Connection.Phase == TKWConnectionPhase::Body)
            Refuse(Connection, 408, "request not complete in time");
        else
            Close(Connection);
    }
    if (!FAccepting && FResumeAccepting <= Now && FConnections.size() < cMaxConnections)
        WatchListener(true);
}

void TKWGuardedHttpServer::Watch(TConnection& AConnection, std::uint32_t AEvents)
{
    const int Descriptor = AConnection.Stream->socket();
    epoll_event Event{AEvents, {.fd = Descriptor}};
    if (AEvents == 0 && AConnection.Watched)
        ::epoll_ctl(FPoll, EPOLL_CTL_DEL, Descriptor, &Event);
    else if (AEvents != 0 && !AConnection.Watched)
        ::epoll_ctl(FPoll, EPOLL_CTL_ADD, Descriptor, &Event);
    else if (AEvents != AConnection.Events)
        ::epoll_ctl(FPoll, EPOLL_CTL_MOD, Descriptor, &Event);
    AConnection.Watched = AEvents != 0;
    AConnection.Events = AEvents;
}

void TKWGuardedHttpServer::WatchListener(bool AOn)
{
    if (AOn == FAccepting || FListener < 0)
        return;
    epoll_event Event{EPOLLIN, {.fd = FListener}};
    ::epoll_ctl(FPoll, AOn ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, FListener, &Event);
    FAccepting = AOn;
}

// Stops accepting, lets the workers finish the answers they are writing and closes every
// connection.
void TKWGuardedHttpServer::Shutdown()
{
    WatchListener(false);
    ::close(FListener);
    FListener = -1;
    FWorkers->shutdown();
    FWorkers.reset();
    FConnections.clear();
    FParked.clear();
    FReadyLarge.clear();
    FReturned.clear();
}
