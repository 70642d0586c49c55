// The executable's contract with the tests of the application: it prints
// "listening on ADDRESS:PORT" once it is ready, serves HTTP or HTTPS, and ends with exit code 0 on
// SIGINT and SIGTERM.
#include "DataStoreTestForms.h"
#include "KWDataStoreStorage.h"
#include "support/DataStoreServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

namespace {

// Ten seconds: how long each refusal case waits for the program to end before the wait counts as
// failed.
constexpr int cTimeoutMs = 10000;

// Each test gets its own temporary folder for the database file, and with it its own server
// process.
class KWDataStoreProgramTest : public ::testing::Test
{
protected:
    // The one database path that both the server and the checks after it use.
    QString DbFile() const { return FFolder.filePath(QStringLiteral("datastore.s3db")); }

    // The caller's options come first and "--open" is always appended. The returned port is 0 when
    // the program did not start, which every caller asserts against.
    int Start(const QStringList& AArguments)
    {
        // Uploads without a token: the access rules have tests of their own.
        return FServer.Start(QStringLiteral(QOMVI_DATASTORE_EXE), DbFile(),
                             AArguments + QStringList{QStringLiteral("--open")});
    }

    // Sends ASignal to the program and returns the text it logged. The first test searches that
    // text for the request line.
    std::string StopWith(int ASignal) { return FServer.StopWith(ASignal); }

    QTemporaryDir FFolder;
    TDataStoreServerProcess FServer;
};

TEST_F(KWDataStoreProgramTest, ServesHttpAndStopsOnSigint)
{
    const int Port = Start({});
    ASSERT_NE(Port, 0);

    httplib::Client Client("127.0.0.1", Port);
    Client.set_read_timeout(10);
    const httplib::Result Health = Client.Get("/qomvi/datastore/health");
    ASSERT_TRUE(Health) << httplib::to_string(Health.error());
    EXPECT_EQ(Health->status, 200);
    const httplib::Result Upload = Client.Post("/qomvi/datastore", MultipartForm(TestUploadForm()));
    ASSERT_TRUE(Upload) << httplib::to_string(Upload.error());
    EXPECT_EQ(Upload->status, 200) << Upload->body;

    // The server is stopped before its database is opened here, so the check below reads the file
    // the program left behind.
    const std::string Log = StopWith(SIGINT);

    // The request log is searched in the returned text; standard output must hold nothing more.
    EXPECT_NE(Log.find("GET /qomvi/datastore/health 200"), std::string::npos) << Log;
    EXPECT_TRUE(FServer.Process().readAllStandardOutput().isEmpty());
    EXPECT_TRUE(TKWDataStoreStorage(DbFile()).Find(QString::fromLatin1(cTestVisitId)));
}

TEST_F(KWDataStoreProgramTest, ServesHttpsWithACertificateAndStopsOnSigterm)
{
    const QString Cert = FFolder.filePath(QStringLiteral("cert.pem"));
    const QString Key = FFolder.filePath(QStringLiteral("key.pem"));
    // Without the openssl command no certificate can be made, so the test is skipped rather than
    // failed.
    if (!MakeTestCertificate(Cert, Key))
        GTEST_SKIP() << "the openssl command is needed to make a certificate";

    const int Port = Start({QStringLiteral("--cert"), Cert, QStringLiteral("--key"), Key});
    ASSERT_NE(Port, 0);

    httplib::SSLClient Client("127.0.0.1", Port);
    // The certificate is made by the test itself, so verification is switched off; only that TLS
    // is served is checked.
    Client.enable_server_certificate_verification(false);
    Client.set_read_timeout(10);
    const httplib::Result Health = Client.Get("/qomvi/datastore/health");
    ASSERT_TRUE(Health) << httplib::to_string(Health.error());
    EXPECT_EQ(Health->status, 200);

    // Here only the stop on SIGTERM is exercised; the returned log is not examined.
    StopWith(SIGTERM);
}

// A named command line the program must refuse before it serves anything.
struct TUsageCase
{
    const char* Name;
    QStringList Arguments;
};

// Makes googletest print a failing case by its name.
void PrintTo(const TUsageCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class KWDataStoreUsageTest : public ::testing::TestWithParam<TUsageCase>
{
};

// Each list lacks an option or gives one a bad value. Exit code 2 together with empty standard
// output means no ready line was ever printed.
TEST_P(KWDataStoreUsageTest, RefusesToStart)
{
    QProcess Process;
    Process.start(QStringLiteral(QOMVI_DATASTORE_EXE), GetParam().Arguments);
    // This fails if the program is still running after ten seconds, for instance because it
    // accepted the arguments and began to serve.
    ASSERT_TRUE(Process.waitForFinished(cTimeoutMs));
    EXPECT_EQ(Process.exitCode(), 2);
    EXPECT_TRUE(Process.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, KWDataStoreUsageTest,
    ::testing::Values(
        TUsageCase{"NoDb", {"--port", "0"}}, TUsageCase{"NoPort", {"--db", "x.s3db"}},
        TUsageCase{"PortTooLarge", {"--port", "65536", "--db", "x.s3db"}},
        TUsageCase{"CertWithoutKey", {"--port", "0", "--db", "x.s3db", "--cert", "c.pem"}},
        TUsageCase{"RequestTimeoutZero",
                   {"--port", "0", "--db", "x.s3db", "--request-timeout", "0"}},
        TUsageCase{"MinFreeWithoutNumber", {"--port", "0", "--db", "x.s3db", "--min-free", "G"}},
        TUsageCase{"MinFreeInAnUnknownUnit", {"--port", "0", "--db", "x.s3db", "--min-free", "1P"}},
        // 2^24 TiB: more bytes than 64 bits count.
        TUsageCase{"MinFreeBeyondCounting",
                   {"--port", "0", "--db", "x.s3db", "--min-free", "16777216T"}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Without a certificate the server speaks plain HTTP, which belongs behind a proxy on the same
// machine: another address is refused unless the administrator insists.
TEST(KWDataStoreProgram, ServesPlainHttpOnOtherThanLoopbackOnlyWithInsecureHttp)
{
    QTemporaryDir Folder;
    const QStringList Arguments = {"--port", "0",      "--db", Folder.filePath("datastore.s3db"),
                                   "--bind", "0.0.0.0"};
    QProcess Refused;
    Refused.start(QStringLiteral(QOMVI_DATASTORE_EXE), Arguments);
    ASSERT_TRUE(Refused.waitForFinished(cTimeoutMs));
    // EXIT_FAILURE, not the usage code 2: the arguments are well formed, but the address is
    // refused.
    EXPECT_EQ(Refused.exitCode(), EXIT_FAILURE);
    EXPECT_TRUE(Refused.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(Refused.readAllStandardError().contains(
        "will not serve plain HTTP on 0.0.0.0:0, which is not a loopback address"));

    TDataStoreServerProcess Insecure;
    const int Port =
        Insecure.Start(QStringLiteral(QOMVI_DATASTORE_EXE), Folder.filePath("datastore.s3db"),
                       {"--bind", "0.0.0.0", "--insecure-http"});
    ASSERT_NE(Port, 0);
    httplib::Client Client("127.0.0.1", Port);
    Client.set_read_timeout(10);
    const httplib::Result Health = Client.Get("/qomvi/datastore/health");
    ASSERT_TRUE(Health) << httplib::to_string(Health.error());
    EXPECT_EQ(Health->status, 200);
}

} // namespace
