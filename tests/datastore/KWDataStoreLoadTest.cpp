// The real data store program on 127.0.0.1 under load: its memory stays bounded while large
// uploads arrive together, a crowd of slow clients does not keep others waiting, and answers on a
// kept connection do not wait for the client's acknowledgements.
#include "DataStoreTestConnection.h"
#include "DataStoreTestForms.h"
#include "support/DataStoreServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
using TMilliseconds = std::chrono::duration<double, std::milli>;

constexpr double cMiB = 1024.0 * 1024.0;

class KWDataStoreLoadTest : public ::testing::Test
{
protected:
    int Start()
    {
        return FServer.Start(QStringLiteral(QOMVI_DATASTORE_EXE),
                             FFolder.filePath(QStringLiteral("datastore.s3db")),
                             {QStringLiteral("--open")});
    }

    // The most memory the server has held so far, from the kernel's record of the process.
    double PeakMiB()
    {
        QFile Status(QStringLiteral("/proc/%1/status").arg(FServer.Process().processId()));
        EXPECT_TRUE(Status.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch Match =
            QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+) kB"))
                .match(QString::fromLatin1(Status.readAll()));
        EXPECT_TRUE(Match.hasMatch());
        return Match.captured(1).toDouble() / 1024.0;
    }

    QTemporaryDir FFolder;
    TDataStoreServerProcess FServer;
};

// The form of the upload AIndex: a visit of its own with ADocument.
TKWUploadForm NumberedForm(const std::string& ADocument, int AIndex)
{
    TKWUploadForm Form = TestUploadForm();
    std::string& VisitId = FormField(Form, "visitid");
    VisitId.replace(VisitId.size() - 2, 2,
                    QStringLiteral("%1").arg(AIndex % 60, 2, 10, QLatin1Char('0')).toStdString());
    FormField(Form, "datacontent") = ADocument;
    return Form;
}

int Post(int APort, const TKWUploadForm& AForm)
{
    httplib::Client Client("127.0.0.1", APort);
    Client.set_read_timeout(60);
    Client.set_write_timeout(60);
    const httplib::Result Result = Client.Post("/qomvi/datastore", MultipartForm(AForm));
    return Result ? Result->status : 0;
}

// The largest document a body may carry, as cheap to build and as costly to read as it gets: one
// kept text of 9.25 MiB, which the JSON reader holds twice while it reads it.
TEST_F(KWDataStoreLoadTest, LargeUploadsTakeAFewTimesTheirSizeAndSixteenAtOnceStayBelow512MiB)
{
    TKWJson Document = TestVisitDocument();
    Document["Erfassung"]["Betriebsdaten"]["Rasse"] = std::string(9700000, 'x');
    const std::string Text = Document.dump();
    const double Size = Text.size() / cMiB;
    const int Port = Start();
    ASSERT_NE(Port, 0);
    ASSERT_EQ(Post(Port, TestUploadForm()), 200);
    const double Idle = PeakMiB();

    ASSERT_EQ(Post(Port, NumberedForm(Text, 1)), 200);
    const double One = PeakMiB();
    std::vector<std::thread> Clients;
    std::atomic<int> Stored = 0;
    for (int I = 0; I < 16; ++I)
        Clients.emplace_back([&, I] {
            if (Post(Port, NumberedForm(Text, 2 + I)) == 200)
                ++Stored;
        });
    for (std::thread& Client : Clients)
        Client.join();
    const double Sixteen = PeakMiB();

    std::cout << "server peak: idle " << Idle << " MiB, one upload of " << Size << " MiB +"
              << One - Idle << " MiB, sixteen at once " << Sixteen << " MiB" << std::endl;
    // The form, then the text in UTF-16 for Qt SQL and SQLite's own UTF-8 copies of it.
    EXPECT_LT(One - Idle, 4.5 * Size);
    EXPECT_EQ(Stored, 16);
    EXPECT_LT(Sixteen, 512.0);
}

// What a slow client has sent at once, before it trickles the rest a byte at a time: nothing, so
// that it trickles its head, or a whole head that declares a body of 1 MiB, so that it trickles
// the body and holds room for it.
struct TCrowdCase
{
    const char* Name;
    const char* Start;
};

void PrintTo(const TCrowdCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class KWDataStoreCrowdTest : public KWDataStoreLoadTest,
                             public ::testing::WithParamInterface<TCrowdCase>
{
};

// Two hundred clients send one byte every two seconds and never finish their request; meanwhile
// another client checks the health and uploads, each on a new connection.
TEST_P(KWDataStoreCrowdTest, ACrowdOfSlowClientsDelaysNoOtherClientBeyondOneSecond)
{
    const int Port = Start();
    ASSERT_NE(Port, 0);
    std::vector<std::unique_ptr<TDataStoreTestConnection>> Crowd;
    for (int I = 0; I < 200; ++I) {
        Crowd.push_back(std::make_unique<TDataStoreTestConnection>(Port));
        ASSERT_TRUE(Crowd.back()->Send(GetParam().Start)) << "slow client " << I;
    }
    const std::string Trickled = "POST /qomvi/datastore HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::atomic<bool> Done = false;
    std::thread Trickle([&] {
        for (std::size_t Byte = 0; !Done; ++Byte) {
            for (const auto& Slow : Crowd)
                Slow->Send(Trickled.substr(Byte % Trickled.size(), 1));
            for (int Wait = 0; Wait < 20 && !Done; ++Wait)
                std::this_thread::sleep_for(100ms);
        }
    });

    std::vector<double> Health;
    std::vector<double> Uploads;
    for (int I = 0; I < 12; ++I) {
        auto Begin = TClock::now();
        httplib::Client Client("127.0.0.1", Port);
        Client.set_read_timeout(10);
        const httplib::Result Checked = Client.Get("/qomvi/datastore/health");
        Health.push_back(TMilliseconds(TClock::now() - Begin).count());
        EXPECT_TRUE(Checked && Checked->status == 200);
        Begin = TClock::now();
        EXPECT_EQ(Post(Port, NumberedForm(TestVisitDocument().dump(), I)), 200);
        Uploads.push_back(TMilliseconds(TClock::now() - Begin).count());
        std::this_thread::sleep_for(200ms);
    }
    Done = true;
    Trickle.join();

    const double SlowestHealth = *std::max_element(Health.begin(), Health.end());
    const double SlowestUpload = *std::max_element(Uploads.begin(), Uploads.end());
    std::cout << "beside 200 slow clients trickling " << GetParam().Name
              << ": slowest health check " << SlowestHealth << " ms, slowest upload "
              << SlowestUpload << " ms" << std::endl;
    EXPECT_LT(SlowestHealth, 1000.0);
    EXPECT_LT(SlowestUpload, 1000.0);
    // The crowd was still there, neither answered nor cut.
    EXPECT_TRUE(std::none_of(Crowd.begin(), Crowd.end(),
                             [](const auto& ASlow) { return ASlow->ServerHasSpoken(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, KWDataStoreCrowdTest,
    ::testing::Values(TCrowdCase{"TheirHeads", ""},
                      TCrowdCase{"TheirBodies",
                                 "POST /qomvi/datastore HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                 "Content-Type: multipart/form-data; boundary=b\r\n"
                                 "Content-Length: 1048576\r\n\r\n"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// An answer that left in two writes waited for the client's delayed acknowledgement of the
// first: some 40 ms a request on a kept connection.
TEST_F(KWDataStoreLoadTest, AnswersOnAKeptConnectionAtOnce)
{
    const int Port = Start();
    ASSERT_NE(Port, 0);
    httplib::Client Client("127.0.0.1", Port);
    Client.set_keep_alive(true);
    Client.set_read_timeout(10);
    std::vector<double> Took;
    for (int I = 0; I < 21; ++I) {
        const auto Begin = TClock::now();
        const httplib::Result Checked = Client.Get("/qomvi/datastore/health");
        Took.push_back(TMilliseconds(TClock::now() - Begin).count());
        ASSERT_TRUE(Checked && Checked->status == 200);
    }
    std::nth_element(Took.begin(), Took.begin() + 10, Took.end());
    EXPECT_LT(Took[10], 20.0);
}

} // namespace
