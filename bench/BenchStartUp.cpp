// Start-up as the user waits for it: from starting the program to the first frame of the main
// window with every page built (the start screen's designed pause left out), against a program
// that shows a bare Qt window. Each run is a new process, so loading libraries, the platform and
// the fonts counts as it does for the user. A bare window draws no text and so never loads a
// font; the same program showing one label is a second floor that does.
#include "BenchFirstFrame.h"
#include "BenchGui.h"
#include "gui/app/KWMain.h"
#include "gui/app/KWMainFormHost.h"

#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

const char* const ChildArgument = "--show-main-window";
QString Database;
QString Self;

// In the child: the main window over ADatabase, shown, its first frame drawn.
int ShowMainWindow(int& AArgc, char** AArgv, const QString& ADatabase)
{
    QApplication App(AArgc, AArgv);
    TKWMainFormHost Window;
    Window.Make(ADatabase, {});
    KWBenchShowFirstFrame(*Window);
    return 0;
}

// Seconds from starting AProgram to its line saying the window is shown.
double TimeToWindow(const QString& AProgram, const QStringList& AArgs)
{
    QProcess Process;
    QElapsedTimer Clock;
    Clock.start();
    Process.start(AProgram, AArgs);
    while (!Process.canReadLine() && Process.waitForReadyRead(60000)) {
    }
    const double Seconds = Clock.nsecsElapsed() / 1e9;
    Process.waitForFinished(60000);
    return Seconds;
}

// What each argument of BM_StartUp starts.
struct TStart
{
    const char* Label;
    QString Program;
    QStringList Arguments;
};

TStart Start(int AKind)
{
    switch (AKind) {
    case 1:
        return {
            "main window with every page", Self, {QString::fromLatin1(ChildArgument), Database}};
    case 2:
        return {"Qt window with one label",
                QStringLiteral(QOMVI_BARE_WINDOW),
                {QStringLiteral("--label")}};
    default:
        return {"bare Qt window", QStringLiteral(QOMVI_BARE_WINDOW), {}};
    }
}

void BM_StartUp(benchmark::State& AState)
{
    const TStart Started = Start(static_cast<int>(AState.range(0)));
    AState.SetLabel(Started.Label);
    for (auto _ : AState)
        AState.SetIterationTime(TimeToWindow(Started.Program, Started.Arguments));
}

} // namespace

BENCHMARK(BM_StartUp)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], ChildArgument) == 0)
        return ShowMainWindow(argc, argv, QString::fromLocal8Bit(argv[2]));
    TKWGuiBench Bench(argc, argv);
    Self = QCoreApplication::applicationFilePath();
    const QTemporaryDir Folder;
    Database = Folder.filePath(QStringLiteral("kvd.s3db"));
    // The first start creates the database with the example visit; later starts open it.
    TimeToWindow(Self, {QString::fromLatin1(ChildArgument), Database});
    return Bench.Run(argc, argv);
}
