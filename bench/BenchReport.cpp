// The farmer's report of a follow-up visit of 500 cows, with every page enabled, against a PDF of
// the same number of pages that holds one line each: what the PDF writer costs by itself. And the
// report as the browser makes it: the visit, the one it follows up and the farm's four earlier
// visits (500 cows each) read from the database, then the report with every trend.
#include "BenchGui.h"
#include "BenchVisit.h"
#include "core/data/KWDataStoreErfassung.h"
#include "core/data/KWDBResultSet.h"
#include "core/data/KWDBUtil.h"
#include "core/data/KWMemTable.h"
#include "core/engine/KWCode.h"
#include "core/report/KWBericht.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWExampleVisit.h"
#include "render/KWBerichtPdf.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

TKWDataStore* Visit = nullptr;
TKWDataManagement* Visits = nullptr;
int Pages = 0;

const QString Farm = QStringLiteral("C0000000-0000-4000-8000-000000000003");

// Five yearly visits of 500 cows of one farm, each following up the one before; the last one is
// chosen in the browser.
void StoreFarm(TKWDataManagement& AVisits)
{
    TKWDBUtil& DB = AVisits.DBUtil();
    DB.SaveBetriebNeu(Farm, QStringLiteral("Hof Verlauf"));
    QString Previous;
    for (int Year = 2020; Year <= 2024; ++Year) {
        TKWDataStore Store;
        KWFillExampleVisit(Store);
        Store.DataStoreErfassung().ClearData();
        KWBenchFillVisit(Store.DataStoreErfassung(), 500);
        const QDate Datum(Year, 5, 14);
        Store.GetDataErfassung(QStringLiteral("Betriebsdaten"))
            .WriteValue(QStringLiteral("DatumErfassung"), Datum);
        const QString Timestamp = Datum.toString(Qt::ISODate) + QStringLiteral(" 09:30:00");
        DB.SaveBetriebsbesuchNeu(Farm, Timestamp, Datum, QStringLiteral("Nord"), QString(),
                                 QByteArray::fromStdString(Store.GetDataAsJsonText()), Previous);
        Previous = Timestamp;
    }
    DB.BetriebSelectQuery().Refresh();
    DB.BetriebSelectQuery().Locate(QStringLiteral("UUID"), Farm);
    DB.BetriebsbesuchSelectQuery().Locate(QStringLiteral("Timestamp"), Previous);
}

void BM_BerichtMitVerlauf(benchmark::State& AState)
{
    std::size_t Trend = 0;
    for (auto _ : AState) {
        Visits->OpenBetriebsbesuchBericht();
        QBuffer Buffer;
        Buffer.open(QIODevice::WriteOnly);
        KWWriteBerichtPdf(KWBuildBericht(Visits->DataStore()), Buffer);
        Trend = Visits->DataStore().GetIndikator(QStringLiteral("LiegenBox")).Verlauf().size();
        Visits->ClearData();
    }
    AState.counters["earlier visits"] = static_cast<double>(Trend);
}

void BM_Bericht(benchmark::State& AState)
{
    qint64 Bytes = 0;
    for (auto _ : AState) {
        QBuffer Buffer;
        Buffer.open(QIODevice::WriteOnly);
        KWWriteBerichtPdf(KWBuildBericht(*Visit), Buffer);
        Bytes = Buffer.size();
    }
    AState.counters["bytes"] = static_cast<double>(Bytes);
}

void BM_BerichtFloor(benchmark::State& AState)
{
    for (auto _ : AState) {
        QBuffer Buffer;
        Buffer.open(QIODevice::WriteOnly);
        QPdfWriter Writer(&Buffer);
        Writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter Painter(&Writer);
        for (int Page = 0; Page < Pages; ++Page) {
            if (Page > 0)
                Writer.newPage();
            Painter.drawText(100, 100, QStringLiteral("Seite %1").arg(Page + 1));
        }
    }
    AState.counters["pages"] = Pages;
}

} // namespace

BENCHMARK(BM_Bericht)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BerichtFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BerichtMitVerlauf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    TKWGuiBench Bench(argc, argv);
    TCodes::Init();
    TKWDataStore Previous;
    KWFillExampleVisit(Previous);
    TKWDataStore Store;
    KWFillExampleVisit(Store);
    Store.DataStoreErfassung().ClearData();
    KWBenchFillVisit(Store.DataStoreErfassung(), 500);
    TKWDataManagement::LoadVorherigerBesuch(Store,
                                            QString::fromStdString(Previous.GetDataAsJsonText()),
                                            QStringLiteral("2024-05-14 09:30:00"));
    Visit = &Store;
    QBuffer Probe;
    Probe.open(QIODevice::WriteOnly);
    KWWriteBerichtPdf(KWBuildBericht(Store), Probe);
    Pages = static_cast<int>(QByteArray(Probe.data()).count("/Type /Page\n"));
    const QTemporaryDir Folder;
    TKWDataManagement Farms(QDir(Folder.path()).filePath(QStringLiteral("kvd.s3db")));
    StoreFarm(Farms);
    Visits = &Farms;
    return Bench.Run(argc, argv);
}
