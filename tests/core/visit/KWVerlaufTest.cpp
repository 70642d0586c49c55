// The farm's trend read from a real database: the visits before the opened one, of this farm
// only, five at most with the opened one, and values that were not recorded named so.
#include "core/visit/KWVerlauf.h"

#include "core/charts/KWChartData.h"
#include "core/engine/KWIndikator.h"
#include "VisitTestSupport.h"

#include <optional>

namespace {

const QString Huber = QStringLiteral("A0000000-0000-4000-8000-000000000001");
const QString Moser = QStringLiteral("B0000000-0000-4000-8000-000000000002");

class KWVerlaufTest : public KWVisitFixture
{
protected:
    void SetUp() override
    {
        KWVisitFixture::SetUp();
        FDM->DBUtil().SaveBetriebNeu(Huber, "Huber");
        FDM->DBUtil().SaveBetriebNeu(Moser, "Moser");
    }

    // A stored visit whose share of cows lying in cubicles is ALiegenBox %; none recorded
    // without. The visit date is the day of its timestamp unless ADated is false.
    void Store(const QString& AUUID, const QString& ATimestamp, std::optional<int> ALiegenBox,
               bool ADated = true)
    {
        TKWDataStore Visit;
        const QDate Datum = QDate::fromString(ATimestamp.left(10), Qt::ISODate);
        if (ADated)
            Visit.GetDataErfassung("Betriebsdaten").WriteValue("DatumErfassung", Datum);
        if (ALiegenBox) {
            TKWMemTable& Places = Visit.GetDataErfassung("AufenthaltsortKuehe");
            Places.WriteValue("LiegenBox", *ALiegenBox);
            Places.WriteValue("Fressgitter", 100 - *ALiegenBox);
        }
        FDM->DBUtil().SaveBetriebsbesuchNeu(
            AUUID, ATimestamp, ADated ? Datum : QDate(), "Nord", QString(),
            QByteArray::fromStdString(Visit.GetDataAsJsonText()), QString());
    }

    // The opened visit's trend of "LiegenBox" as "date value" texts, this visit last.
    QStringList Trend()
    {
        TKWIndikator& LiegenBox = FDM->DataStore().GetIndikator("LiegenBox");
        LiegenBox.RefreshValue();
        QStringList Texts;
        for (const TKWVerlaufEintrag& Entry : KWVerlauf(LiegenBox, QDate()))
            Texts << Entry.Datum + " " + Entry.Wert;
        return Texts;
    }

    TScopedLocale FGerman{QLocale::German, QLocale::Germany};
};

TEST_F(KWVerlaufTest, AVisitShowsTheFarmsEarlierVisitsUpToFiveWithItself)
{
    Store(Huber, "2019-05-02 09:00:00", 40);
    Store(Huber, "2020-05-04 09:00:00", 45);
    Store(Moser, "2020-06-01 10:00:00", 10);
    Store(Huber, "2021-05-03 09:00:00", std::nullopt);
    Store(Huber, "2022-05-09 09:00:00", 55);
    Store(Moser, "2023-06-01 10:00:00", 20);
    Store(Huber, "2023-05-08 09:00:00", 60, false);
    Store(Huber, "2024-05-06 09:00:00", 62);

    const struct
    {
        const char* Case;
        QString UUID;
        const char* Timestamp;
        TKWAction Action;
        QStringList Trend;
    } Cases[] = {
        {"the latest: four before it, the oldest left out",
         Huber,
         "2024-05-06 09:00:00",
         aBeratungBearbeiten,
         {"04.05.2020 45 %", "03.05.2021 nicht erfasst", "09.05.2022 55 %", "08.05.2023 60 %",
          "diese Beratung 62 %"}},
        {"an early one: only the visits before it",
         Huber,
         "2020-05-04 09:00:00",
         aBeratungBearbeiten,
         {"02.05.2019 40 %", "diese Beratung 45 %"}},
        {"the first visit has no trend", Huber, "2019-05-02 09:00:00", aBeratungBearbeiten, {}},
        {"a follow-up: the latest four, and nothing recorded yet",
         Huber,
         "2024-05-06 09:00:00",
         aFolgeberatung,
         {"03.05.2021 nicht erfasst", "09.05.2022 55 %", "08.05.2023 60 %", "06.05.2024 62 %",
          "diese Beratung nicht erfasst"}},
        {"another farm's own visits only",
         Moser,
         "2023-06-01 10:00:00",
         aBeratungBearbeiten,
         {"01.06.2020 10 %", "diese Beratung 20 %"}},
    };
    for (const auto& Case : Cases) {
        Reopen(Case.UUID, Case.Timestamp, Case.Action);
        EXPECT_EQ(Trend(), Case.Trend) << Case.Case;
    }
    FDM->ClearData();
    EXPECT_EQ(Trend(), QStringList()) << "emptied with the visit";
}

// A trend is shown, never needed: an earlier visit that cannot be read is logged and left out.
TEST_F(KWVerlaufTest, AnUnreadableEarlierVisitIsLoggedAndLeftOut)
{
    Store(Huber, "2022-05-09 09:00:00", 55);
    FDM->DBUtil().SaveBetriebsbesuchNeu(Huber, "2023-05-08 09:00:00", QDate(2023, 5, 8), "Nord",
                                        QString(), "[1, 2", QString());
    Store(Huber, "2024-05-06 09:00:00", 62);
    ResetLog();
    Reopen(Huber, "2024-05-06 09:00:00", aBeratungBearbeiten);
    EXPECT_EQ(Trend(), (QStringList{"09.05.2022 55 %", "diese Beratung 62 %"}));
    const QStringList Log = ReadLogLines();
    EXPECT_EQ(Log.value(0), "TKWVerlauf.Load - Exception");
    EXPECT_EQ(Log.value(1), "  Name:    2023-05-08 09:00:00");
}

} // namespace
