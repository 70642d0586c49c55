#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PostgreSQL 15 server of its own for tests and benchmarks: a cluster made with initdb in a
// temporary folder, listening on a Unix socket in that folder and on a free port of 127.0.0.1,
// open to its one user without a password, stopped and removed with the object. Nothing
// system-wide is started or changed. PostgreSQL refuses to run as the superuser, so under root
// the cluster belongs to the system user "qomvi-test" (scripts/install-deps.sh makes it);
// otherwise to the calling user. The server also ends when the thread that started it ends.
class TPostgresTestCluster
{
public:
    // ADurable keeps PostgreSQL's own syncing (for benchmarks); tests run without it, since a
    // data store killed while PostgreSQL runs on loses nothing either way.
    explicit TPostgresTestCluster(bool ADurable = false);
    ~TPostgresTestCluster();

    TPostgresTestCluster(const TPostgresTestCluster&) = delete;
    TPostgresTestCluster& operator=(const TPostgresTestCluster&) = delete;

    // Empty once the server runs; otherwise why it does not.
    const QString& Error() const { return FError; }
    QString UserName() const { return FUserName; }
    int Port() const { return FPort; }

    // Makes an empty UTF8 database; returns its key=value connection string over the Unix
    // socket, or empty text after setting Error().
    QString CreateDatabase(const QString& AName);
    // The same database as a URL over 127.0.0.1.
    QString Url(const QString& ADatabase) const;

private:
    bool Start(bool ADurable);
    bool RunAsOwner(QProcess& AProcess, const QString& AProgram, const QStringList& AArguments);
    bool WaitUntilReady();
    // Opens the maintenance database and runs ASql there (nothing when empty); returns the
    // failure's text, or empty text.
    QString RunOnMaintenance(const QString& ASql) const;

    QTemporaryDir FFolder;
    QString FUserName;
    unsigned FUid = 0;
    unsigned FGid = 0;
    int FPort = 0;
    QProcess FServer;
    QString FError;
};
