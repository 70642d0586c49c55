#pragma once

#include <httplib.h>

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct TKWRequestHead;

// A header field in which a handler leaves a detail for the log line of its request; the log
// gets it, the client never does.
inline constexpr char cLogDetailField[] = "X-Qomvi-Log-Detail";

// The HTTP library's routes, handlers and request parsing behind a front of its own. One thread
// accepts every connection and reads its requests without ever waiting on a client: the head,
// checked (KWCheckRequestHead) before any byte of the body is read, then the body it declares,
// all within the request timeout. Only a request that has arrived whole goes to one of a few
// workers, where the library parses it, runs its handler and writes the answer, which leaves in
// one write. So a slow client costs a buffer, never a worker. A body is given room as it arrives,
// a step ahead of what has come, within a budget for all bodies, and large ones are handled a few
// at a time, so the memory that uploads take stays bounded however many arrive together, while a
// slow client holds no more room than it has filled. Refusals are answered and logged like every
// other request.
class TKWGuardedHttpServer final : public httplib::Server
{
public:
    // TLS with a PEM certificate and key, plain HTTP without them; raises EKWException when
    // they cannot be loaded.
    TKWGuardedHttpServer(const QString& ACertFile, const QString& AKeyFile,
                         std::chrono::seconds ARequestTimeout);
    ~TKWGuardedHttpServer() override;

    // Logs every request, also those refused before the library saw them, before its answer is
    // sent.
    void SetLogger(const httplib::Logger& ALogger);
    // Binds the address and returns the port (APort 0 takes a free one). Plain HTTP is served on
    // loopback addresses only, for a proxy on the same machine that terminates TLS, unless
    // AInsecureHttp. Raises EKWException when the address cannot be bound or is not allowed.
    int Bind(const std::string& AHost, int APort, bool AInsecureHttp);
    // Serves until Stop; false when the server failed rather than being stopped.
    bool Serve();
    // Ends Serve from any thread, also one that has not yet begun; the answers being written are
    // finished first.
    void Stop();

private:
    struct TConnection;

    void Accept();
    void Advance(TConnection& AConnection);
    void ReadHead(TConnection& AConnection);
    void BeginBody(TConnection& AConnection);
    void ReceiveBody(TConnection& AConnection);
    bool Reserve(TConnection& AConnection, std::uint64_t AReceived);
    void Park(TConnection& AConnection);
    void ResumeParked();
    void Refuse(TConnection& AConnection, int AStatus, std::string AReason);
    void Dispatch(TConnection& AConnection);
    void Start(TConnection& AConnection);
    void StartReadyLarge();
    void Work(TConnection& AConnection);
    bool Answer(TConnection& AConnection);
    void WriteRefusal(TConnection& AConnection);
    void TakeReturned();
    void BeginIdle(TConnection& AConnection);
    void BeginClosing(TConnection& AConnection);
    void Close(TConnection& AConnection);
    void Release(TConnection& AConnection);
    void Sweep();
    void Watch(TConnection& AConnection, std::uint32_t AEvents);
    void WatchListener(bool AOn);
    void Shutdown();

    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> FTlsContext;
    std::chrono::seconds FRequestTimeout;
    httplib::Logger FLogger;
    int FListener = -1;
    int FPoll = -1;
    // Written to wake the connection loop: a worker is done, or the server is to stop.
    int FWake = -1;
    std::atomic<bool> FStopping{false};
    std::map<int, std::unique_ptr<TConnection>> FConnections;
    // The room given to bodies, and the one body that may go on beyond the budget.
    std::uint64_t FReserved = 0;
    int FOverdraft = -1;
    // Connections whose bodies wait for room, in the order they came, and whether room was given
    // back since they were last looked at.
    std::deque<int> FParked;
    bool FRoomFreed = false;
    // Large requests received whole that wait for one of the places of large ones.
    std::deque<int> FReadyLarge;
    int FLargeWorking = 0;
    bool FAccepting = false;
    std::chrono::steady_clock::time_point FResumeAccepting;
    std::unique_ptr<httplib::ThreadPool> FWorkers;
    // Connections the workers are done with, and whether each may carry another request.
    std::mutex FReturnedMutex;
    std::vector<std::pair<int, bool>> FReturned;
};
