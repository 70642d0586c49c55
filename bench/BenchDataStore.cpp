// The data store under load, on SQLite and on PostgreSQL: clients with keep-alive upload the
// example visit's anonymised document, each client with its own advisor token, to the server in
// this process. Compared in the same run with a floor of direct inserts of the same documents
// into the same engine with the same durability, one after the other from one connection
// (SQLite through its C interface, PostgreSQL through libpq). A second store grows between its
// runs to 10,000 and 100,000 uploads by direct inserts (see GrowthDocument); each of its runs
// follows a run on the empty store, so that both meet the same load of the machine. Counters:
// "vs_floor" is uploads per second over the floor's inserts per second, "vs_empty" the same over
// the run on the empty store just before, "median_ms" the median time of one upload as its
// client sees it, "retried" the uploads sent again after their connection broke.
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWExampleVisit.h"
#include "KWAdvisorTokens.h"
#include "KWDataStoreServer.h"
#include "KWDataStoreStorage.h"
#include "KWUploadAccess.h"
#include "KWUploadValidation.h"
#include "support/PostgresTestCluster.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

QTemporaryDir* Scratch = nullptr;
std::unique_ptr<TPostgresTestCluster> Postgres;
std::string Document;
// What the uploads that grow a store hold. An upload's cost depends on how many uploads the store
// holds (the depth of its indexes), not on the size of their documents, and 100,000 full
// documents are 3.3 GB to write: by default the growth holds empty documents. With
// QOMVI_BENCH_FULL_GROWTH=1 it holds the full document, for a run that shows the same.
std::string GrowthDocument;
const std::string cDataName = "BeratungAnonym.0A1B2C3D.json";
const std::string cVisitTime = ".2021-12-14-10-30-00";
// Uploads per client and run: enough for a steady median, few enough for a short run.
constexpr int cUploadsPerClient = 40;
// Uploads per client before the clock starts: the first requests also open the database
// connections of the workers that serve them.
constexpr int cWarmUploads = 5;
// Uploads per second of each engine's floor, and of each engine's latest run on the empty store
// by clients, for the ratios of the runs after them.
std::map<std::string, double> Floors;
std::map<std::pair<std::string, int>, double> EmptyStores;

// A visit id as the program makes them: a random farm UUID, so that the index of the visits
// grows as it does in use, not only at its end.
std::string NewVisitId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString() + cVisitTime;
}

std::string ExampleDocument()
{
    TKWDataStore Store;
    KWFillExampleVisit(Store);
    Store.SetKennung(TKWDataManagement::KennungAsJsonString(
        QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3301"),
        QStringLiteral("2021-12-14 10:30:00"), QString()));
    Store.ClearPersonalInformation();
    return Store.GetDataAsJsonText();
}

std::string Now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

double PerSecond(qint64 ACount, TClock::time_point AStart)
{
    return double(ACount) / std::chrono::duration<double>(TClock::now() - AStart).count();
}

// The upload table as the data store has it, for the floor's own database.
const char* const cUploadTable =
    "CREATE TABLE IF NOT EXISTS upload (visitid TEXT PRIMARY KEY NOT NULL, "
    "dataname TEXT NOT NULL, datacontent TEXT NOT NULL, received TEXT NOT NULL, token TEXT)";

// Writes uploads straight into one engine's database: the floor, and the store's growth.
class TDirectWriter
{
public:
    virtual ~TDirectWriter() = default;
    // One upload in a transaction of its own, synced as the data store syncs its uploads.
    virtual void Insert() = 0;
};

class TSqliteWriter final : public TDirectWriter
{
public:
    // ADurable: WAL with every commit synced, as the data store keeps its file. Otherwise
    // without a journal and unsynced until Fill ends, only to grow a store quickly.
    TSqliteWriter(const QString& AFileName, bool ADurable) : FFileName(AFileName)
    {
        Check(sqlite3_open(AFileName.toUtf8().constData(), &FDb));
        Run(ADurable ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     : "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
        Run(cUploadTable);
        Check(sqlite3_prepare_v2(FDb, "INSERT INTO upload VALUES (?1, ?2, ?3, ?4, NULL)", -1,
                                 &FInsert, nullptr));
    }

    ~TSqliteWriter() override
    {
        sqlite3_finalize(FInsert);
        sqlite3_close(FDb);
    }

    void Insert() override { Add(Document); }

    // ACount uploads in one transaction, then the file synced once, so that no write-back of
    // the growth runs on during the next measurement.
    void Fill(qint64 ACount)
    {
        Run("BEGIN");
        for (qint64 I = 0; I < ACount; ++I)
            Add(GrowthDocument);
        Run("COMMIT");
        const int File = ::open(QFile::encodeName(FFileName).constData(), O_RDONLY);
        if (File < 0 || ::fsync(File) != 0)
            throw std::runtime_error("cannot sync the grown store");
        ::close(File);
    }

private:
    void Add(const std::string& AContent)
    {
        const std::string VisitId = NewVisitId();
        const std::string Received = Now();
        sqlite3_bind_text(FInsert, 1, VisitId.data(), int(VisitId.size()), SQLITE_STATIC);
        sqlite3_bind_text(FInsert, 2, cDataName.data(), int(cDataName.size()), SQLITE_STATIC);
        sqlite3_bind_text(FInsert, 3, AContent.data(), int(AContent.size()), SQLITE_STATIC);
        sqlite3_bind_text(FInsert, 4, Received.data(), int(Received.size()), SQLITE_STATIC);
        if (sqlite3_step(FInsert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(FDb));
        sqlite3_reset(FInsert);
    }
    void Check(int AResult)
    {
        if (AResult != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(FDb));
    }
    void Run(const char* ASql) { Check(sqlite3_exec(FDb, ASql, nullptr, nullptr, nullptr)); }

    QString FFileName;
    sqlite3* FDb = nullptr;
    sqlite3_stmt* FInsert = nullptr;
};

class TPostgresWriter final : public TDirectWriter
{
public:
    explicit TPostgresWriter(const QString& AConnection)
        : FConnection(PQconnectdb(AConnection.toUtf8().constData()))
    {
        if (PQstatus(FConnection) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(FConnection));
        Run("SET client_min_messages TO warning");
        Run(cUploadTable);
        Prepare("insert", "INSERT INTO upload VALUES ($1, $2, $3, $4, NULL)");
    }

    ~TPostgresWriter() override { PQfinish(FConnection); }

    void Insert() override
    {
        const std::string VisitId = NewVisitId();
        const std::string Received = Now();
        Execute("insert", {VisitId.c_str(), cDataName.c_str(), Document.c_str(), Received.c_str()});
    }

    // ACount uploads made by the server from one copy of the growth's document, unsynced and
    // with the faster of PostgreSQL's compressions: this only grows the store. The checkpoint then
    // writes them out, so that no write-back of the growth runs on during the next measurement.
    void Fill(qint64 ACount)
    {
        Run("SET synchronous_commit TO off");
        Run("SET default_toast_compression TO lz4");
        Prepare("fill", "INSERT INTO upload (visitid, dataname, datacontent, received) "
                        "SELECT upper(gen_random_uuid()::text) || $1, $2, $3, $4 "
                        "FROM generate_series(1, $5::integer)");
        constexpr qint64 cBatch = 10000;
        for (qint64 Done = 0; Done < ACount; Done += cBatch) {
            const std::string Count = std::to_string(std::min(cBatch, ACount - Done));
            const std::string Received = Now();
            Execute("fill", {cVisitTime.c_str(), cDataName.c_str(), GrowthDocument.c_str(),
                             Received.c_str(), Count.c_str()});
        }
        Run("CHECKPOINT");
    }

private:
    void Check(PGresult* AResult)
    {
        const ExecStatusType Status = PQresultStatus(AResult);
        PQclear(AResult);
        if (Status != PGRES_COMMAND_OK && Status != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(FConnection));
    }
    void Run(const char* ASql) { Check(PQexec(FConnection, ASql)); }
    void Prepare(const char* AName, const char* ASql)
    {
        Check(PQprepare(FConnection, AName, ASql, 0, nullptr));
    }
    void Execute(const char* AName, const std::vector<const char*>& AValues)
    {
        Check(PQexecPrepared(FConnection, AName, int(AValues.size()), AValues.data(), nullptr,
                             nullptr, 0));
    }

    PGconn* FConnection;
};

// One engine: the floor's database, and two of the data store's: one that holds only what the
// runs upload, and one that grows between them.
struct TEngine
{
    QString FloorDatabase;
    QString EmptyStore;
    QString GrownStore;
    std::function<std::unique_ptr<TDirectWriter>()> FloorWriter;
    std::function<void(qint64)> Grow;
};

// Raises std::runtime_error when the engine cannot be started.
TEngine& Engine(const std::string& AName)
{
    static std::map<std::string, TEngine> Engines;
    const auto Found = Engines.find(AName);
    if (Found != Engines.end())
        return Found->second;
    TEngine Engine;
    if (AName == "SQLite") {
        Engine.FloorDatabase = Scratch->filePath(QStringLiteral("floor.s3db"));
        Engine.EmptyStore = Scratch->filePath(QStringLiteral("empty.s3db"));
        Engine.GrownStore = Scratch->filePath(QStringLiteral("grown.s3db"));
        Engine.FloorWriter = [Floor = Engine.FloorDatabase] {
            return std::make_unique<TSqliteWriter>(Floor, true);
        };
        Engine.Grow = [Store = Engine.GrownStore](qint64 ACount) {
            TSqliteWriter(Store, false).Fill(ACount);
        };
    } else {
        if (!Postgres)
            Postgres = std::make_unique<TPostgresTestCluster>(true);
        Engine.FloorDatabase = Postgres->CreateDatabase(QStringLiteral("floor"));
        Engine.EmptyStore = Postgres->CreateDatabase(QStringLiteral("empty"));
        Engine.GrownStore = Postgres->CreateDatabase(QStringLiteral("grown"));
        if (!Postgres->Error().isEmpty())
            throw std::runtime_error(Postgres->Error().toStdString());
        Engine.FloorWriter = [Floor = Engine.FloorDatabase] {
            return std::make_unique<TPostgresWriter>(Floor);
        };
        Engine.Grow = [Store = Engine.GrownStore](qint64 ACount) {
            TPostgresWriter(Store).Fill(ACount);
        };
    }
    return Engines.emplace(AName, std::move(Engine)).first->second;
}

// The engine, or nothing after marking the run as failed.
TEngine* EngineFor(benchmark::State& AState, const std::string& AName)
{
    try {
        return &Engine(AName);
    } catch (const std::exception& Error) {
        AState.SkipWithError(Error.what());
        return nullptr;
    }
}

void BM_Floor(benchmark::State& AState, const std::string& AEngine)
{
    const TEngine* Engine = EngineFor(AState, AEngine);
    if (!Engine)
        return;
    const std::unique_ptr<TDirectWriter> Writer = Engine->FloorWriter();
    const auto Start = TClock::now();
    for (auto _ : AState)
        Writer->Insert();
    Floors[AEngine] = PerSecond(AState.iterations(), Start);
    AState.SetItemsProcessed(AState.iterations());
}

// Grows the engine's growing store by direct inserts to AUploads uploads.
void GrowStore(const std::string& AEngine, const TEngine& AStore, qint64 AUploads)
{
    qint64 Missing = 0;
    {
        // Closed before the growth: SQLite leaves its WAL only with one connection open.
        TKWDataStoreStorage Store(AStore.GrownStore);
        Missing = AUploads - Store.Count();
    }
    if (Missing <= 0)
        return;
    const auto Start = TClock::now();
    AStore.Grow(Missing);
    std::cerr << AEngine << ": store grown to " << AUploads << " uploads in "
              << std::chrono::duration<double>(TClock::now() - Start).count() << " s" << std::endl;
}

// Advisor tokens for AClients clients, made anew for each run.
std::vector<std::string> MakeTokens(TKWDataStoreDatabase& ADatabase, int AClients)
{
    TKWAdvisorTokens Tokens(ADatabase);
    std::vector<std::string> Made;
    for (int C = 0; C < AClients; ++C) {
        const QString Name = QStringLiteral("advisor%1").arg(C);
        Tokens.Revoke(Name);
        Made.push_back(Tokens.Add(Name).toStdString());
    }
    return Made;
}

// No quota gets in the way of the measurement.
const TKWAccessRules cUnlimited{false, {1000000000, qint64(1) << 50}};

// The data store in this process on the engine's store, with a token per client. Its log is
// shown at the end, without the lines of stored uploads.
class TRunningStore
{
public:
    TRunningStore(const QString& ADatabase, int AClients)
        : FStorage(ADatabase), FAccess(FStorage, cUnlimited),
          FTokens(MakeTokens(FStorage.Database(), AClients))
    {
        FServer = std::make_unique<TKWDataStoreServer>(FAccess, FLog);
        FPort = FServer->Bind(QStringLiteral("127.0.0.1"), 0);
        FListener = std::thread([this] { FServer->Listen(); });
    }

    ~TRunningStore()
    {
        FServer->Stop();
        FListener.join();
        std::istringstream Lines(FLog.str());
        for (std::string Line; std::getline(Lines, Line);)
            if (Line.find(" 200 stored ") == std::string::npos)
                std::cerr << Line << std::endl;
    }

    int Port() const { return FPort; }
    const std::string& Token(int AClient) const { return FTokens[std::size_t(AClient)]; }
    int Count() { return FStorage.Count(); }

private:
    TKWDataStoreStorage FStorage;
    TKWUploadAccess FAccess;
    std::vector<std::string> FTokens;
    std::ostringstream FLog;
    std::unique_ptr<TKWDataStoreServer> FServer;
    int FPort = 0;
    std::thread FListener;
};

// One client with keep-alive. An upload whose connection broke is sent once more (its token
// may store the visit again) and counted.
class TUploadClient
{
public:
    TUploadClient(int APort, const std::string& AToken)
        : FClient("127.0.0.1", APort), FHeaders({{"Authorization", "Bearer " + AToken}})
    {
        FClient.set_keep_alive(true);
        FClient.set_tcp_nodelay(true);
        FClient.set_read_timeout(60);
    }

    // Sends ACount uploads; the time of each, in milliseconds, goes to AMilliseconds. False
    // after an upload that was not stored.
    bool Upload(int ACount, std::vector<double>& AMilliseconds, int& ARetries)
    {
        for (int I = 0; I < ACount; ++I) {
            const httplib::MultipartFormDataItems Form = {{"action", "store", "", ""},
                                                          {"configid", "Kvo2021", "", ""},
                                                          {"visitid", NewVisitId(), "", ""},
                                                          {"dataname", cDataName, "", ""},
                                                          {"datacontent", Document, "", ""}};
            const auto Start = TClock::now();
            httplib::Result Result = FClient.Post("/qomvi/datastore", FHeaders, Form);
            if (!Result) {
                ++ARetries;
                Result = FClient.Post("/qomvi/datastore", FHeaders, Form);
            }
            AMilliseconds.push_back(
                std::chrono::duration<double, std::milli>(TClock::now() - Start).count());
            if (!Result || Result->status != 200) {
                std::cerr << "upload not stored: "
                          << (Result ? std::to_string(Result->status) + " " + Result->body
                                     : httplib::to_string(Result.error()))
                          << std::endl;
                return false;
            }
        }
        return true;
    }

private:
    httplib::Client FClient;
    httplib::Headers FHeaders;
};

double Median(std::vector<double> AValues)
{
    std::nth_element(AValues.begin(), AValues.begin() + AValues.size() / 2, AValues.end());
    return AValues[AValues.size() / 2];
}

// Arguments: clients, and the uploads the growing store holds before the run; with 0 the run
// is on the empty store.
void BM_Server(benchmark::State& AState, const std::string& AEngine)
{
    const TEngine* Engine = EngineFor(AState, AEngine);
    if (!Engine)
        return;
    const int Clients = int(AState.range(0));
    const bool Empty = AState.range(1) == 0;
    if (!Empty)
        GrowStore(AEngine, *Engine, AState.range(1));
    TRunningStore Store(Empty ? Engine->EmptyStore : Engine->GrownStore, Clients);
    std::vector<TUploadClient> Uploaders;
    for (int C = 0; C < Clients; ++C)
        Uploaders.emplace_back(Store.Port(), Store.Token(C));
    std::vector<std::vector<double>> Times(static_cast<std::size_t>(Clients));
    std::vector<int> Retries(static_cast<std::size_t>(Clients));
    std::atomic<bool> Failed = false;
    const auto UploadAll = [&](int ACount) {
        std::vector<std::thread> Threads;
        for (std::size_t C = 0; C < Uploaders.size(); ++C)
            Threads.emplace_back([&, C] {
                if (!Uploaders[C].Upload(ACount, Times[C], Retries[C]))
                    Failed = true;
            });
        for (std::thread& Thread : Threads)
            Thread.join();
    };
    UploadAll(cWarmUploads);
    for (std::vector<double>& ClientTimes : Times)
        ClientTimes.clear();
    const auto Start = TClock::now();
    for (auto _ : AState)
        UploadAll(cUploadsPerClient);
    const qint64 Uploads = AState.iterations() * Clients * cUploadsPerClient;
    const double Rate = PerSecond(Uploads, Start);
    if (Failed)
        AState.SkipWithError("an upload was not stored");
    AState.SetItemsProcessed(Uploads);
    if (Floors.count(AEngine))
        AState.counters["vs_floor"] = Rate / Floors[AEngine];
    const auto Key = std::make_pair(AEngine, Clients);
    if (Empty)
        EmptyStores[Key] = Rate;
    else if (EmptyStores.count(Key))
        AState.counters["vs_empty"] = Rate / EmptyStores[Key];
    std::vector<double> All;
    for (const std::vector<double>& ClientTimes : Times)
        All.insert(All.end(), ClientTimes.begin(), ClientTimes.end());
    AState.counters["median_ms"] = Median(All);
    AState.counters["retried"] = std::accumulate(Retries.begin(), Retries.end(), 0);
    AState.counters["stored"] = Store.Count();
}

// The storage alone, as the server's workers use it: each of AState.range(0) threads admits its
// token and stores its uploads, without HTTP and without checking the documents. Where the
// server falls short of this, the time goes to HTTP and the checks.
void BM_Storage(benchmark::State& AState, const std::string& AEngine)
{
    const TEngine* Engine = EngineFor(AState, AEngine);
    if (!Engine)
        return;
    const int Threads = int(AState.range(0));
    TKWDataStoreStorage Storage(Engine->EmptyStore);
    TKWUploadAccess Access(Storage, cUnlimited);
    std::vector<std::string> Headers;
    for (const std::string& Token : MakeTokens(Storage.Database(), Threads))
        Headers.push_back("Bearer " + Token);
    const QString Content = QString::fromStdString(Document);
    const auto Start = TClock::now();
    for (auto _ : AState) {
        std::vector<std::thread> Workers;
        for (std::size_t T = 0; T < Headers.size(); ++T)
            Workers.emplace_back([&, T] {
                for (int I = 0; I < cUploadsPerClient; ++I)
                    Access.Store(*Access.Admit(Headers[T]),
                                 {QString::fromStdString(NewVisitId()),
                                  QString::fromStdString(cDataName), Content},
                                 QDateTime::currentDateTimeUtc());
            });
        for (std::thread& Worker : Workers)
            Worker.join();
    }
    const qint64 Uploads = AState.iterations() * Threads * cUploadsPerClient;
    AState.SetItemsProcessed(Uploads);
    if (Floors.count(AEngine))
        AState.counters["vs_floor"] = PerSecond(Uploads, Start) / Floors[AEngine];
}

void Register(const std::string& AEngine)
{
    benchmark::RegisterBenchmark(("BM_Floor/" + AEngine).c_str(), BM_Floor, AEngine)
        ->Iterations(300)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Storage/" + AEngine).c_str(), BM_Storage, AEngine)
        ->Arg(16)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Server/" + AEngine).c_str(), BM_Server, AEngine)
        ->Args({1, 0})
        ->Iterations(4)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Server/" + AEngine).c_str(), BM_Server, AEngine)
        ->Args({16, 0})
        ->Args({16, 10000})
        ->Args({16, 0})
        ->Args({16, 100000})
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir Folder;
    Scratch = &Folder;
    // The program's log and data folder, should the example visit write there, stay in the
    // scratch folder.
    setenv("XDG_DATA_HOME", Folder.filePath(QStringLiteral("share")).toUtf8().constData(), 1);
    QCoreApplication App(argc, argv);
    Document = ExampleDocument();
    GrowthDocument = qgetenv("QOMVI_BENCH_FULL_GROWTH") == "1" ? Document : "{}";
    std::cerr << "document of " << Document.size() << " bytes" << std::endl;
    Register("SQLite");
    Register("PostgreSQL");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Postgres.reset();
    return 0;
}
