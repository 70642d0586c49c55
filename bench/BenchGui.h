#pragma once

#include <QApplication>
#include <QTemporaryDir>

class QWidget;

// A finger's tap on the middle of AButton: press and release, delivered at once.
void KWBenchTap(QWidget* AButton);

// What every widget benchmark program runs in: a scratch data folder (no real user's data or
// log is touched) and an application on the offscreen platform, unless the caller chose one.
class TKWGuiBench
{
public:
    TKWGuiBench(int& AArgc, char** AArgv);

    // Runs the benchmarks the command line selects; the program's exit code.
    int Run(int& AArgc, char** AArgv);

private:
    struct TEnvironment
    {
        explicit TEnvironment(const QTemporaryDir& AHome);
    };

    QTemporaryDir FHome;
    TEnvironment FEnvironment{FHome};
    QApplication FApp;
};
