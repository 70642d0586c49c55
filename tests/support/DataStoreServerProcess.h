#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

// The real qomvi-datastore program on a free port of 127.0.0.1, for the tests that talk to it.
// The program prints "listening on ADDRESS:PORT" once it is ready.
class TDataStoreServerProcess
{
public:
    ~TDataStoreServerProcess();

    // Starts the program with "--port 0 --db ADatabase" and AExtraArgs; returns the port, 0 when
    // it did not start (the test has then already failed).
    int Start(const QString& AExecutable, const QString& ADatabase, QStringList AExtraArgs = {});
    // Sends the signal and expects a clean end; returns what the program wrote to stderr.
    std::string StopWith(int ASignal);
    QProcess& Process() { return FProcess; }

private:
    QProcess FProcess;
};

// A new advisor token for AName in the data store's database ADatabase, made by the program's
// "token add" command as an administrator makes one.
QString AddAdvisorToken(const QString& AExecutable, const QString& ADatabase, const QString& AName);

// Writes a self-signed certificate for 127.0.0.1 and its key as PEM files with the openssl
// command, for a data store that serves HTTPS. False when the command is not installed (the
// test is then to be skipped); a failing command fails the test.
bool MakeTestCertificate(const QString& ACertFile, const QString& AKeyFile);
