/*
 * Lists the entry fields the driver types into and reads their values out of a visit document, so
 * that the driver and the checks share one set of keys.
 */
#include "KWSoakVisitEdits.h"

#include "core/base/KWJsonReader.h"

const QList<TKWSoakEdit>& KWSoakEdits()
{
    // Built once, on first use: nine fields on four pages, five of them text fields of the
    // Betriebsdaten area.
    static const QList<TKWSoakEdit> Edits = {
        {"ErfassungBesuchsdaten", "Betriebsdaten", "Betriebsinhaber", false},
        {"ErfassungBesuchsdaten", "Betriebsdaten", "Stallname", false},
        {"ErfassungBetriebsdaten", "Betriebsdaten", "AdresseBetrieb", false},
        {"ErfassungBetriebsdaten", "Betriebsdaten", "TelefonHandy", false},
        {"ErfassungBetriebsdaten", "Betriebsdaten", "Erfasser", false},
        {"ErfassungBetriebsdaten", "Betriebsdaten", "GesamtzahlKuehe", true},
        {"ErfassungHaltungManagementFunk", "HaltungManagement", "AnzahlSackgassen", true},
        {"ErfassungHaltungManagementKoHy", "HaltungManagement", "HaeufigkeitFuttervorlage", true},
        {"ErfassungHaltungManagementKoHy", "StallerhebungKomfortHygiene",
         "StallerhebungBuersteAnzahl", true},
    };
    return Edits;
}

QHash<QString, QString> KWSoakEditValues(const TKWJson& ADocument)
{
    QHash<QString, QString> Values;
    const auto Erfassung = ADocument.find("Erfassung");
    // A document without an object "Erfassung" gives an empty hash.
    if (!ADocument.is_object() || Erfassung == ADocument.end() || !Erfassung->is_object())
        return Values;
    for (const TKWSoakEdit& Edit : KWSoakEdits()) {
        const auto Area = Erfassung->find(Edit.Area.toStdString());
        if (Area == Erfassung->end())
            continue;
        // An area of one record is an object; one of many records an array of them.
        const TKWJson* Record = &*Area;
        // Only the first record of an array counts; an empty array stays an array and is then
        // skipped by the object check.
        if (Record->is_array() && !Record->empty())
            Record = &Record->front();
        if (!Record->is_object())
            continue;
        const auto Field = Record->find(Edit.Field.toStdString());
        if (Field != Record->end())
            Values.insert(Edit.Key(), KWJsonValueText(*Field));
    }
    return Values;
}
