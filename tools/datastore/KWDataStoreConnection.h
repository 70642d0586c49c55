#pragma once

#include "KWDatabaseAddress.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <map>
#include <utility>

using TKWSqlValues = std::initializer_list<std::pair<QString, QVariant>>;
using TKWSqlRow = QVariantList;

// One open connection to the data store's database, for one thread only: Qt SQL connections must
// not cross threads. It stays open for the life of its thread's work, and every statement is
// prepared once on it and kept, so a request costs one round trip per statement. Every failure
// raises EKWException with the database's own text, which is for the log only.
class TKWDataStoreConnection final
{
public:
    // SQLite in WAL mode with full sync of every commit; PostgreSQL as the address says.
    explicit TKWDataStoreConnection(const TKWDatabaseAddress& AAddress);
    ~TKWDataStoreConnection();

    TKWDataStoreConnection(const TKWDataStoreConnection&) = delete;
    TKWDataStoreConnection& operator=(const TKWDataStoreConnection&) = delete;

    TKWDatabaseAddress::TEngine Engine() const { return FEngine; }
    // A statement without values, prepared anew each time (schema changes, settings).
    void Execute(const QString& ASql);
    // The rows a statement reads, each in the order of its columns.
    QList<TKWSqlRow> Select(const QString& ASql, TKWSqlValues AValues = {});
    // Runs a statement that writes; returns the number of rows it changed.
    int Change(const QString& ASql, TKWSqlValues AValues = {});

    // A write transaction: it takes the write lock at once on SQLite, so that two writers never
    // both hold a read lock and wait for each other.
    void Begin();
    void Commit();
    // Never raises: it runs while a failure unwinds.
    void Rollback() noexcept;

private:
    QSqlQuery& Run(const QString& ASql, TKWSqlValues AValues);
    static void Finish(QSqlQuery& AQuery, TKWSqlValues AValues);
    void Open(const TKWDatabaseAddress& AAddress);
    void Release();

    TKWDatabaseAddress::TEngine FEngine;
    QString FName;
    QSqlDatabase FDatabase;
    // Declared after the database, so they are gone before it.
    std::map<QString, QSqlQuery> FStatements;
};

// Rolls back unless committed: a refusal or a failure between Begin and Commit leaves nothing.
class TKWDataStoreTransaction final
{
public:
    explicit TKWDataStoreTransaction(TKWDataStoreConnection& AConnection);
    ~TKWDataStoreTransaction();

    TKWDataStoreTransaction(const TKWDataStoreTransaction&) = delete;
    TKWDataStoreTransaction& operator=(const TKWDataStoreTransaction&) = delete;

    void Commit();

private:
    TKWDataStoreConnection& FConnection;
    bool FOpen = true;
};
