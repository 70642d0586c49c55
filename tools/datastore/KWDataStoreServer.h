#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>

namespace httplib {
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

class TKWGuardedHttpServer;
class TKWUploadAccess;
struct TKWAccessAnswer;
struct TKWUpload;
struct TKWUploader;

// The time a client has to send one whole request, head and body.
constexpr std::chrono::seconds cDefaultRequestTimeout{30};

// The HTTP side of the central data store: "POST /qomvi/datastore" takes an upload form and keeps
// an accepted upload in the storage, as far as the access rules allow; "GET
// /qomvi/datastore/health" answers 200. Every answer carries a short plain-text body (the reason of
// a refusal; for a failure of the server itself only "internal error"), and every request is
// written as one line to the log stream, a failure with its detail.
class TKWDataStoreServer final
{
public:
    // Plain HTTP without a certificate, HTTPS with one; raises EKWException when the certificate
    // or key cannot be loaded. A request that has not arrived whole within ARequestTimeout is
    // answered with 408 and its connection closed.
    TKWDataStoreServer(TKWUploadAccess& AAccess, std::ostream& ALog,
                       const QString& ACertFile = QString(), const QString& AKeyFile = QString(),
                       std::chrono::seconds ARequestTimeout = cDefaultRequestTimeout);
    ~TKWDataStoreServer();

    TKWDataStoreServer(const TKWDataStoreServer&) = delete;
    TKWDataStoreServer& operator=(const TKWDataStoreServer&) = delete;

    // Binds the address; port 0 takes a free port. Returns the bound port; raises EKWException
    // when the address cannot be bound. Without a certificate only a loopback address is bound,
    // for a proxy on the same machine that terminates TLS, unless AInsecureHttp.
    int Bind(const QString& AAddress, int APort, bool AInsecureHttp = false);
    // Uploads are refused with 507 while the file system of AFolder has less than ABytes free.
    void SetMinimumFreeSpace(const QString& AFolder, std::uint64_t ABytes);
    // Serves requests until Stop; false when the server failed rather than being stopped.
    bool Listen();
    // Ends Listen from any thread, also when Listen has not yet started to accept.
    void Stop();

private:
    void AddRoutes();
    void HandleUpload(const httplib::Request& ARequest, httplib::Response& AResponse,
                      const httplib::ContentReader& AReader);
    bool DiskNearlyFull() const;
    void LogRequest(const httplib::Request& ARequest, const httplib::Response& AResponse);

    // The access rules' part of an upload: who sends it (nothing after answering 401), and
    // storing it for that sender.
    std::optional<TKWUploader> AdmitUpload(const httplib::Request& ARequest,
                                           httplib::Response& AResponse);
    void StoreUpload(const TKWUploader& AUploader, const TKWUpload& AUpload,
                     httplib::Response& AResponse);
    void ReplyAccess(httplib::Response& AResponse, const TKWAccessAnswer& AAnswer);

    TKWUploadAccess& FAccess;
    std::ostream& FLog;
    std::mutex FLogMutex;
    std::unique_ptr<TKWGuardedHttpServer> FServer;
    QString FFreeSpaceFolder;
    std::uint64_t FMinimumFreeSpace = 0;
};
