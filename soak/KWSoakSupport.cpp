/*
 * Helpers shared by the soak tests: settings read from the environment as positive whole numbers,
 * a random source whose printed seed repeats a run, a hard kill, and a private SQLite connection
 * with an integrity check.
 */
#include "KWSoakSupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

int KWSoakSetting(const char* AName, int ADefault)
{
    const QByteArray Text = qgetenv(AName);
    if (Text.isEmpty())
        return ADefault;
    bool Ok = false;
    const int Value = Text.toInt(&Ok);
    // "0", "-3" or "ten" throw; only an unset or empty variable gives ADefault.
    if (!Ok || Value < 1)
        throw std::invalid_argument(std::string(AName) + " takes a whole number from 1 on");
    return Value;
}

// The system's number is shifted right by one to fit a non-negative int; that default is used
// unchecked, while a given SOAK_SEED must be from 1 on.
TKWSoakRandom::TKWSoakRandom(const char* AWhat)
    : FSeed(static_cast<unsigned>(
          KWSoakSetting("SOAK_SEED", static_cast<int>(std::random_device{}() >> 1)))),
      FEngine(FSeed)
{
    std::printf("soak %s: SOAK_SEED=%u repeats these moments\n", AWhat, FSeed);
    std::fflush(stdout);
}

int TKWSoakRandom::Between(int AFrom, int ATo)
{
    return std::uniform_int_distribution<int>(AFrom, ATo)(FEngine);
}

bool TKWSoakRandom::Chance(double AShare)
{
    return std::bernoulli_distribution(AShare)(FEngine);
}

void KWPrintSoakFigures(const QString& AWhat, const QStringList& AFigures)
{
    QTextStream Out(stdout);
    Out << "soak figures: " << AWhat << ": " << AFigures.join(QStringLiteral(", ")) << Qt::endl;
}

void KWKillHard(qint64 AProcessId)
{
    // Ids of 0 or below are skipped: kill with 0 would signal the whole process group, a negative
    // id a group.
    if (AProcessId > 0)
        ::kill(static_cast<pid_t>(AProcessId), SIGKILL);
}

TKWSoakConnection::TKWSoakConnection(const QString& ADatabase)
    : FName(QStringLiteral("soak-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase Connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FName);
    Connection.setDatabaseName(ADatabase);
    Connection.open();
}

TKWSoakConnection::~TKWSoakConnection()
{
    QSqlDatabase::database(FName, false).close();
    QSqlDatabase::removeDatabase(FName);
}

QStringList KWCheckIntegrity(const QSqlDatabase& ADatabase)
{
    if (!ADatabase.isOpen())
        return {QStringLiteral("SQLite cannot open the database: ") + ADatabase.lastError().text()};
    QSqlQuery Query(ADatabase);
    if (!Query.exec(QStringLiteral("PRAGMA integrity_check")))
        return {QStringLiteral("PRAGMA integrity_check fails: ") + Query.lastError().text()};
    QStringList Answer;
    while (Query.next())
        Answer << Query.value(0).toString();
    // Only a single row reading "ok" counts as no problem.
    if (Answer == QStringList{QStringLiteral("ok")})
        return {};
    return {QStringLiteral("PRAGMA integrity_check: ") + Answer.join(QStringLiteral("; "))};
}
