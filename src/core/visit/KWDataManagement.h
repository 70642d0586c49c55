#pragma once

#include "core/base/KWUtils.h"

#include <QDir>
#include <QString>

#include <memory>

class TKWDBUtil;
class TKWDataStore;
class TKWDataStoreErfassung;

enum TDataState
{
    dsKeineDaten,
    dsBetriebNeu,
    dsBeratungNeu,
    dsBeratungBearbeiten
};

// Opens, saves, deletes, imports and uploads visits. Owns the local database and the one visit
// document of the run; names each visit's folder in the data folder.
class TKWDataManagement
{
public:
    // The central data store this build uploads to.
    static QString DefaultServerUrl();

    // Opens the database; a freshly created one receives the example visit.
    explicit TKWDataManagement(const QString& ADatabasePath);
    ~TKWDataManagement();
    TKWDataManagement(const TKWDataManagement&) = delete;
    TKWDataManagement& operator=(const TKWDataManagement&) = delete;

    TKWDBUtil& DBUtil() const { return *FDBUtil; }
    TKWDataStore& DataStore() const { return *FDataStore; }
    TDataState DataState() const { return FDataState; }

    // Opens the chosen visit for editing, as a new or as a follow-up visit; a follow-up shows
    // the visit it follows up beside it.
    QString LoadBetriebsbesuch(TKWAction AAction);
    // Opens the chosen visit, with the visit it follows up, for its report without making it the
    // visit being edited; the caller empties the document afterwards.
    void OpenBetriebsbesuchBericht();
    // Where the report of the open visit is written: "Bericht.<short code>.pdf" (in English
    // "Report.<short code>.pdf") in its folder.
    QString BerichtPath() const;
    // The open visit was opened from an example visit (edited or followed up) and its barn still
    // starts with "Demo": saving writes its file, never the database. Renaming the barn makes
    // it a visit of its own.
    bool IsExampleVisit() const;
    // Writes "BeratungVoll.json" and the database rows of the open visit (one transaction).
    QString SaveBetriebsbesuch();
    QString DeleteBetriebsbesuch(TKWAction AAction);
    // Uploads the chosen visit without its personal data. Empty on success; otherwise the
    // result the log keeps (the server's status text or the error), then an empty line and
    // what happened in the user's language, with the reassurance that the visit stays saved.
    QString TransferBetriebsbesuch(TKWAction AAction);
    QString ImportBetriebsbesuche();
    QString StraightenBetriebsbesuche();
    void ClearData();
    QString GetKennungAsJsonString() const;
    // Repairs recordings of earlier releases in the open visit (the next save keeps them).
    void NormalizeDataFields();
    static void NormalizeDataFields(TKWDataStore& ADataStore);
    // Shows the visit stored as ADocument, recorded at ATimestamp, beside the visit that AStore
    // holds and that follows it up. A document that cannot be read raises.
    static void LoadVorherigerBesuch(TKWDataStore& AStore, const QString& ADocument,
                                     const QString& ATimestamp);
    void SetDataStateFromAction(TKWAction AAction);

    // Where uploads go and how long a silent server is waited for; tests point them elsewhere.
    void SetServerUrl(const QString& AUrl) { FServerUrl = AUrl; }
    const QString& ServerUrl() const { return FServerUrl; }
    void SetServerTimeoutMs(int AValue) { FServerTimeoutMs = AValue; }

    const QString& ActiveUUID() const { return FActiveUUID; }
    const QString& ActiveBetrieb() const { return FActiveBetrieb; }
    const QString& ActiveTimestamp() const { return FActiveTimestamp; }
    const QString& ActiveTimestampVorherigerBesuch() const
    {
        return FActiveTimestampVorherigerBesuch;
    }
    const QString& ActiveComposed() const { return FActiveComposed; }
    const QString& ActiveShort() const { return FActiveShort; }

    // The visit folder name of a farm and a visit timestamp, its reverse, and the short code.
    static QString ComposedName(const QString& AUUID, const QString& ATimestamp);
    // Raises when the name is not a visit folder name.
    static void SplitComposedName(const QString& AName, QString& AUUID, QString& ATimestamp);
    static QString ShortCode(const QString& AComposed);
    // The identification record of a visit as JSON text.
    static QString KennungAsJsonString(const QString& AUUID, const QString& ATimestamp,
                                       const QString& ATimestampVorherigerBesuch);
    // The key of the example visit a new database holds.
    static const QString ExampleUUID;
    static const QString ExampleTimestamp;
    // The drinker ratios the visit data page shows: drinkers per animal and animals per drinker.
    static void CalcTraenkeVerhaeltnis(qint64 ATraenken, qint64 ATiere, double& ATraenkeTier,
                                       double& ATierTraenke);

private:
    void Activate(TKWAction AAction);
    void SeedExampleVisit();
    // Empties the visit document, loads the stored text and gives it the active identification.
    void OpenDocument(const QString& AText, TKWAction AAction);
    // Activates the chosen visit for AAction and opens its stored document as ALoadAs keeps it,
    // repaired and with the visit it follows up beside it.
    void OpenStored(TKWAction AAction, TKWAction ALoadAs);
    // Shows the stored visit that the open visit follows up beside it. One that is no longer
    // stored, or cannot be read (logged), leaves the open visit without.
    void OpenVorherigerBesuch();
    QDir VisitFolder() const;
    void SaveRows(const QString& AName, const QDate& ADatum, const QString& AStall,
                  const QByteArray& AText);
    qsizetype ImportBatch(const QStringList& AFolders, qsizetype AFrom,
                          TKWDataStoreErfassung& AVisit);
    // Whether the database holds the visit of the folder already: a real folder whose name is
    // the visit's key.
    bool IsImported(const QString& APath) const;
    // Imports the folder of a visit the database does not hold yet.
    void ImportFolder(const QString& APath, TKWDataStoreErfassung& AVisit);

    QString FActiveUUID;
    QString FActiveBetrieb;
    QString FActiveStall;
    QString FActiveTimestamp;
    QString FActiveTimestampVorherigerBesuch;
    QString FActiveComposed;
    QString FActiveShort;
    TDataState FDataState = dsKeineDaten;
    std::unique_ptr<TKWDBUtil> FDBUtil;
    std::unique_ptr<TKWDataStore> FDataStore;
    QString FServerUrl = DefaultServerUrl();
    int FServerTimeoutMs = 30000;
};
