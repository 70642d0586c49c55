#pragma once

#include "core/advice/KWMassnahmenAuswahlDaten.h"
#include "core/charts/KWChartData.h"
#include "core/charts/KWChartGridRules.h"
#include "core/charts/KWChartPageRules.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// What the visit report for the farmer says, worked out from the open visit without drawing:
// every text is final (translated when a language is active), every number and date formatted
// in the report's language, whatever the system's format.

class TKWDataStore;
class TKWIndikator;

// A label and its value on the cover.
struct TKWBerichtFeld
{
    QString Label;
    QString Value;
};

// A chosen cause area, the weak points it comes from and the chosen measures that address it,
// highest priority first. The measures that address no chosen area form a last group without
// a name.
struct TKWBerichtUrsache
{
    QString Ursache;
    QStringList Schwachstellen;
    std::vector<TKWMassnahmeEntry> Massnahmen;
};

// A measure chosen on the previous visit, whether it was chosen again, and how far this visit
// found it carried out (translated; empty while not judged) with the note on that.
struct TKWBerichtVorherigeMassnahme
{
    TKWMassnahmeEntry Massnahme;
    bool Erneut = false;
    QString Umsetzung;
    QString Anmerkung;
};

// A rated indicator's values on the farm's last visits, oldest first, this visit last. Every
// indicator's trend has the same visits.
struct TKWBerichtVerlauf
{
    QString Name;
    std::vector<TKWVerlaufEintrag> Werte;
};

// One indicator as the report lists it.
struct TKWBerichtIndikator
{
    // The section a text table starts before this row; empty for none.
    QString Abschnitt;
    QString Name;
    QString Wert;
    // Red where the value misses its reference or target (tables only), muted where it was not
    // recorded.
    TKWValueStyle WertStil = vsNormal;
    QString Referenz;
    QString Ziel;
    // The previous visit's value and the direction of the change ("↑", "↓", "=", "≠"); empty
    // without a previous visit.
    QString Vorher;
    QString Aenderung;
    QString Bewertung;
    bool Schwachstelle = false;
};

// One evaluation page: its charts (those the page shows), or its table.
struct TKWBerichtSeite
{
    QString PageId;
    QString Titel;
    std::vector<TKWChartSpec> Charts;
    bool IstTabelle = false;
    // A table page's rows; below charts, the rated indicators (every indicator of a follow-up).
    std::vector<TKWBerichtIndikator> Indikatoren;
    // The trend of every rated indicator; empty for a farm without earlier visits.
    std::vector<TKWBerichtVerlauf> Verlauf;
};

// A heading of the advisor's comment and the lines written under it.
struct TKWBerichtAbschnitt
{
    QString Ueberschrift;
    QStringList Zeilen;
};

struct TKWBericht
{
    QString Betrieb;
    // The visit's short code, which names the report and stands in its footer.
    QString Kurzcode;
    std::vector<TKWBerichtFeld> Deckblatt;
    // The date of the visit this one follows up; empty for a first visit.
    QString VorherigerBesuch;
    std::vector<TKWBerichtUrsache> Massnahmenplan;
    // The measures of the previous visit as this visit reviewed them.
    std::vector<TKWBerichtVorherigeMassnahme> VorherigeMassnahmen;
    std::vector<TKWBerichtSeite> Ergebnisse;
    // Titles of the enabled evaluation pages without anything recorded or rated.
    QStringList OhneDaten;
    std::vector<TKWBerichtAbschnitt> Kommentar;
};

// The report of AVisit: its indicators are recomputed first; evaluation pages count when they
// are enabled for this run.
TKWBericht KWBuildBericht(TKWDataStore& AVisit);

// The report is written in the program's language (German while none is active), and so are
// its numbers and dates: "Dienstag, 14. Mai 2024" and "1,07", or "Tuesday, 14 May 2024" and
// "1.07", also where the system's format is another. The window keeps the system's format.
QLocale KWBerichtLocale();
// While it lives, numbers and dates are written as the report writes them (the default locale).
class TKWBerichtLocaleScope
{
public:
    TKWBerichtLocaleScope();
    ~TKWBerichtLocaleScope();
    TKWBerichtLocaleScope(const TKWBerichtLocaleScope&) = delete;
    TKWBerichtLocaleScope& operator=(const TKWBerichtLocaleScope&) = delete;

private:
    QLocale FPrevious;
};

// The direction from an indicator's previous value to its value: "↑", "↓" or "=" for numbers
// (compared at one decimal), "=" or "≠" for codes; empty when either is missing or was not
// recorded.
QString KWBerichtAenderung(const TKWIndikator& AIndikator);
// Measures in the order of their priority: numbers first, smallest first, then other texts in
// their order, entries without a priority last; equal priorities keep their order.
void KWSortByPriority(std::vector<TKWMassnahmeEntry>& AMassnahmen);
// The advisor's comment under its headings (lines starting with "*"); headings with nothing
// under them are left out.
std::vector<TKWBerichtAbschnitt> KWBerichtKommentar(const QString& AText);
