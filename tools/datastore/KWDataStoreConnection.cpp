#include "KWDataStoreConnection.h"

#include "core/base/KWException.h"

#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace {

using TEngine = TKWDatabaseAddress::TEngine;

// Another process (a backup, an inspection) may hold the SQLite file for a moment.
const char* const cSqliteOptions = "QSQLITE_BUSY_TIMEOUT=5000";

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
        FDatabase.setConnectOptions(QString::fromLatin1(cSqliteOptions));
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
    Query.finish();
    return Rows;
}

int TKWDataStoreConnection::Change(const QString& ASql, TKWSqlValues AValues)
{
    QSqlQuery& Query = Run(ASql, AValues);
    const int Changed = Query.numRowsAffected();
    Query.finish();
    return Changed;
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
}

void TKWDataStoreConnection::Rollback() noexcept
{
    QSqlQuery(FDatabase).exec(QStringLiteral("ROLLBACK"));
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
