#include "KWDataStoreServer.h"

#include "core/base/KWException.h"
#include "KWGuardedHttpServer.h"
#include "KWUploadAccess.h"
#include "KWUploadForm.h"
#include "KWUploadValidation.h"

#include <httplib.h>

#include <QDateTime>

#include <sys/statvfs.h>

namespace {

const char* const cUploadPath = "/qomvi/datastore";
const char* const cHealthPath = "/qomvi/datastore/health";
constexpr size_t cMaxBodyLength = 10 * 1024 * 1024;
// Log fields come from the client; they are cut so that one request stays one short line.
constexpr qsizetype cMaxLogFieldLength = 300;

void Reply(httplib::Response& AResponse, int AStatus, const QString& AText)
{
    AResponse.status = AStatus;
    AResponse.set_content(AText.toStdString(), "text/plain; charset=utf-8");
}

// The reason for answers the HTTP library gives before any route runs.
QString DefaultReason(int AStatus)
{
    switch (AStatus) {
    case 400:
        return QStringLiteral("malformed or incomplete request");
    case 404:
        return QStringLiteral("no such path");
    case 413:
        return QStringLiteral("body larger than 10 MiB");
    default:
        return QStringLiteral("request refused");
    }
}

QString ExceptionText(const std::exception_ptr& AError)
{
    try {
        std::rethrow_exception(AError);
    } catch (const std::exception& Error) {
        return QString::fromUtf8(Error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Control characters would let a client forge log lines.
QString LogField(const std::string& AText)
{
    QString Field = QString::fromUtf8(AText).left(cMaxLogFieldLength);
    for (QChar& Char : Field)
        if (Char.category() == QChar::Other_Control || Char.category() == QChar::Separator_Line ||
            Char.category() == QChar::Separator_Paragraph)
            Char = QLatin1Char('?');
    return Field.isEmpty() ? QStringLiteral("-") : Field;
}

} // namespace

TKWDataStoreServer::TKWDataStoreServer(TKWUploadAccess& AAccess, std::ostream& ALog,
                                       const QString& ACertFile, const QString& AKeyFile,
                                       std::chrono::seconds ARequestTimeout)
    : FAccess(AAccess), FLog(ALog),
      FServer(std::make_unique<TKWGuardedHttpServer>(ACertFile, AKeyFile, ARequestTimeout))
{
    FServer->set_payload_max_length(cMaxBodyLength);
    AddRoutes();
}

TKWDataStoreServer::~TKWDataStoreServer() = default;

int TKWDataStoreServer::Bind(const QString& AAddress, int APort, bool AInsecureHttp)
{
    return FServer->Bind(AAddress.toStdString(), APort, AInsecureHttp);
}

void TKWDataStoreServer::SetMinimumFreeSpace(const QString& AFolder, std::uint64_t ABytes)
{
    FFreeSpaceFolder = AFolder;
    FMinimumFreeSpace = ABytes;
}

bool TKWDataStoreServer::Listen()
{
    return FServer->Serve();
}

void TKWDataStoreServer::Stop()
{
    FServer->Stop();
}

void TKWDataStoreServer::AddRoutes()
{
    const auto NotAllowed = [](const char* AAllow) -> httplib::Server::Handler {
        return [AAllow](const httplib::Request&, httplib::Response& AResponse) {
            AResponse.set_header("Allow", AAllow);
            Reply(AResponse, 405, QStringLiteral("method not allowed"));
        };
    };
    // The form is read part by part, in the order sent, and never held twice.
    FServer->Post(cUploadPath,
                  httplib::Server::HandlerWithContentReader(
                      [this](const httplib::Request& ARequest, httplib::Response& AResponse,
                             const httplib::ContentReader& AReader) {
                          HandleUpload(ARequest, AResponse, AReader);
                      }));
    FServer->Get(cUploadPath, NotAllowed("POST"))
        .Put(cUploadPath, NotAllowed("POST"))
        .Patch(cUploadPath, NotAllowed("POST"))
        .Delete(cUploadPath, NotAllowed("POST"))
        .Options(cUploadPath, NotAllowed("POST"));

    FServer->Get(cHealthPath, [](const httplib::Request&, httplib::Response& AResponse) {
        Reply(AResponse, 200, QStringLiteral("ok"));
    });
    FServer->Post(cHealthPath, NotAllowed("GET, HEAD"))
        .Put(cHealthPath, NotAllowed("GET, HEAD"))
        .Patch(cHealthPath, NotAllowed("GET, HEAD"))
        .Delete(cHealthPath, NotAllowed("GET, HEAD"))
        .Options(cHealthPath, NotAllowed("GET, HEAD"));

    FServer->set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& AResponse) {
            if (AResponse.body.empty())
                Reply(AResponse, AResponse.status, DefaultReason(AResponse.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    // The client learns that the request failed, not why: the detail stays in the log. The
    // library drops a header value with a line break, and database errors span lines.
    FServer->set_exception_handler(
        [](const httplib::Request&, httplib::Response& AResponse, std::exception_ptr AError) {
            Reply(AResponse, 500, QStringLiteral("internal error"));
            AResponse.set_header(cLogDetailField,
                                 LogField(ExceptionText(AError).toStdString()).toStdString());
        });
    FServer->SetLogger(
        [this](const httplib::Request& ARequest, const httplib::Response& AResponse) {
            LogRequest(ARequest, AResponse);
        });
}

void TKWDataStoreServer::HandleUpload(const httplib::Request& ARequest,
                                      httplib::Response& AResponse,
                                      const httplib::ContentReader& AReader)
{
    const std::optional<TKWUploader> Uploader = AdmitUpload(ARequest, AResponse);
    if (!Uploader)
        return;
    if (!ARequest.is_multipart_form_data()) {
        Reply(AResponse, 400, QStringLiteral("not a multipart form"));
        return;
    }
    if (DiskNearlyFull()) {
        Reply(AResponse, 507, QStringLiteral("not enough free disk space to store uploads"));
        return;
    }
    // The form goes once the upload is taken from it: only one copy of the document is held
    // while it is stored.
    const TKWUploadVerdict Verdict = [&ARequest, &AReader] {
        TKWUploadForm Form;
        const auto Length = ARequest.get_header_value<std::uint64_t>("Content-Length");
        if (KWReadUploadForm(AReader, Length, Form) == TKWFormReading::frMalformed)
            return TKWUploadVerdict{400, QStringLiteral("malformed multipart form"), {}};
        return KWValidateUpload(Form);
    }();
    if (Verdict.Status != 200) {
        Reply(AResponse, Verdict.Status, Verdict.Reason);
        return;
    }
    StoreUpload(*Uploader, Verdict.Upload, AResponse);
}

// A failing database raises; the exception handler answers 500 with a generic text and logs the
// detail.
std::optional<TKWUploader> TKWDataStoreServer::AdmitUpload(const httplib::Request& ARequest,
                                                           httplib::Response& AResponse)
{
    const std::string Authorization = ARequest.get_header_value("Authorization");
    std::optional<TKWUploader> Uploader = FAccess.Admit(Authorization);
    if (!Uploader)
        ReplyAccess(AResponse, TKWUploadAccess::Unauthorised(Authorization));
    return Uploader;
}

void TKWDataStoreServer::StoreUpload(const TKWUploader& AUploader, const TKWUpload& AUpload,
                                     httplib::Response& AResponse)
{
    ReplyAccess(AResponse, FAccess.Store(AUploader, AUpload, QDateTime::currentDateTimeUtc()));
}

void TKWDataStoreServer::ReplyAccess(httplib::Response& AResponse, const TKWAccessAnswer& AAnswer)
{
    if (AAnswer.Status == 401)
        AResponse.set_header("WWW-Authenticate", "Bearer");
    if (AAnswer.Status == 429)
        AResponse.set_header("Retry-After", std::to_string(AAnswer.RetryAfterSeconds));
    Reply(AResponse, AAnswer.Status, AAnswer.Reason);
}

bool TKWDataStoreServer::DiskNearlyFull() const
{
    struct statvfs Space = {};
    // A folder that cannot be looked at is left to the storage, which reports its own failure.
    if (FFreeSpaceFolder.isEmpty() ||
        ::statvfs(FFreeSpaceFolder.toLocal8Bit().constData(), &Space) != 0)
        return false;
    return std::uint64_t(Space.f_bavail) * Space.f_frsize < FMinimumFreeSpace;
}

// One line per request: time (UTC), method, path, status and the answer's text, which is the
// reason of a refusal or names the stored visit, and the detail of a failure.
void TKWDataStoreServer::LogRequest(const httplib::Request& ARequest,
                                    const httplib::Response& AResponse)
{
    std::string Text = AResponse.body;
    if (AResponse.has_header(cLogDetailField))
        Text += ": " + AResponse.get_header_value(cLogDetailField);
    // One pass of arg, so that a placeholder inside a client's text is never filled.
    const QString Line =
        QStringLiteral("%1 %2 %3 %4 %5")
            .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), LogField(ARequest.method),
                 LogField(ARequest.path), QString::number(AResponse.status), LogField(Text));
    const std::lock_guard Lock(FLogMutex);
    FLog << Line.toStdString() << std::endl;
}
