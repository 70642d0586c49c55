// Indicators over the recordings of a whole visit: which record they read, and whether what
// they are computed from was recorded at all.
#include "core/data/KWMemTable.h"
#include "core/engine/KWCode.h"
#include "core/engine/KWDataStoreAuswertung.h"
#include "core/engine/KWIndikator.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWExampleVisit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using TFields = std::vector<std::pair<const char*, const char*>>;

// One record to append to a recording area, given as field-name and value strings.
struct TRecord
{
    const char* Area;
    TFields Fields;
};

// Appends and posts one record per call. Listing the same area twice in a case therefore gives two
// records, as in the two-record cleanliness case.
void AppendRecord(TKWDataStore& AVisit, const TRecord& ARecord)
{
    TKWMemTable& Table = AVisit.GetDataErfassung(ARecord.Area);
    Table.Append();
    for (const auto& [Field, Value] : ARecord.Fields)
        Table.FieldByName(Field).SetAsString(Value);
    Table.Post();
}

// The cubicle survey was evaluated from whichever box the table's cursor stood on: the last box
// after a visit was opened, the box shown last after the page was used. The first box recorded
// is the worst and is the one evaluated, in either order of the stored boxes.
TEST(KWIndikatorRecordingsTest, TheCubicleSurveyIsEvaluatedFromItsFirstBoxWhereverTheCursorStands)
{
    TScopedLocale German(QLocale::German, QLocale::Germany);
    TCodes::Init();
    TKWDataStore Example;
    KWFillExampleVisit(Example);
    TKWJson Stored = Example.GetDataAsJson();
    // Reverses the stored array of boxes in a copy, so the first box of one document is the last
    // box of the other.
    TKWJson Reversed = Stored;
    TKWJson& Boxes = Reversed["Erfassung"]["StallerhebungLiegebereiche"];
    std::reverse(Boxes.begin(), Boxes.end());
    const struct
    {
        const char* Order;
        TKWJson Document;
        const char* Laenge;
        const char* Breite;
    } Cases[] = {{"boxes 1 to 5", Stored, "178", "118"}, {"boxes 5 to 1", Reversed, "184", "121"}};
    for (const auto& Case : Cases) {
        TKWDataStore Visit;
        TKWJson Document = Case.Document;
        Visit.LoadFromJson(Document, aBeratungBearbeiten);
        TKWMemTable& Table = Visit.GetDataErfassung("StallerhebungLiegebereiche");
        ASSERT_EQ(Table.RecordCount(), 5) << Case.Order;
        // Puts the cursor on the last box and then on a middle one. The evaluation must ignore the
        // cursor position.
        for (const int Cursor : {5, 3}) {
            Table.SetRecNo(Cursor);
            int Scrolls = 0;
            // Counts scrolls so the test can prove the evaluation neither moves the cursor nor
            // triggers the handler.
            Table.SetBeforeScroll([&Scrolls] { ++Scrolls; });
            for (const auto& [ID, Code] : {std::pair{"LiegeboxLiegeflLaenge", Case.Laenge},
                                           std::pair{"LiegeboxLiegeflBreite", Case.Breite}}) {
                TKWIndikator& Indikator = Visit.GetIndikator(ID);
                Indikator.RefreshValue();
                EXPECT_EQ(Indikator.ValueCode(), Code)
                    << Case.Order << ", cursor on box " << Cursor;
            }
            EXPECT_EQ(Table.RecNo(), Cursor) << Case.Order;
            EXPECT_EQ(Scrolls, 0) << Case.Order
                                  << ": the page's screenshot of the box is not taken";
            // Removes the counter before the next SetRecNo so that the cursor move itself is not
            // counted.
            Table.SetBeforeScroll({});
        }
        // The stored Wert equals the same code string, so the export reads the first box as well.
        EXPECT_EQ(Visit.GetDataAsJson()["Auswertung"]["Signale2"]["LiegeboxLiegeflLaenge"]["Wert"],
                  Case.Laenge)
            << Case.Order << ": the stored document agrees";
    }
}

// Values never entered were shown as measured values: a follow-up without barn survey read
// "Breite Fressgang 99999", "Höhe Nackenrohr 0" within "≤ 135", the drinker ratio 99. The values
// stay as computed; the indicator tells that its inputs were not recorded.
TEST(KWIndikatorRecordingsTest, AnIndicatorTellsWhetherItsInputsWereRecorded)
{
    // Each case starts a fresh visit, appends its records and refreshes one indicator. It then
    // checks Recorded and the value, where an empty Value means the indicator yields NaN. Worked
    // examples: with no width measured the narrowest width is 99999 and not recorded, while one
    // width of 410 gives 410 and is recorded. For Hinterhand, two cows with scores 2 and none
    // average to 1 and still count as recorded. The Cubicles record makes HaltungManagement exist,
    // so switches in that area answer.
    TScopedLocale German(QLocale::German, QLocale::Germany);
    const TRecord Cubicles{"HaltungManagement", {{"AnzahlHochboxen", "40"}}};
    const struct
    {
        const char* Case;
        const char* ID;
        std::vector<TRecord> Records;
        bool Recorded;
        std::optional<double> Value; // none for a code
    } Cases[] = {
        {"no box measured", "LiegeboxNackenrohrHoehe", {}, false, 0},
        {"a box without this measurement",
         "LiegeboxNackenrohrHoehe",
         {{"StallerhebungLiegebereiche", {{"BoxBoxenNr", "1"}, {"BoxBoxenbreite", "120"}}}},
         false,
         0},
        {"a measured neck rail",
         "LiegeboxNackenrohrHoehe",
         {{"StallerhebungLiegebereiche", {{"BoxHoeheNackenrohrLiegeflaeche", "118"}}}},
         true,
         118},
        {"the narrowest of no widths",
         "BoxGangFressberBreite",
         {{"StallerhebungFressLaufbereich", {{"AnzahlFressplaetze", "60"}}}},
         false,
         99999},
        {"one width measured",
         "BoxGangFressberBreite",
         {{"StallerhebungFressLaufbereich", {{"BreiteFressgang2", "410"}}}},
         true,
         410},
        {"the higher of two heights, neither measured",
         "FressbereichFressgitterHoehe",
         {{"StallerhebungFressLaufbereich", {{"AnzahlFressplaetze", "60"}}}},
         false,
         0},
        {"a drinker ratio without drinkers",
         "BetriebMehrplatztraenkenAnz",
         {{"Betriebsdaten",
           {{"AnzahlTiereErfassungsgruppe", "60"}, {"VerhaeltnisTierTraenke", "99"}}}},
         false,
         99},
        {"a drinker ratio not yet computed",
         "BetriebMehrplatztraenkenAnz",
         {{"Betriebsdaten", {{"AnzahlTiereErfassungsgruppe", "60"}, {"AnzahlTraenken", "4"}}}},
         false,
         0},
        {"a drinker ratio of counted drinkers",
         "BetriebMehrplatztraenkenAnz",
         {{"Betriebsdaten",
           {{"AnzahlTiereErfassungsgruppe", "60"},
            {"AnzahlTraenken", "4"},
            {"VerhaeltnisTierTraenke", "20"}}}},
         true,
         20},
        {"husbandry not recorded", "FnkLaufenSackgasse", {}, false, 0},
        {"no dead end is an answer", "FnkLaufenSackgasse", {Cubicles}, true, 0},
        {"feeding is no routine of 0 a week", "MngmtFutterVorlage", {Cubicles}, false, 0},
        {"no code chosen", "MngmtBoxenpflege", {Cubicles}, false, std::nullopt},
        {"a code chosen",
         "MngmtBoxenpflege",
         {{"HaltungManagement", {{"HaeufigkeitBoxenpflege", "2T"}}}},
         true,
         std::nullopt},
        {"a switch answers once its record exists",
         "BetriebStallHeterogen",
         {Cubicles},
         true,
         std::nullopt},
        {"a switch of an area not recorded", "FnkHygieneMischbucht", {}, false, std::nullopt},
        {"cubicles counted, dung not", "KotMittig", {Cubicles}, false, 0},
        {"no dung is an answer",
         "KotMittig",
         {Cubicles, {"ZustandLiegeboxen", {{"KotMittigBoxenende", "0"}}}},
         true,
         0},
        {"no cow counted", "LiegenBox", {{"AufenthaltsortKuehe", {{"LiegenBox", "0"}}}}, false, 0},
        {"cows without cleanliness scores",
         "Hinterhand",
         {{"SauberkeitTechnopathien", {{"TechnopathienTarsus", "1"}}}},
         false,
         0},
        {"a cleanliness score",
         "Hinterhand",
         {{"SauberkeitTechnopathien", {{"SauberkeitHinterhand", "2"}}},
          {"SauberkeitTechnopathien", {{"TechnopathienTarsus", "1"}}}},
         true,
         1},
        {"no finding at a joint is an answer",
         "TarsalgelenkHaarloseStelle",
         {{"SauberkeitTechnopathien", {{"SauberkeitHinterhand", "2"}}}},
         true,
         0},
        {"no cow scored", "TarsalgelenkHaarloseStelle", {}, false, 0},
        {"cows without standing score",
         "MobilityCheckStandingScore1",
         {{"MobilityCheckSeparate", {{"Locomotionscore", "2"}}}},
         false,
         0},
        {"a block without cows in cubicles",
         "LiegeboxenKomfortIndex",
         {{"LiegeboxenKomfortIndex", {{"Block", "Nord"}, {"AnzahlBoxen", "10"}}}},
         false,
         0},
        {"no lame cow is an answer",
         "LaufverhaltenAuffaelligeLahmheiten",
         {{"LaufverhaltenAbliegedauer", {{"AbliegedauerZuegig", "5"}}}},
         true,
         0},
        {"no udder-health report", "Velkora.Dunavis.AE", {}, false, 0},
    };
    // A new TKWDataStore per case keeps records from one case out of the next.
    for (const auto& Case : Cases) {
        TKWDataStore Visit;
        for (const TRecord& Record : Case.Records)
            AppendRecord(Visit, Record);
        TKWIndikator& Indikator = Visit.GetIndikator(Case.ID);
        Indikator.RefreshValue();
        EXPECT_EQ(Indikator.Recorded(), Case.Recorded) << Case.Case;
        if (Case.Value)
            EXPECT_DOUBLE_EQ(Indikator.Value(), *Case.Value) << Case.Case;
        else
            EXPECT_TRUE(std::isnan(Indikator.Value())) << Case.Case;
    }
}

// The snapshot of the previous visit carries the Recorded flag. A measured BreiteFressgang marks
// BoxGangFressberBreite as recorded, while BoxGangBoxberBreite, with nothing measured, stays
// unrecorded.
TEST(KWIndikatorRecordingsTest, TheValueOfTheVisitFollowedUpTellsItsRecordingsToo)
{
    TKWDataStore Previous;
    AppendRecord(Previous, {"StallerhebungFressLaufbereich", {{"BreiteFressgang", "380"}}});
    TKWDataStore Visit;
    Visit.DataStoreAuswertung().SetVorherigerBesuch(
        Previous.DataStoreAuswertung().AlsFruehererBesuch({}, {}));
    const auto Recorded = [&Visit](const char* AID) {
        return Visit.GetIndikator(AID).Previous().value().Recorded;
    };
    EXPECT_TRUE(Recorded("BoxGangFressberBreite"));
    EXPECT_FALSE(Recorded("BoxGangBoxberBreite"));
}

} // namespace
