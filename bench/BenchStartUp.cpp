// Start-up as the user waits for it: from starting the program to the first frame of the main
// window with every page built (the start screen's designed pause left out), against a program
// that shows a bare Qt window. Each run is a new process, so loading libraries, the platform and
// the fonts counts as it does for the user.
#include "BenchFirstFrame.h"
#include "BenchGui.h"
#include "KWMain.h"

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
    TKWMainFormSetup Setup;
    Setup.DatabasePath = ADatabase;
    TMainForm Window(Setup);
    KWBenchShowFirstFrame(Window);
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

void BM_StartUp(benchmark::State& AState)
{
    const bool MainWindow = AState.range(0) == 1;
    AState.SetLabel(MainWindow ? "main window with every page" : "bare Qt window");
    for (auto _ : AState)
        AState.SetIterationTime(MainWindow ? TimeToWindow(Self, {QString::fromLatin1(ChildArgument), Database})
                                           : TimeToWindow(QStringLiteral(QOMVI_BARE_WINDOW), {}));
}

} // namespace

BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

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
