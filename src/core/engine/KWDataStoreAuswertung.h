#pragma once

#include "core/base/KWJson.h"
#include "core/base/KWJSONUtil.h"
#include "core/base/KWUtils.h"
#include "core/engine/KWIndikator.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class TKWDataStoreErfassung;
class TKWJsonWriter;

using TKWIndikatorList = QList<TKWIndikator*>;

// The evaluation keys: each names an evaluation page and the indicator list it shows.
inline constexpr char KWAuswertungKeyAufenthaltsortKuehe[] = "AufenthaltsortKuehe";
inline constexpr char KWAuswertungKeyLiegeboxenKomfortIndex[] = "LiegeboxenKomfortIndex";
inline constexpr char KWAuswertungKeyLiegepositionKuehe[] = "LiegepositionKuehe";
inline constexpr char KWAuswertungKeyZustandLiegeboxen[] = "ZustandLiegeboxen";
inline constexpr char KWAuswertungKeySauberkeit[] = "Sauberkeit";
inline constexpr char KWAuswertungKeyTechnopathien[] = "Technopathien";
inline constexpr char KWAuswertungKeyLaufverhalten[] = "Laufverhalten";
inline constexpr char KWAuswertungKeyAbliegedauer[] = "Abliegedauer";
inline constexpr char KWAuswertungKeyMCVerhalten[] = "MCVerhalten";
inline constexpr char KWAuswertungKeyMCKlauen[] = "MCKlauen";
inline constexpr char KWAuswertungKeyVelkora[] = "Velkora";
inline constexpr char KWAuswertungKeySignale1[] = "Signale1";
inline constexpr char KWAuswertungKeySignale2[] = "Signale2";

// The visit the open visit follows up, as far as it is shown beside it: when it was recorded and
// the measures chosen then. Its indicator values are held by the indicators themselves.
struct TKWVorherigerBesuch
{
    QString Timestamp;
    QDate Datum;
    QStringList Massnahmen;
};

// A stored visit of the farm as another visit shows it: when it was recorded, the measures
// chosen then and every indicator's value, recomputed from its recordings, by indicator id.
struct TKWFruehererBesuch
{
    QString Timestamp;
    QDate Datum;
    QStringList Massnahmen;
    std::map<QString, TKWPreviousValue> Werte;
};

// How far a measure agreed on the previous visit was carried out, as the follow-up records it.
inline constexpr char KWUmsetzungUmgesetzt[] = "umgesetzt";
inline constexpr char KWUmsetzungTeilweise[] = "teilweise";
inline constexpr char KWUmsetzungNichtUmgesetzt[] = "nicht umgesetzt";

// A follow-up's review of one measure agreed on the previous visit: the measure text, how far
// it was carried out (one of the texts above, empty while not judged) and a free note.
struct TKWMassnahmeRueckblick
{
    QString Massnahme;
    QString Umsetzung;
    QString Anmerkung;

    bool operator==(const TKWMassnahmeRueckblick&) const = default;
};

// The evaluation of one visit: the 110 indicator definitions, one indicator per definition
// bound to the recording tables of the same visit, the indicator list of every evaluation page,
// and the advisor's chosen cause areas and measures. The store computes values but never rates.
class TKWDataStoreAuswertung
{
public:
    explicit TKWDataStoreAuswertung(TKWDataStoreErfassung& ADataStoreErfassung);
    ~TKWDataStoreAuswertung();
    TKWDataStoreAuswertung(const TKWDataStoreAuswertung&) = delete;
    TKWDataStoreAuswertung& operator=(const TKWDataStoreAuswertung&) = delete;

    // The 13 evaluation keys in page order.
    static const QStringList& AuswertungKeys();
    // The page id of an evaluation key: "Auswertung" followed by the key.
    static QString AuswertungPageId(const QString& AKey);
    // The title of an evaluation key's page (German source text); raises for an unknown key.
    static QString AuswertungTitle(const QString& AKey);

    // All definitions in creation order; an index equals the definition's PageOrder.
    const std::vector<std::unique_ptr<TKWIndikatorDefinition>>& IndikatorDefinitions() const
    {
        return FIndikatorDefinitions;
    }
    // Chosen cause areas, and chosen measures as measure text, "|", priority, "|", note. The
    // advice pages replace their contents.
    QStringList& Ursachen() { return FUrsachen; }
    QStringList& Massnahmen() { return FMassnahmen; }
    // The follow-up's review of the measures agreed on the previous visit, in the order the
    // measure page shows them: only measures with a judgement or a note.
    std::vector<TKWMassnahmeRueckblick>& MassnahmenRueckblick() { return FMassnahmenRueckblick; }
    // The anonymised upload keeps the judgements and drops the notes, which are free text.
    void ClearRueckblickAnmerkungen();
    // The visit this one follows up; none while it is not known.
    const std::optional<TKWVorherigerBesuch>& VorherigerBesuch() const { return FVorherigerBesuch; }
    // This evaluation as another visit shows it: every indicator recomputed, and the measures.
    TKWFruehererBesuch AlsFruehererBesuch(const QString& ATimestamp, const QDate& ADatum);
    // Keeps the values of the visit this one follows up beside this visit's indicators and its
    // date and measures as VorherigerBesuch.
    void SetVorherigerBesuch(const TKWFruehererBesuch& ABesuch);
    // Keeps the values of the farm's earlier visits (oldest first) beside this visit's
    // indicators, as their trend.
    void SetVerlauf(const std::vector<TKWFruehererBesuch>& ABesuche);

    // Every indicator back to value 0, value code "0", no rating and no weak point; no causes,
    // no measures, no review, no previous visit and no trend.
    void ClearData();
    // An unknown id is logged and answered with the indicator "LiegenBox".
    TKWIndikator& GetIndikator(const QString& ID) const;
    // The indicators of an evaluation page in display order; an unknown key is logged and
    // answered with an empty list.
    const TKWIndikatorList& GetIndikatorList(const QString& ID) const;
    // The ids of the weak points, each followed by ",".
    QString GetSchwachstellenIndikatorenIDs() const;
    TKWIndikatorList GetSchwachstellenIndikatoren() const;
    // The cause areas, each followed by ",".
    QString GetUrsachenIDs() const;

    // The object "Auswertung"; every indicator is recomputed before it is written, unless
    // nothing recorded has changed since the last time.
    TKWJson GetDataAsJson();
    void WriteJson(TKWJsonWriter& AWriter);
    TKWJson GetUrsachenAsJson() const;
    TKWJson GetMassnahmenAsJson() const;
    static TKWJson GetStringListAsJson(const QStringList& AList);
    // Loads a stored "Auswertung" into the cleared store. A follow-up or new visit first prunes
    // AuswertungJSON (the caller's object) to what it keeps: no ratings, no weak points and no
    // review of measures, but the cause areas and measures. Members that name no key or
    // indicator are ignored.
    void LoadFromJson(TKWJson& AuswertungJSON, TKWAction AAction);
    void LoadUrsachen(const TKWJson& AJsonObject);
    void LoadMassnahmen(const TKWJson& AJsonObject);
    // Appends the texts of the array member AID to AList, if the member is there.
    static void LoadToStringList(const TKWJson& AJsonObject, const QString& AID,
                                 QStringList& AList);
    // "MassnahmenRueckblick": an array of {"Massnahme", "Umsetzung", "Anmerkung"}. Documents
    // without a review do not have the member, so they are written as they were read.
    void LoadMassnahmenRueckblick(const TKWJson& AJsonObject);

private:
    void CreateDefinitions();
    void LoadIndikator(const QString& AID, const TKWJson& AValue);
    void WriteMassnahmenRueckblick(TKWJsonWriter& AWriter) const;
    void RefreshIfRecordingsChanged();
    void CreateIndikatoren();

    std::vector<std::unique_ptr<TKWIndikatorDefinition>> FIndikatorDefinitions;
    TKWDataStoreErfassung& FDataStoreErfassung;
    std::map<QString, std::unique_ptr<TKWIndikator>> FIndikatoren;
    std::map<QString, TKWIndikatorList> FIndikatorLists;
    QStringList FUrsachen;
    QStringList FMassnahmen;
    std::vector<TKWMassnahmeRueckblick> FMassnahmenRueckblick;
    std::optional<TKWVorherigerBesuch> FVorherigerBesuch;
    TKWNameLists FPossibleIDs;
    TKWNameLists FFolgeberatungIDs;
    TKWNameLists FNeueBeratungIDs;
    // The recordings' change count when every indicator was last recomputed.
    std::optional<quint64> FRefreshedAt;
};
