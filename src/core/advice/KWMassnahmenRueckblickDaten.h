#pragma once

#include "core/advice/KWMassnahmenAuswahlDaten.h"
#include "core/engine/KWDataStoreAuswertung.h"

#include <QString>
#include <QStringList>

#include <vector>

// The widget-free half of the review of last visit's measures: which measures a follow-up
// reviews, what it stores of the review, and how the review is headed.

class TKWDataStore;

// A measure agreed on the previous visit (measure, priority and note as chosen then) beside the
// follow-up's review of it (Rueckblick.Massnahme is the same measure).
struct TKWRueckblickZeile
{
    TKWMassnahmeEntry Vereinbart;
    TKWMassnahmeRueckblick Rueckblick;
};

// The judgements a measure can get, in the order they are offered.
const QStringList& KWUmsetzungen();

// What the review shows: every measure agreed on the previous visit, in its order, with the
// review stored for it; then the stored reviews of measures that visit does not list (it was
// changed or is no longer stored), so no review is ever hidden. Empty for a visit that follows
// none and reviewed nothing.
std::vector<TKWRueckblickZeile> KWGetMassnahmenRueckblick(const TKWDataStore& ADatastore);
// Stores the review of ARows: the rows with a judgement or a note, in their order.
void KWSetMassnahmenRueckblick(TKWDataStore& ADatastore,
                               const std::vector<TKWRueckblickZeile>& ARows);
// When the reviewed measures were agreed, translated: "Vereinbart am 14.05.2024", or "Vereinbart
// in der vorherigen Beratung" when that visit is not known.
QString KWVereinbartText(const TKWDataStore& ADatastore);
