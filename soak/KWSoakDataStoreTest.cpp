// The data store killed with SIGKILL at random moments while several clients upload, again and
// again on the same database: every upload it answered with 2xx must be stored afterwards,
// exactly as it was sent.
#include "DataStoreTestForms.h"
#include "KWDataStoreStorage.h"
#include "KWSoakSupport.h"
#include "KWSoakUploadLedger.h"
#include "support/DataStoreServerProcess.h"
#include "support/PostgresTestCluster.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace {

// Each server life gets four client threads, each with six visits of its own; once cMaxFailures
// kills have found problems the loop stops, so that a broken store does not report hundreds of
// kills.
constexpr int cClients = 4;
constexpr int cVisitsPerClient = 6;
constexpr int cMaxFailures = 10;
// The server is killed within this many milliseconds after it listens.
constexpr int cKillWindowMs = 400;

// The suite's parameter: with SQLite the database is a file in a temporary folder, with PostgreSQL
// a database in a test cluster.
enum class TEngine
{
    SQLite,
    PostgreSQL
};

// Also used as the test name's suffix in INSTANTIATE_TEST_SUITE_P, so the names hold only letters.
std::string EngineName(TEngine AEngine)
{
    return AEngine == TEngine::SQLite ? "SQLite" : "PostgreSQL";
}

// The visits of one client: a visit has one client, as it has one advisor.
QStringList VisitsOf(int AClient)
{
    QStringList Visits;
    // The last id group is AClient * 100 + Visit, padded to 12 digits: client 2, visit 5 gives
    // 000000000205; as cVisitsPerClient stays below 100, no two clients share a visit.
    for (int Visit = 0; Visit < cVisitsPerClient; ++Visit)
        Visits << QStringLiteral("5A0C0000-0000-4000-8000-%1.2024-06-03-08-15-00")
                      .arg(AClient * 100 + Visit, 12, 10, QLatin1Char('0'));
    return Visits;
}

// Answers that are neither 2xx nor the silence of a killed server, from every client.
class TUnexpectedAnswers
{
public:
    // Called from the client threads while they run; Take is called after they are joined.
    void Add(const QString& AText)
    {
        const std::lock_guard Lock(FMutex);
        FTexts << AText;
    }
    // Empties the list, so each kill reports only the answers given during it.
    QStringList Take()
    {
        const std::lock_guard Lock(FMutex);
        return std::exchange(FTexts, {});
    }

private:
    std::mutex FMutex;
    QStringList FTexts;
};

// One client: uploads its visits, each a new version, one after the other until told to stop.
void RunClient(int APort, const std::string& AToken, const QStringList& AVisits, unsigned ASeed,
               TKWSoakUploadLedger& ALedger, const std::atomic<bool>& AStop,
               TUnexpectedAnswers& AUnexpected)
{
    // After the kill a connect or read fails within these timeouts, Post gives no result, and the
    // client ends.
    httplib::Client Client("127.0.0.1", APort);
    Client.set_connection_timeout(2);
    Client.set_read_timeout(10);
    Client.set_bearer_token_auth(AToken);
    std::mt19937 Engine(ASeed);
    // Both bounds are included, so every visit of the client can be picked.
    std::uniform_int_distribution<qsizetype> PickVisit(0, AVisits.size() - 1);
    while (!AStop) {
        const QString& Visit = AVisits[PickVisit(Engine)];
        // The sequence is counted as sent before the upload travels, so the ledger knows of an
        // upload the kill interrupts.
        const int Sequence = ALedger.Send(Visit);
        TKWUploadForm Form = TestUploadForm();
        FormField(Form, "visitid") = Visit.toStdString();
        FormField(Form, "datacontent") = KWSoakUploadContent(Sequence);
        const httplib::Result Answer = Client.Post("/qomvi/datastore", MultipartForm(Form));
        if (!Answer)
            return; // killed: this upload may or may not have been stored
        // Only a 2xx answer makes the ledger expect this sequence stored.
        if (Answer->status / 100 == 2) {
            ALedger.Acknowledge(Visit, Sequence);
        } else {
            // Any other status, such as a refusal, is kept and reported with the problems of this
            // kill.
            AUnexpected.Add(QStringLiteral("%1 answered %2: %3")
                                .arg(Visit)
                                .arg(Answer->status)
                                .arg(QString::fromStdString(Answer->body)));
        }
    }
}

// An advisor token of its own for every client, made as an organisation makes them.
QStringList MakeTokens(const QString& ADatabase)
{
    // Runs the data store's "token add" command on the database once per client and takes the
    // token from its standard output; EXPECT is used because gtest's ASSERT needs a function that
    // returns void.
    QStringList Tokens;
    for (int Client = 0; Client < cClients; ++Client) {
        QProcess Command;
        Command.start(QStringLiteral(QOMVI_DATASTORE_EXE),
                      {"--db", ADatabase, "token", "add", QStringLiteral("soak%1").arg(Client)});
        EXPECT_TRUE(Command.waitForFinished(30000));
        EXPECT_EQ(Command.exitCode(), 0) << Command.readAllStandardError().toStdString();
        Tokens << QString::fromUtf8(Command.readAllStandardOutput()).trimmed();
    }
    return Tokens;
}

// What the data store holds after a kill, measured against the clients' account.
QStringList Inspect(TEngine AEngine, const QString& ADatabase, const TKWSoakUploadLedger& ALedger,
                    int& AChecked)
{
    // The integrity check runs only for SQLite, through a connection of the test's own, before the
    // store opens the file.
    QStringList Problems;
    if (AEngine == TEngine::SQLite)
        Problems << KWCheckIntegrity(TKWSoakConnection(ADatabase).Database());
    try {
        // Opened anew after every kill; if it throws, that becomes a problem of this kill and the
        // loop goes on.
        TKWDataStoreStorage Storage(ADatabase);
        for (const QString& Visit : ALedger.VisitIds()) {
            const QString Problem = ALedger.Check(Visit, Storage.Find(Visit));
            if (!Problem.isEmpty())
                Problems << Problem;
            // Adds up over all kills, for the closing figures.
            ++AChecked;
        }
    } catch (const std::exception& E) {
        Problems << QStringLiteral("the data store's database does not open: ") +
                        QString::fromUtf8(E.what());
    }
    return Problems;
}

class KWSoakDataStore : public ::testing::TestWithParam<TEngine>
{
};

TEST_P(KWSoakDataStore, EveryUploadAnswered2xxOutlivesAKill)
{
    const TEngine Engine = GetParam();
    // The smaller of SOAK_KILLS and the engine's own setting: unset, 300 kills on SQLite and 100
    // on PostgreSQL; SOAK_KILLS=50 gives 50 on both.
    const int Kills = std::min(
        KWSoakSetting("SOAK_KILLS", 1000),
        KWSoakSetting(Engine == TEngine::SQLite ? "SOAK_DATASTORE_KILLS" : "SOAK_POSTGRES_KILLS",
                      Engine == TEngine::SQLite ? 300 : 100));
    QElapsedTimer Clock;
    Clock.start();
    QTemporaryDir Folder;
    std::unique_ptr<TPostgresTestCluster> Cluster;
    // Replaced by the name CreateDatabase returns when the engine is PostgreSQL.
    QString Database = Folder.filePath(QStringLiteral("datastore.s3db"));
    if (Engine == TEngine::PostgreSQL) {
        Cluster = std::make_unique<TPostgresTestCluster>();
        if (!Cluster->Error().isEmpty())
            GTEST_SKIP() << "no PostgreSQL server: " << Cluster->Error().toStdString();
        Database = Cluster->CreateDatabase(QStringLiteral("soak"));
        ASSERT_FALSE(Database.isEmpty()) << Cluster->Error().toStdString();
    }
    const QStringList Tokens = MakeTokens(Database);
    ASSERT_EQ(Tokens.size(), cClients);
    const std::string What = "data store on " + EngineName(Engine);
    // Seeds the kill moments and the clients' seeds; its constructor prints the seed.
    TKWSoakRandom Random(What.c_str());
    TKWSoakUploadLedger Ledger;
    TUnexpectedAnswers Unexpected;
    int Failures = 0;
    int Checked = 0;
    int Kill = 0;
    while (Kill < Kills && Failures < cMaxFailures) {
        ++Kill;
        // Every pass starts a new server on the same database, so each later pass also checks what
        // all earlier kills left.
        TDataStoreServerProcess Server;
        // Quotas far beyond what a run sends: every refusal is then a fault.
        const int Port =
            Server.Start(QStringLiteral(QOMVI_DATASTORE_EXE), Database,
                         {"--quota-uploads", "1000000000", "--quota-bytes", "1000000000000000"});
        ASSERT_NE(Port, 0);
        std::atomic<bool> Stop{false};
        std::vector<std::thread> Clients;
        // Each client's seed comes from Random, so its sequence of picked visits follows from
        // SOAK_SEED.
        for (int Client = 0; Client < cClients; ++Client)
            Clients.emplace_back(RunClient, Port, Tokens[Client].toStdString(), VisitsOf(Client),
                                 unsigned(Random.Between(1, 1 << 30)), std::ref(Ledger),
                                 std::cref(Stop), std::ref(Unexpected));
        // The kill comes 0 to 400 ms after the clients start, while uploads are in flight.
        std::this_thread::sleep_for(std::chrono::milliseconds(Random.Between(0, cKillWindowMs)));
        KWKillHard(Server.Process().processId());
        Server.Process().waitForFinished(10000);
        // Stop is set only after the server has died, so clients send up to the kill; the join
        // waits for each to end.
        Stop = true;
        for (std::thread& Client : Clients)
            Client.join();

        // Store problems and unexpected answers from this kill are reported together.
        QStringList Problems = Inspect(Engine, Database, Ledger, Checked);
        Problems << Unexpected.Take();
        EXPECT_TRUE(Problems.isEmpty())
            << What << ", kill " << Kill << " (SOAK_SEED=" << Random.Seed() << "):\n  "
            << Problems.join(QStringLiteral("\n  ")).toStdString();
        // Counts kills with problems, not problems.
        Failures += !Problems.isEmpty();
    }
    EXPECT_GT(Ledger.Acknowledged(), 0) << "no upload was answered: the test tested nothing";
    KWPrintSoakFigures(QString::fromStdString(What),
                       {QStringLiteral("%1 kills").arg(Kill),
                        QStringLiteral("%1 uploads sent, %2 answered 2xx")
                            .arg(Ledger.Sent())
                            .arg(Ledger.Acknowledged()),
                        QStringLiteral("%1 stored visits checked against the answers").arg(Checked),
                        QStringLiteral("%1 failures").arg(Failures),
                        QStringLiteral("%1 s").arg(Clock.elapsed() / 1000.0, 0, 'f', 1)});
}

// Each engine becomes its own test, named with EngineName's text.
INSTANTIATE_TEST_SUITE_P(Engines, KWSoakDataStore,
                         ::testing::Values(TEngine::SQLite, TEngine::PostgreSQL),
                         [](const auto& AInfo) { return EngineName(AInfo.param); });

} // namespace
