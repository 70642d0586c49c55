// qomvi-datastore: the central data store that receives anonymised visit uploads.

#include "core/base/KWException.h"
#include "KWDataStoreServer.h"
#include "KWDataStoreStorage.h"
#include "KWTokenCommand.h"
#include "KWUploadAccess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <optional>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

namespace {

struct TKWOptions
{
    int Port = 0;
    QString Address;
    QString Database;
    QString CertFile;
    QString KeyFile;
    std::chrono::seconds RequestTimeout = cDefaultRequestTimeout;
    TKWAccessRules Access;
    // A token command ("token add NAME" ...) to run instead of serving.
    QStringList Command;
    // The HTTP side's safety settings.
    std::uint64_t MinFree = 0;
    bool InsecureHttp = false;
};

constexpr int cExitUsage = 2;
constexpr int cMaxRequestTimeoutSeconds = 3600;

const char* const cDescription =
    "Central data store for anonymised visit uploads.\n"
    "\n"
    "POST /qomvi/datastore takes the upload form (action, configid, visitid, dataname,\n"
    "datacontent) and keeps an accepted upload in the database, one row per visitid;\n"
    "GET /qomvi/datastore/health answers 200. HTTPS with --cert and --key, plain HTTP\n"
    "otherwise.\n"
    "\n"
    "--db takes a SQLite file (created if missing), a PostgreSQL URL\n"
    "(postgresql://USER:PASSWORD@HOST:PORT/DBNAME) or a PostgreSQL key=value connection\n"
    "string (\"host=/run/postgresql dbname=qomvi\"). Its schema is brought up to date at\n"
    "start; several servers may share one PostgreSQL database.\n"
    "\n"
    "An upload needs \"Authorization: Bearer TOKEN\" with an advisor token (401 without a\n"
    "valid one; --open also takes uploads without a token). A visit belongs to the token\n"
    "that first stored it: another token gets 409. Each token may store --quota-uploads\n"
    "uploads and --quota-bytes bytes per UTC day (429 with Retry-After beyond that).\n"
    "Tokens are made and ended with the commands\n"
    "  qomvi-datastore --db DB token add NAME     prints the new token, once\n"
    "  qomvi-datastore --db DB token list         names, creation and last use\n"
    "  qomvi-datastore --db DB token revoke NAME\n"
    "\n"
    "Every request must arrive whole, head and body, within --request-timeout seconds\n"
    "(408 and the connection closed otherwise). A body must declare its Content-Length\n"
    "(411 for chunked or length-less bodies) and must not be encoded (415); request heads\n"
    "over 32 KiB or 100 header fields are refused with 431, bodies over 10 MiB with 413.\n"
    "Uploads are refused with 507 while the folder of the database has less than\n"
    "--min-free bytes free (default 1G; suffixes K, M, G, T count in 1024s).\n"
    "\n"
    "Without --cert and --key the server binds loopback addresses only, for a proxy on\n"
    "the same machine that terminates TLS (see nginx-site.example in\n"
    "/usr/share/doc/qomvi-datastore); --insecure-http lets it serve plain HTTP on any\n"
    "address.\n"
    "\n"
    "Start-up contract: once the port is bound, the server writes exactly one line to\n"
    "stdout and flushes it:\n"
    "  listening on ADDRESS:PORT\n"
    "and nothing else to stdout. With --port 0 the system picks a free port; read it\n"
    "from that line (the digits after the last colon). Connections are accepted from the\n"
    "moment the line is written. One log line per request goes to stderr (UTC time,\n"
    "method, path, status, reason or stored visit). SIGINT and SIGTERM stop the server\n"
    "cleanly with exit code 0.";

// "0", "512M", "1G": bytes, or with K, M, G or T units of 1024.
std::optional<std::uint64_t> ParseSize(const QString& AText)
{
    static const QRegularExpression Pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,15})([KMGT]?)")));
    const QRegularExpressionMatch Match = Pattern.match(AText);
    if (!Match.hasMatch())
        return std::nullopt;
    const QString Unit = Match.captured(2);
    const int Shift = Unit.isEmpty() ? 0 : 10 * int(QStringLiteral("KMGT").indexOf(Unit) + 1);
    const std::uint64_t Count = Match.captured(1).toULongLong();
    // A size too large to count in bytes is refused, not wrapped round to a small one.
    if (Count > std::numeric_limits<std::uint64_t>::max() >> Shift)
        return std::nullopt;
    return Count << Shift;
}

// Uploads pass through buffers of megabytes that many threads allocate and free. Once its
// threshold has adapted to them, the C library keeps such buffers in the freeing thread's arena,
// so the process would go on holding the largest uploads once per thread; with a fixed threshold
// each buffer is given back to the system when it is freed.
void ReturnLargeBuffers()
{
    constexpr int cLargeBuffer = 256 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, cLargeBuffer);
}

// A crowd of clients takes a descriptor each: the process may open as many as the system lets it.
void RaiseDescriptorLimit()
{
    rlimit Limit{};
    if (::getrlimit(RLIMIT_NOFILE, &Limit) == 0 && Limit.rlim_cur < Limit.rlim_max) {
        Limit.rlim_cur = Limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &Limit);
    }
}

std::optional<TKWOptions> Fail(const QCommandLineParser& AParser, const QString& AMessage)
{
    std::cerr << "qomvi-datastore: " << AMessage.toStdString() << "\n\n"
              << AParser.helpText().toStdString();
    return std::nullopt;
}

// Access: advisor tokens, their quotas and --open.

void AddAccessOptions(QCommandLineParser& AParser)
{
    const TKWQuota Defaults;
    AParser.addPositionalArgument(QStringLiteral("token"),
                                  QStringLiteral("token add NAME | token list | token revoke NAME"),
                                  QStringLiteral("[token COMMAND]"));
    AParser.addOptions({
        {QStringLiteral("quota-uploads"),
         QStringLiteral("Uploads per advisor token and UTC day (default %1).")
             .arg(Defaults.UploadsPerDay),
         QStringLiteral("N"), QString::number(Defaults.UploadsPerDay)},
        {QStringLiteral("quota-bytes"),
         QStringLiteral("Bytes of documents per advisor token and UTC day (default %1).")
             .arg(Defaults.BytesPerDay),
         QStringLiteral("N"), QString::number(Defaults.BytesPerDay)},
        {QStringLiteral("open"),
         QStringLiteral("Also take uploads without a token: for a single trusted network only.")},
    });
}

bool ReadAccessOptions(const QCommandLineParser& AParser, TKWAccessRules& ARules)
{
    bool UploadsOk = false;
    bool BytesOk = false;
    ARules.Quota.UploadsPerDay = AParser.value(QStringLiteral("quota-uploads")).toInt(&UploadsOk);
    ARules.Quota.BytesPerDay = AParser.value(QStringLiteral("quota-bytes")).toLongLong(&BytesOk);
    ARules.Open = AParser.isSet(QStringLiteral("open"));
    return UploadsOk && BytesOk && ARules.Quota.UploadsPerDay > 0 && ARules.Quota.BytesPerDay > 0;
}

void LogAccessRules(const TKWAccessRules& ARules)
{
    std::cerr << "qomvi-datastore: per advisor token and UTC day at most "
              << ARules.Quota.UploadsPerDay << " uploads and " << ARules.Quota.BytesPerDay
              << " bytes" << std::endl;
    if (ARules.Open)
        std::cerr << "qomvi-datastore: --open: uploads without a token are accepted; "
                     "use this only on a single trusted network"
                  << std::endl;
}

// The options, or nothing after telling what is wrong.
std::optional<TKWOptions> ParseOptions(const QCoreApplication& AApp)
{
    QCommandLineParser Parser;
    Parser.setApplicationDescription(QString::fromLatin1(cDescription));
    Parser.addHelpOption();
    Parser.addVersionOption();
    Parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("TCP port; 0 picks a free one."),
         QStringLiteral("N")},
        {QStringLiteral("bind"), QStringLiteral("Address to bind (default 127.0.0.1)."),
         QStringLiteral("ADDR"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("db"),
         QStringLiteral("Database of the uploads: SQLite file, PostgreSQL URL or key=value "
                        "connection string."),
         QStringLiteral("DB")},
        {QStringLiteral("cert"), QStringLiteral("PEM certificate; serves HTTPS with --key."),
         QStringLiteral("PEM")},
        {QStringLiteral("key"), QStringLiteral("PEM private key of the certificate."),
         QStringLiteral("PEM")},
        {QStringLiteral("request-timeout"),
         QStringLiteral("Seconds a client has to send one whole request (default %1).")
             .arg(cDefaultRequestTimeout.count()),
         QStringLiteral("S"), QString::number(cDefaultRequestTimeout.count())},
        {QStringLiteral("min-free"),
         QStringLiteral("Free disk space below which uploads are refused (default 1G)."),
         QStringLiteral("SIZE"), QStringLiteral("1G")},
        {QStringLiteral("insecure-http"),
         QStringLiteral("Serve plain HTTP on addresses other than loopback.")},
    });
    AddAccessOptions(Parser);
    Parser.process(AApp);

    TKWOptions Options;
    Options.Database = Parser.value(QStringLiteral("db"));
    if (Options.Database.isEmpty())
        return Fail(Parser, QStringLiteral("--db DB is required"));
    Options.Command = Parser.positionalArguments();
    if (!Options.Command.isEmpty())
        return Options;
    if (!ReadAccessOptions(Parser, Options.Access))
        return Fail(Parser, QStringLiteral("--quota-uploads and --quota-bytes take a whole "
                                           "number from 1 on"));
    bool PortOk = false;
    Options.Port = Parser.value(QStringLiteral("port")).toInt(&PortOk);
    if (!PortOk || Options.Port < 0 || Options.Port > 65535)
        return Fail(Parser, QStringLiteral("--port N with N from 0 to 65535 is required"));
    Options.Address = Parser.value(QStringLiteral("bind"));
    Options.CertFile = Parser.value(QStringLiteral("cert"));
    Options.KeyFile = Parser.value(QStringLiteral("key"));
    if (Options.CertFile.isEmpty() != Options.KeyFile.isEmpty())
        return Fail(Parser, QStringLiteral("--cert and --key go together"));
    bool TimeoutOk = false;
    const int Timeout = Parser.value(QStringLiteral("request-timeout")).toInt(&TimeoutOk);
    if (!TimeoutOk || Timeout < 1 || Timeout > cMaxRequestTimeoutSeconds)
        return Fail(Parser, QStringLiteral("--request-timeout S with S from 1 to %1")
                                .arg(cMaxRequestTimeoutSeconds));
    Options.RequestTimeout = std::chrono::seconds(Timeout);
    const std::optional<std::uint64_t> MinFree =
        ParseSize(Parser.value(QStringLiteral("min-free")));
    if (!MinFree)
        return Fail(Parser, QStringLiteral("--min-free SIZE with SIZE a number of bytes, "
                                           "optionally followed by K, M, G or T"));
    Options.MinFree = *MinFree;
    Options.InsecureHttp = Parser.isSet(QStringLiteral("insecure-http"));
    return Options;
}

// Blocked in every thread, so that they are taken only by the thread that waits for them.
sigset_t BlockStopSignals()
{
    sigset_t Signals;
    sigemptyset(&Signals);
    sigaddset(&Signals, SIGINT);
    sigaddset(&Signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
    return Signals;
}

int Serve(const TKWOptions& AOptions, const sigset_t& AStopSignals)
{
    TKWDataStoreStorage Storage(AOptions.Database);
    TKWUploadAccess Access(Storage, AOptions.Access);
    TKWDataStoreServer Server(Access, std::cerr, AOptions.CertFile, AOptions.KeyFile,
                              AOptions.RequestTimeout);
    // PostgreSQL keeps its files where this process cannot look; its own server guards them.
    const TKWDatabaseAddress& Address = Storage.Database().Address();
    if (Address.Engine == TKWDatabaseAddress::TEngine::SQLite)
        Server.SetMinimumFreeSpace(QFileInfo(Address.FileName).absolutePath(), AOptions.MinFree);
    RaiseDescriptorLimit();
    ReturnLargeBuffers();
    const int Port = Server.Bind(AOptions.Address, AOptions.Port, AOptions.InsecureHttp);
    std::cerr << "qomvi-datastore: " << Storage.Count() << " uploads in "
              << Address.Shown().toStdString() << std::endl;
    LogAccessRules(AOptions.Access);
    std::cout << "listening on " << AOptions.Address.toStdString() << ':' << Port << std::endl;

    std::thread SignalWaiter([&Server, &AStopSignals] {
        int Signal = 0;
        sigwait(&AStopSignals, &Signal);
        Server.Stop();
    });
    const bool Clean = Server.Listen();
    // Wakes the waiter when the server ended on its own; after a real signal it is harmless.
    pthread_kill(SignalWaiter.native_handle(), SIGTERM);
    SignalWaiter.join();
    return Clean ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    const sigset_t StopSignals = BlockStopSignals();
    // A client that hangs up during a TLS write must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication App(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qomvi-datastore"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QOMVI_VERSION));
    const std::optional<TKWOptions> Options = ParseOptions(App);
    if (!Options)
        return cExitUsage;
    if (!Options->Command.isEmpty())
        return KWRunTokenCommand(Options->Database, Options->Command, std::cout, std::cerr);
    try {
        return Serve(*Options, StopSignals);
    } catch (const EKWException& Error) {
        std::cerr << "qomvi-datastore: " << Error.what() << std::endl;
        return EXIT_FAILURE;
    }
}
