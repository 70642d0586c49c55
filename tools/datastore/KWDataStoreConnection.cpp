#include "KWDataStoreConnection.h"

#include "core/base/KWException.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using TEngine = TKWDatabaseAddress::TEngine;

using TClock = std::chrono::steady_clock;

// SQLite lets one connection at a time write; the others wait in the busy handler. SQLite's own
// handler sleeps for up to 100 ms at a time, so sixteen writers spent most of their time asleep
// with the file unlocked. Here a waiting connection wakes as soon as a connection of this
// process ends its write transaction, and at least every millisecond for writers of other
// processes (a backup, an inspection); it gives up after five seconds. Nothing is held while
// a connection writes.
constexpr auto cBusyLimit = std::chrono::seconds(5);
constexpr auto cBusyStep = std::chrono::milliseconds(1);

struct TWriteTurns
{
    std::mutex Mutex;
    std::condition_variable Ended;
    quint64 Generation = 0;
};

TWriteTurns& WriteTurns()
{
    static TWriteTurns Turns;
    return Turns;
}

int WaitForTheWriter(void*, int ACalls)
{
    thread_local TClock::time_point Since;
    if (ACalls == 0)
        Since = TClock::now();
    if (TClock::now() - Since > cBusyLimit)
        return 0;
    TWriteTurns& Turns = WriteTurns();
    std::unique_lock Lock(Turns.Mutex);
    const quint64 Seen = Turns.Generation;
    Turns.Ended.wait_for(Lock, cBusyStep, [&] { return Turns.Generation != Seen; });
    return 1;
}

void WriteEnded()
{
    TWriteTurns& Turns = WriteTurns();
    {
        const std::lock_guard Lock(Turns.Mutex);
        ++Turns.Generation;
    }
    Turns.Ended.notify_all();
}

sqlite3* SqliteHandle(const QSqlDatabase& ADatabase)
{
    const QVariant Handle = ADatabase.driver()->handle();
    return Handle.isValid() && qstrcmp(Handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(Handle.constData())
               : nullptr;
}

QString UniqueName()
{
    static std::atomic<quint64> Next{0};
    return QStringLiteral("qomvi-datastore-%1").arg(++Next);
}

[[noreturn]] void Fail(const QString& AAction, const QSqlError& AError)
{
    throw EKWException(QStringLiteral("data store: cannot %1: %2").arg(AAction, AError.text()));
}

QString DriverName(TEngine AEngine)
{
    return AEngine == TEngine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

} // namespace

TKWDataStoreConnection::TKWDataStoreConnection(const TKWDatabaseAddress& AAddress)
    : FEngine(AAddress.Engine), FName(UniqueName())
{
    try {
        Open(AAddress);
    } catch (...) {
        Release();
        throw;
    }
}

TKWDataStoreConnection::~TKWDataStoreConnection()
{
    Release();
}

void TKWDataStoreConnection::Open(const TKWDatabaseAddress& AAddress)
{
    if (!QSqlDatabase::isDriverAvailable(DriverName(FEngine)))
        throw EKWException(
            FEngine == TEngine::SQLite
                ? QStringLiteral("data store: Qt's SQLite driver is missing (libqt6sql6-sqlite)")
                : QStringLiteral("data store: Qt's PostgreSQL driver is missing "
                                 "(libqt6sql6-psql)"));
    FDatabase = QSqlDatabase::addDatabase(DriverName(FEngine), FName);
    if (FEngine == TEngine::SQLite) {
        FDatabase.setDatabaseName(AAddress.FileName);
    } else {
        FDatabase.setHostName(AAddress.HostName);
        FDatabase.setPort(AAddress.Port);
        FDatabase.setDatabaseName(AAddress.DatabaseName);
        FDatabase.setUserName(AAddress.UserName);
        FDatabase.setPassword(AAddress.Password);
        FDatabase.setConnectOptions(AAddress.Options);
    }
    if (!FDatabase.open())
        Fail(QStringLiteral("open \"%1\"").arg(AAddress.Shown()), FDatabase.lastError());
    if (FEngine == TEngine::SQLite) {
        sqlite3_busy_handler(SqliteHandle(FDatabase), WaitForTheWriter, nullptr);
        // Readers never wait for the writer, and a commit syncs once, to the log.
        const QList<TKWSqlRow> Mode = Select(QStringLiteral("PRAGMA journal_mode=WAL"));
        if (Mode.isEmpty() || Mode.first().value(0).toString() != QLatin1String("wal"))
            throw EKWException(QStringLiteral("data store: \"%1\" cannot be kept in WAL mode")
                                   .arg(AAddress.FileName));
        Execute(QStringLiteral("PRAGMA synchronous=FULL"));
    } else {
        // Notices such as "already exists, skipping" would land in the log at every start.
        Execute(QStringLiteral("SET client_min_messages TO warning"));
    }
}

void TKWDataStoreConnection::Release()
{
    FStatements.clear();
    FDatabase.close();
    FDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(FName);
}

void TKWDataStoreConnection::Execute(const QString& ASql)
{
    QSqlQuery Query(FDatabase);
    if (!Query.exec(ASql))
        Fail(QStringLiteral("run \"%1\"").arg(ASql.left(60)), Query.lastError());
}

QList<TKWSqlRow> TKWDataStoreConnection::Select(const QString& ASql, TKWSqlValues AValues)
{
    QSqlQuery& Query = Run(ASql, AValues);
    QList<TKWSqlRow> Rows;
    const int Columns = Query.record().count();
    while (Query.next()) {
        TKWSqlRow Row;
        Row.reserve(Columns);
        for (int Column = 0; Column < Columns; ++Column)
            Row << Query.value(Column);
        Rows << Row;
    }
    // An unfinished read would keep its snapshot, and SQLite could not check its log back in.
    Finish(Query, AValues);
    return Rows;
}

int TKWDataStoreConnection::Change(const QString& ASql, TKWSqlValues AValues)
{
    QSqlQuery& Query = Run(ASql, AValues);
    const int Changed = Query.numRowsAffected();
    Finish(Query, AValues);
    return Changed;
}

// A kept statement would otherwise hold its last values, among them a whole uploaded document,
// once per worker until that worker stores the next one.
void TKWDataStoreConnection::Finish(QSqlQuery& AQuery, TKWSqlValues AValues)
{
    AQuery.finish();
    for (const auto& Value : AValues)
        AQuery.bindValue(Value.first, QVariant());
}

QSqlQuery& TKWDataStoreConnection::Run(const QString& ASql, TKWSqlValues AValues)
{
    auto Found = FStatements.find(ASql);
    if (Found == FStatements.end()) {
        QSqlQuery Query(FDatabase);
        Query.setForwardOnly(true);
        if (!Query.prepare(ASql))
            Fail(QStringLiteral("prepare \"%1\"").arg(ASql.left(60)), Query.lastError());
        Found = FStatements.emplace(ASql, std::move(Query)).first;
    }
    QSqlQuery& Query = Found->second;
    for (const auto& [Name, Value] : AValues)
        Query.bindValue(Name, Value);
    if (!Query.exec())
        Fail(QStringLiteral("run \"%1\"").arg(ASql.left(60)), Query.lastError());
    return Query;
}

void TKWDataStoreConnection::Begin()
{
    Execute(FEngine == TEngine::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                       : QStringLiteral("BEGIN"));
}

void TKWDataStoreConnection::Commit()
{
    Execute(QStringLiteral("COMMIT"));
    if (FEngine == TEngine::SQLite)
        WriteEnded();
}

void TKWDataStoreConnection::Rollback() noexcept
{
    QSqlQuery(FDatabase).exec(QStringLiteral("ROLLBACK"));
    if (FEngine == TEngine::SQLite)
        WriteEnded();
}

TKWDataStoreTransaction::TKWDataStoreTransaction(TKWDataStoreConnection& AConnection)
    : FConnection(AConnection)
{
    FConnection.Begin();
}

TKWDataStoreTransaction::~TKWDataStoreTransaction()
{
    if (FOpen)
        FConnection.Rollback();
}

void TKWDataStoreTransaction::Commit()
{
    FConnection.Commit();
    FOpen = false;
}
