// The counting pages on a visit of 500 cows: a tap on a counter (value, written field, sum and
// title, with and without the repaint that follows) and Enter of each page, each against the
// floor of merely showing the texts the page shows. The bench has no click beside it, so the
// counters are silent; the click's own cost is measured in the widget bench.
#include "BenchGui.h"
#include "BenchVisit.h"
#include "core/data/KWMemTable.h"
#include "core/visit/KWDataStore.h"
#include "gui/app/KWDialogService.h"
#include "gui/pages/KWAufenthaltsortKuehe.h"
#include "gui/pages/KWLiegeboxenKomfortIndex.h"
#include "gui/pages/KWLiegepositionKuehe.h"
#include "gui/pages/KWZustandLiegeboxen.h"
#include "gui/recording/KWImageSpinner.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Cows = 500;

// No one answers: the benches never ask.
class TSilentDialogs final : public TKWDialogService
{
public:
    void AskUploadZugang(const TKWUploadZugangRequest&, TKWUploadZugangCallback) override {}

protected:
    void Execute(const TKWDialogRequest&, TKWDialogCallback) override {}
};

// The four counting pages of one large visit, in a window of tablet size.
struct TCountingPages
{
    TCountingPages()
    {
        KWBenchFillVisit(Store.DataStoreErfassung(), Cows);
        Window.resize(1280, 800);
        Pages = {
            Add(new TKWAufenthaltsortKuehe(&Window, Area("Betriebsdaten"),
                                           Area("AufenthaltsortKuehe"))),
            Add(new TKWLiegepositionKuehe(&Window, Area("AufenthaltsortKuehe"),
                                          Area("LiegepositionKuehe"))),
            Add(new TKWLiegeboxenKomfortIndex(&Window, Area("LiegeboxenKomfortIndex"), Dialogs)),
            Add(new TKWZustandLiegeboxen(&Window, Area("HaltungManagement"),
                                         Area("ZustandLiegeboxen")))};
        Window.show();
        QApplication::processEvents();
    }
    TKWMemTable& Area(const char* AName) { return Store.GetDataErfassung(AName); }
    template <class TPage> std::pair<QWidget*, IKWPage*> Add(TPage* APage)
    {
        APage->resize(Window.size());
        APage->Init();
        APage->Enter();
        APage->hide();
        return {APage, APage};
    }
    // Shows page AIndex alone.
    std::pair<QWidget*, IKWPage*> Show(int AIndex)
    {
        for (const auto& Page : Pages)
            Page.first->hide();
        Pages[AIndex].first->show();
        Pages[AIndex].second->Enter();
        QApplication::processEvents();
        return Pages[AIndex];
    }

    TSilentDialogs Dialogs;
    TKWDataStore Store;
    QWidget Window;
    std::vector<std::pair<QWidget*, IKWPage*>> Pages;
};

TCountingPages* Visit = nullptr;

// The least a tap must do: show the new value and the new title.
void BM_TapFloor(benchmark::State& AState)
{
    QWidget* Page = Visit->Show(0).first;
    auto* Value = Page->findChild<TKWImageSpinner*>("LiegenBox")->findChild<QLineEdit*>();
    auto* Title = Page->findChild<QLabel*>("Title");
    Value->blockSignals(true);
    int Count = 0;
    for (auto _ : AState) {
        ++Count;
        Value->setText(QString::number(Count));
        Title->setText(QStringLiteral("Aufenthaltsort (%1 von %2 erfasst)").arg(Count).arg(70));
        if (AState.range(0))
            QApplication::processEvents();
    }
    Value->blockSignals(false);
}

// A tap on the plus of a counter of page range(1) (0 location, 2 comfort index), with
// (range(0) = 1) or without the repaint.
void BM_CounterTap(benchmark::State& AState)
{
    const auto [Page, Protocol] = Visit->Show(static_cast<int>(AState.range(1)));
    const char* Field = AState.range(1) == 0 ? "LiegenBox" : "GesamtzahlKueheBox";
    auto* Counter = Page->findChild<TKWImageSpinner*>(Field);
    auto* Plus = Counter->findChild<QToolButton*>("PlusButton");
    const int Before = Counter->Value();
    for (auto _ : AState) {
        KWBenchTap(Plus);
        if (AState.range(0))
            QApplication::processEvents();
    }
    if (Counter->Value() != Before + static_cast<int>(AState.iterations()))
        AState.SkipWithError("a tap was lost");
}

// The least an Enter must do: show the values of eight counters and a title.
void BM_EnterFloor(benchmark::State& AState)
{
    QWidget* Page = Visit->Show(0).first;
    const QList<TKWImageSpinner*> Counters = Page->findChildren<TKWImageSpinner*>();
    auto* Title = Page->findChild<QLabel*>("Title");
    QList<QLineEdit*> Values;
    for (TKWImageSpinner* Counter : Counters)
        Values << Counter->findChild<QLineEdit*>();
    for (QLineEdit* Value : Values)
        Value->blockSignals(true);
    int Count = 0;
    for (auto _ : AState) {
        ++Count;
        for (QLineEdit* Value : Values)
            Value->setText(QString::number(Count));
        Title->setText(QStringLiteral("Aufenthaltsort (%1 von %2 erfasst)").arg(Count).arg(70));
    }
    for (QLineEdit* Value : Values)
        Value->blockSignals(false);
}

// Enter of page range(0): 0 location, 1 lying position, 2 comfort index, 3 cubicle condition.
void BM_Enter(benchmark::State& AState)
{
    const char* Names[] = {"Aufenthaltsort", "Liegeposition", "LiegeboxenKomfortIndex",
                           "ZustandLiegeboxen"};
    AState.SetLabel(Names[AState.range(0)]);
    // One count of the page changes between two visits to it, as it does in use.
    const std::pair<const char*, const char*> Changing[] = {
        {"AufenthaltsortKuehe", "LiegenBox"},
        {"LiegepositionKuehe", "Brustlage"},
        {"LiegeboxenKomfortIndex", "GesamtzahlKueheBox"},
        {"ZustandLiegeboxen", "KotMittigBoxenende"}};
    const auto [Area, Field] = Changing[AState.range(0)];
    IKWPage* Page = Visit->Show(static_cast<int>(AState.range(0))).second;
    int Count = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        Visit->Area(Area).WriteValue(QString::fromLatin1(Field), ++Count % 50);
        AState.ResumeTiming();
        Page->Enter();
    }
}

} // namespace

BENCHMARK(BM_TapFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CounterTap)->ArgsProduct({{0, 1}, {0, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Enter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    TKWGuiBench Bench(argc, argv);
    TCountingPages Pages;
    Visit = &Pages;
    return Bench.Run(argc, argv);
}
