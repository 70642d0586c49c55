// The program killed with SIGKILL at random moments, again and again, on the same data: after
// every kill the database and the visit folders must be as the next start needs them, with
// every save the window had finished.
#include "core/base/KWJsonReader.h"
#include "core/data/KWDBUtil.h"
#include "core/data/KWMemTable.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWExampleVisit.h"
#include "KWSoakSupport.h"
#include "KWSoakVisitCheck.h"
#include "KWSoakVisitDriver.h"
#include "KWSoakVisitEdits.h"
#include "KWSoakVisitLedger.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

namespace {

constexpr int cReadyTimeoutMs = 60000;
constexpr int cMaxFailures = 10;
constexpr int cMeasuredStarts = 3;

// The problems that are not among AReported, which takes them all.
QStringList Unreported(const QStringList& AProblems, QSet<QString>& AReported)
{
    QStringList New;
    for (const QString& Problem : AProblems)
        if (!AReported.contains(Problem))
            New << Problem;
    AReported.unite(QSet<QString>(AProblems.begin(), AProblems.end()));
    return New;
}

// The example visit copied as a farm and visit of their own (an example visit is never written
// back): it has data on every page, and its document is as large as a real visit's.
TKWSoakVisitKey PrepareVisit(const QString& ADatabase, TKWSoakValues& AValues)
{
    const TKWSoakVisitKey Visit{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                QStringLiteral("2024-06-03 08:15:00")};
    TKWDataManagement Management(ADatabase);
    TKWDataStore Document;
    KWFillExampleVisit(Document);
    TKWMemTable& Farm = Document.GetDataErfassung(QStringLiteral("Betriebsdaten"));
    Farm.WriteValue(QStringLiteral("Betriebsinhaber"), QStringLiteral("Hof Soak"));
    Farm.WriteValue(QStringLiteral("Stallname"), QStringLiteral("Stall Soak"));
    Document.SetKennung(TKWDataManagement::KennungAsJsonString(Visit.UUID, Visit.Timestamp, {}));
    const std::string Text = Document.GetDataAsJsonText();
    TKWDBUtil& Database = Management.DBUtil();
    Database.RunInTransaction([&] {
        Database.SaveBetriebNeu(Visit.UUID, QStringLiteral("Hof Soak"));
        Database.SaveBetriebsbesuchNeu(Visit.UUID, Visit.Timestamp,
                                       Farm.FieldByName(QStringLiteral("DatumErfassung")).AsDate(),
                                       QStringLiteral("Stall Soak"), QString(),
                                       QByteArray::fromStdString(Text), QString());
    });
    AValues = KWSoakEditValues(KWParseJson(Text));
    return Visit;
}

// What one life of the window left: its lines, in order, and how it ended.
struct TRound
{
    QStringList Lines;
    // Milliseconds from the start to READY; -1 when it was killed before.
    qint64 ReadyMs = -1;
    // It ended before the kill, or never became ready: the driver's fault, not a kill's.
    QString Trouble;
};

// The window's lives, one per kill, each killed at a random moment.
class TWindowKiller
{
public:
    // AStartUpShare of the kills fall into the start-up (database, import of the visit folders,
    // every page built), the others into the work on the open visit.
    TWindowKiller(const char* AWhat, double AStartUpShare)
        : FRandom(AWhat), FStartUpShare(AStartUpShare)
    {
    }

    // One life of the driver over ADatabase, working on the farm AUUID (KWNoFarm: none).
    TRound RunRound(const QString& ADatabase, const QString& AUUID);

    TKWSoakRandom& Random() { return FRandom; }
    qint64 MeanReadyMs() const { return FReadyCount ? FReadySum / FReadyCount : 0; }

private:
    TKWSoakRandom FRandom;
    double FStartUpShare;
    const int FWorkMs = KWSoakSetting("SOAK_WORK_MS", 1000);
    qint64 FReadySum = 0;
    int FReadyCount = 0;
};

TRound TWindowKiller::RunRound(const QString& ADatabase, const QString& AUUID)
{
    QProcess Driver;
    Driver.start(QCoreApplication::applicationFilePath(),
                 {QLatin1String(KWVisitDriverArgument), ADatabase, AUUID,
                  QString::number(FRandom.Between(1, 1 << 30))});
    QElapsedTimer Clock;
    Clock.start();
    TRound Round;
    // The first lives measure how long the start-up takes, for those killed during it.
    const bool DuringStartUp = FReadyCount >= cMeasuredStarts && FRandom.Chance(FStartUpShare);
    qint64 KillAt = DuringStartUp ? FRandom.Between(0, int(MeanReadyMs() * 6 / 5)) : -1;
    const auto TakeLines = [&] {
        while (Driver.canReadLine()) {
            const QString Line = QString::fromUtf8(Driver.readLine()).trimmed();
            Round.Lines << Line;
            if (Line == QLatin1String(KWSoakLine::Ready)) {
                Round.ReadyMs = Clock.elapsed();
                FReadySum += Round.ReadyMs;
                ++FReadyCount;
                if (KillAt < 0)
                    KillAt = Round.ReadyMs + FRandom.Between(0, FWorkMs);
            }
        }
    };
    while (Driver.state() != QProcess::NotRunning) {
        const qint64 Deadline = KillAt >= 0 ? KillAt : cReadyTimeoutMs;
        if (Clock.elapsed() >= Deadline) {
            if (KillAt < 0)
                Round.Trouble = QStringLiteral("the window was not ready within a minute");
            break;
        }
        Driver.waitForReadyRead(int(std::max<qint64>(1, Deadline - Clock.elapsed())));
        TakeLines();
    }
    if (Driver.state() == QProcess::NotRunning)
        Round.Trouble = QStringLiteral("the window ended before the kill");
    KWKillHard(Driver.processId());
    Driver.waitForFinished(10000);
    TakeLines();
    if (!Round.Trouble.isEmpty() ||
        (!Round.Lines.isEmpty() &&
         Round.Lines.last().startsWith(QLatin1String(KWSoakLine::Failed))))
        Round.Trouble += u'\n' + Round.Lines.join(u'\n') + u'\n' +
                         QString::fromUtf8(Driver.readAllStandardError().right(4000));
    return Round;
}

} // namespace

TEST(KWSoak, EverySaveOfTheProgramOutlivesAKill)
{
    const int Kills = KWSoakSetting("SOAK_KILLS", 1000);
    QElapsedTimer Clock;
    Clock.start();
    const TScopedDataFolder DataFolder;
    const QTemporaryDir Folder;
    const QString Database = Folder.filePath(QStringLiteral("kvd.s3db"));
    TKWSoakValues Values;
    const TKWSoakVisitKey Visit = PrepareVisit(Database, Values);
    ASSERT_EQ(Values.size(), KWSoakEdits().size())
        << "the copied visit holds every field typed into";
    TKWSoakVisitLedger Ledger(Values);
    TWindowKiller Killer("program", 0.15);

    int Failures = 0;
    int KillsInStartUp = 0;
    int KillsCuttingASave = 0;
    QSet<QString> Reported;
    QSet<QString> Leftovers;
    int Kill = 0;
    while (Kill < Kills && Failures < cMaxFailures) {
        ++Kill;
        const TRound Round = Killer.RunRound(Database, Visit.UUID);
        EXPECT_TRUE(Round.Trouble.isEmpty())
            << "kill " << Kill << ": " << Round.Trouble.toStdString();
        KillsInStartUp += Round.ReadyMs < 0;
        for (const QString& Line : Round.Lines)
            Ledger.Take(Line);

        TKWSoakStored Stored;
        QStringList Problems = KWInspectSoakDatabase(Database, Visit, Stored);
        Problems << KWInspectSoakDataFolder(Visit, Stored);
        if (!Stored.Database.isEmpty())
            Problems << Ledger.Check(Stored);
        KillsCuttingASave += Ledger.AheadOfReport(Stored);
        // The data stays as the kill left it: a fault found once is reported once.
        const QStringList NewProblems = Unreported(Problems, Reported);
        EXPECT_TRUE(NewProblems.isEmpty())
            << "kill " << Kill << " (SOAK_SEED=" << Killer.Random().Seed() << "):\n  "
            << NewProblems.join(QStringLiteral("\n  ")).toStdString();
        Failures += !NewProblems.isEmpty() || !Round.Trouble.isEmpty();
        for (const QString& Leftover : Stored.Leftovers)
            Leftovers.insert(Leftover);
        Ledger.Settle(Stored);
    }
    EXPECT_GT(Ledger.Saves(), 0) << "the window never finished a save: the test tested nothing";
    KWPrintSoakFigures(
        QStringLiteral("program"),
        {QStringLiteral("%1 kills (%2 during start-up, %3 cut a save between its start and its "
                        "report)")
             .arg(Kill)
             .arg(KillsInStartUp)
             .arg(KillsCuttingASave),
         QStringLiteral("%1 finished saves checked").arg(Ledger.Saves()),
         QStringLiteral("%1 temporary files left by kills (each checked to go with the next "
                        "write of its file)")
             .arg(Leftovers.size()),
         QStringLiteral("start-up to a shown window %1 ms on average").arg(Killer.MeanReadyMs()),
         QStringLiteral("%1 failures").arg(Failures),
         QStringLiteral("%1 s").arg(Clock.elapsed() / 1000.0, 0, 'f', 1)});
}

// The first start makes the database and puts the example visit into it. Killed in between, it
// must not leave a database that the next start takes as made, without the example visit.
TEST(KWSoak, TheFirstStartOutlivesAKill)
{
    const int Kills =
        std::min(KWSoakSetting("SOAK_KILLS", 1000), KWSoakSetting("SOAK_FIRST_START_KILLS", 150));
    QElapsedTimer Clock;
    Clock.start();
    const TScopedDataFolder DataFolder;
    TWindowKiller Killer("first start", 1.0);
    int Failures = 0;
    int LeftADatabase = 0;
    int Kill = 0;
    while (Kill < Kills && Failures < cMaxFailures) {
        ++Kill;
        const QTemporaryDir Folder;
        const QString Database = Folder.filePath(QStringLiteral("kvd.s3db"));
        const TRound Round = Killer.RunRound(Database, QLatin1String(KWNoFarm));
        QStringList Problems;
        if (!Round.Trouble.isEmpty())
            Problems << Round.Trouble;
        if (QFile::exists(Database)) {
            ++LeftADatabase;
            Problems << KWCheckIntegrity(TKWSoakConnection(Database).Database());
        }
        try {
            const TKWDataManagement NextStart(Database);
            if (!NextStart.DBUtil().FindBetriebsbesuch(TKWDataManagement::ExampleUUID,
                                                       TKWDataManagement::ExampleTimestamp))
                Problems << QStringLiteral("the next start finds no example visit");
        } catch (const std::exception& E) {
            Problems << QStringLiteral("the next start cannot open the database: ") +
                            QString::fromUtf8(E.what());
        }
        EXPECT_TRUE(Problems.isEmpty())
            << "first start, kill " << Kill << " (SOAK_SEED=" << Killer.Random().Seed() << "):\n  "
            << Problems.join(QStringLiteral("\n  ")).toStdString();
        Failures += !Problems.isEmpty();
    }
    KWPrintSoakFigures(
        QStringLiteral("first start"),
        {QStringLiteral("%1 kills (%2 left a database file)").arg(Kill).arg(LeftADatabase),
         QStringLiteral("%1 failures").arg(Failures),
         QStringLiteral("%1 s").arg(Clock.elapsed() / 1000.0, 0, 'f', 1)});
}
