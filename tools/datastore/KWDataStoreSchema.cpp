#include "KWDataStoreSchema.h"

#include "core/base/KWException.h"
#include "KWDataStoreConnection.h"

#include <QDateTime>

#include <array>
#include <vector>

namespace {

// Migration N is the Nth entry; a released migration never changes, a new one is added at the
// end. The statements are the same on SQLite and PostgreSQL.
const std::array<std::vector<const char*>, cDataStoreSchemaVersion> cMigrations = {{
    // The table of the first data store, which kept no version: a file of it has it already.
    {"CREATE TABLE IF NOT EXISTS upload (visitid TEXT PRIMARY KEY NOT NULL, "
     "dataname TEXT NOT NULL, datacontent TEXT NOT NULL, received TEXT NOT NULL)"},
    // Advisor tokens: a random id and the salted hash of the secret, never the secret. A revoked
    // token stays, so that the visits it stored keep their owner; its name may be given again.
    // An upload keeps the token that owns it; upload_day counts each token's uploads and bytes
    // per UTC day for its quota.
    {"CREATE TABLE token (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
     "salt TEXT NOT NULL, hash TEXT NOT NULL, created TEXT NOT NULL, last_used TEXT, "
     "revoked TEXT)",
     "CREATE UNIQUE INDEX token_active_name ON token (name) WHERE revoked IS NULL",
     "ALTER TABLE upload ADD COLUMN token TEXT",
     "CREATE TABLE upload_day (token TEXT NOT NULL, day TEXT NOT NULL, "
     "uploads INTEGER NOT NULL, bytes BIGINT NOT NULL, PRIMARY KEY (token, day))"},
}};

// Any constant: it makes processes that migrate one PostgreSQL database take turns.
const char* const cMigrationLock = "SELECT pg_advisory_xact_lock(7102515651098915)";

// Stored text must come back as it was sent; another encoding would refuse or alter characters.
void CheckEncoding(TKWDataStoreConnection& AConnection)
{
    const QString Encoding =
        AConnection.Select(QStringLiteral("SELECT current_setting('server_encoding')"))
            .value(0)
            .value(0)
            .toString();
    if (Encoding != QLatin1String("UTF8"))
        throw EKWException(QStringLiteral("data store: the database's encoding is %1, not UTF8; "
                                          "create it with ENCODING 'UTF8'")
                               .arg(Encoding));
}

int CurrentVersion(TKWDataStoreConnection& AConnection)
{
    AConnection.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version ("
                                       "version INTEGER PRIMARY KEY NOT NULL, "
                                       "applied TEXT NOT NULL)"));
    return AConnection
        .Select(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM schema_version"))
        .value(0)
        .value(0)
        .toInt();
}

} // namespace

void KWMigrateDataStore(TKWDataStoreConnection& AConnection)
{
    TKWDataStoreTransaction Transaction(AConnection);
    if (AConnection.Engine() == TKWDatabaseAddress::TEngine::PostgreSQL) {
        AConnection.Select(QString::fromLatin1(cMigrationLock));
        CheckEncoding(AConnection);
    }
    const int Current = CurrentVersion(AConnection);
    if (Current > cDataStoreSchemaVersion)
        throw EKWException(QStringLiteral("data store: the database has schema version %1, this "
                                          "program knows versions up to %2")
                               .arg(Current)
                               .arg(cDataStoreSchemaVersion));
    const QString Applied = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    for (int Version = Current + 1; Version <= cDataStoreSchemaVersion; ++Version) {
        for (const char* Statement : cMigrations[std::size_t(Version - 1)])
            AConnection.Execute(QString::fromLatin1(Statement));
        AConnection.Change(
            QStringLiteral("INSERT INTO schema_version (version, applied) VALUES (:v, :a)"),
            {{QStringLiteral(":v"), Version}, {QStringLiteral(":a"), Applied}});
    }
    Transaction.Commit();
}
