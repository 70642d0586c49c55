#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <random>

// The whole number in the environment variable AName, ADefault when it is not set; a value that
// is no positive number stops the run, as a typing error must not shorten it unnoticed.
int KWSoakSetting(const char* AName, int ADefault);

// The random moments of one run: seeded from SOAK_SEED when given, from the system otherwise,
// and the seed is printed, so that a failing run can be repeated.
class TKWSoakRandom
{
public:
    explicit TKWSoakRandom(const char* AWhat);

    unsigned Seed() const { return FSeed; }
    // A whole number from AFrom to ATo, both included.
    int Between(int AFrom, int ATo);
    // True with the probability AShare (0 to 1).
    bool Chance(double AShare);

private:
    unsigned FSeed;
    std::mt19937 FEngine;
};

// The line a soak prints at its end, "soak figures: <AWhat>: ..." with the given figures.
void KWPrintSoakFigures(const QString& AWhat, const QStringList& AFigures);

// Kills the process AProcessId with SIGKILL: nothing of it runs on, no handler, no clean-up.
void KWKillHard(qint64 AProcessId);

// A SQLite connection of its own to the database file ADatabase, closed and gone with the object.
class TKWSoakConnection
{
public:
    explicit TKWSoakConnection(const QString& ADatabase);
    ~TKWSoakConnection();
    TKWSoakConnection(const TKWSoakConnection&) = delete;
    TKWSoakConnection& operator=(const TKWSoakConnection&) = delete;

    QSqlDatabase Database() const { return QSqlDatabase::database(FName, false); }

private:
    QString FName;
};

// What SQLite's "PRAGMA integrity_check" finds wrong in the open database; empty when it
// answers "ok".
QStringList KWCheckIntegrity(const QSqlDatabase& ADatabase);
