// A page change of the real main window on the offscreen platform, with a visit of many cows
// open: leaving the page (its screenshot), saving the visit, entering and painting the next
// page. The save alone runs beside it for comparison. And the Enter of each question page
// alone, against the floor of showing a new value in every one of its editors.
#include "BenchVisit.h"
#include "core/navigation/KWPage.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "gui/app/KWMain.h"
#include "gui/app/KWMainFormHost.h"
#include "gui/app/KWScreenshotWriter.h"
#include "gui/app/KWTour.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir* Scratch = nullptr;

// The window at tablet size with a new farm of ACows cows open on its first page.
std::unique_ptr<TKWMainFormHost> OpenLargeVisit(const QString& AName, int ACows)
{
    auto Form = std::make_unique<TKWMainFormHost>();
    Form->Make(Scratch->filePath(AName + QStringLiteral(".s3db")), {});
    (*Form)->resize(KWTourWindowSize);
    (*Form)->show();
    (*Form)->BetriebsauswahlActionSelected(aBetriebNeu);
    KWBenchFillVisit((*Form)->DataManagement().DataStore().DataStoreErfassung(), ACows);
    (*Form)->DataManagement().SaveBetriebsbesuch();
    QApplication::processEvents();
    return Form;
}

void BM_PageChange(benchmark::State& AState)
{
    auto Form = OpenLargeVisit(QStringLiteral("pagechange"), static_cast<int>(AState.range(0)));
    const QString Pages[] = {QStringLiteral("ErfassungBetriebsdaten"),
                             QStringLiteral("ErfassungBesuchsdaten")};
    int Next = 0;
    for (auto _ : AState) {
        (*Form)->CheckNPerformChangeTab(Pages[Next]);
        // The new page is painted before the user sees the change.
        QApplication::processEvents();
        Next = 1 - Next;
        // An advisor does not change pages faster than a picture is written.
        AState.PauseTiming();
        KWFinishScreenshots();
        AState.ResumeTiming();
    }
}

void BM_SaveAlone(benchmark::State& AState)
{
    auto Form = OpenLargeVisit(QStringLiteral("save"), static_cast<int>(AState.range(0)));
    for (auto _ : AState)
        (*Form)->DataManagement().SaveBetriebsbesuch();
}

const char* const QuestionPages[] = {
    "ErfassungBesuchsdaten",
    "ErfassungBetriebsdaten",
    "ErfassungHaltungManagementFunk",
    "ErfassungHaltungManagementKoHy",
    "ErfassungStallerhebungLiegebereich",
    "ErfassungStallerhebungFressLaufbereich",
    "ErfassungMobilityCheckVerhalten",
};

// The window with the large visit open on the question page of index ARange.
std::unique_ptr<TKWMainFormHost> ShowQuestionPage(benchmark::State& AState, QString& APageId)
{
    APageId = QString::fromLatin1(QuestionPages[AState.range(0)]);
    AState.SetLabel(APageId.toStdString());
    auto Form = OpenLargeVisit(QStringLiteral("enter") + QString::number(AState.range(0)), 500);
    (*Form)->SelectTab(APageId);
    QApplication::processEvents();
    return Form;
}

void BM_QuestionPageEnter(benchmark::State& AState)
{
    QString PageId;
    auto Form = ShowQuestionPage(AState, PageId);
    IKWPage* Page = (*Form)->Page(PageId);
    for (auto _ : AState)
        Page->Enter();
}

// The least an Enter does: every editor of the page shows another value (nothing is written,
// so the editors' signals are held back).
void BM_QuestionPageEnterFloor(benchmark::State& AState)
{
    QString PageId;
    auto Form = ShowQuestionPage(AState, PageId);
    QWidget* Page = (*Form)->PageWidget(PageId);
    const QList<QLineEdit*> Edits = Page->findChildren<QLineEdit*>();
    const QList<QComboBox*> Combos = Page->findChildren<QComboBox*>();
    int Round = 0;
    for (auto _ : AState) {
        ++Round;
        const QString Text = QString::number(Round);
        for (QLineEdit* Edit : Edits) {
            const QSignalBlocker Quiet(Edit);
            Edit->setText(Text);
        }
        for (QComboBox* Combo : Combos) {
            const QSignalBlocker Quiet(Combo);
            Combo->setCurrentIndex(Round % 2);
        }
    }
}

} // namespace

BENCHMARK(BM_QuestionPageEnterFloor)
    ->DenseRange(0, std::size(QuestionPages) - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuestionPageEnter)
    ->DenseRange(0, std::size(QuestionPages) - 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageChange)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SaveAlone)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv)
{
    // Never touch a real user's data folder or log; no display needed.
    QTemporaryDir Home;
    Scratch = &Home;
    setenv("XDG_DATA_HOME", Home.filePath(QStringLiteral("share")).toUtf8().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
