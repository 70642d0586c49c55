#pragma once

#include <QString>

// Where the data store keeps its uploads, as given with --db: a SQLite file, a PostgreSQL URL
// (postgresql://USER:PASSWORD@HOST:PORT/DBNAME?KEY=VALUE...) or a PostgreSQL key=value
// connection string that starts with host, hostaddr, port, dbname, user or service
// ("host=/run/postgresql dbname=qomvi").
struct TKWDatabaseAddress
{
    enum class TEngine
    {
        SQLite,
        PostgreSQL
    };

    TEngine Engine = TEngine::SQLite;
    // The SQLite file.
    QString FileName;
    // The parts of a PostgreSQL URL; empty (and port -1) where it leaves them to the defaults.
    QString HostName;
    int Port = -1;
    QString DatabaseName;
    QString UserName;
    QString Password;
    // libpq's key=value settings: the whole connection string, or a URL's query.
    QString Options;

    // The address without its password, for the log.
    QString Shown() const;
};

// Raises EKWException for an empty text or a PostgreSQL URL that cannot be read.
TKWDatabaseAddress KWParseDatabaseAddress(const QString& AText);
