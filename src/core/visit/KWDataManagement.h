#pragma once

#include "core/base/KWUtils.h"
#include "core/data/KWKeyring.h"

#include <QDir>
#include <QString>

#include <memory>

class TKWDBUtil;
class TKWDataStore;
class TKWUploadZugang;

enum TDataState
{
    dsKeineDaten,
    dsBetriebNeu,
    dsBeratungNeu,
    dsBeratungBearbeiten
};

// Opens, saves and deletes visits and keeps the state of the active one. Owns the local database,
// the one visit document of the run and the access to the data store that visits go up to. The
// parts it uses stand on their own: the names of visit folders (KWVisitFolders), the import at
// start-up (TKWVisitImport), the upload (TKWVisitTransfer) and the repair of what earlier releases
// left (TKWVisitRepair).
class TKWDataManagement
{
public:
    // Opens the database; a freshly created one receives the example visit, together with its
    // tables. The key of the data store is kept in AKeyring where it answers, otherwise in the
    // database.
    explicit TKWDataManagement(const QString& ADatabasePath,
                               std::unique_ptr<TKWKeyring> AKeyring = nullptr);
    ~TKWDataManagement();
    TKWDataManagement(const TKWDataManagement&) = delete;
    TKWDataManagement& operator=(const TKWDataManagement&) = delete;

    TKWDBUtil& DBUtil() const { return *FDBUtil; }
    TKWDataStore& DataStore() const { return *FDataStore; }
    TKWUploadZugang& UploadZugang() const { return *FUploadZugang; }
    TDataState DataState() const { return FDataState; }

    // Opens the chosen visit for editing, as a new or as a follow-up visit; a follow-up shows
    // the visit it follows up beside it, and every visit the farm's earlier visits as its
    // trend. A visit that cannot be read raises.
    void LoadBetriebsbesuch(TKWAction AAction);
    // Opens the chosen visit, with the visit it follows up, for its report without making it the
    // visit being edited; the caller empties the document afterwards.
    void OpenBetriebsbesuchBericht();
    // Activates the chosen visit and opens its stored document in full and unrepaired, to be
    // uploaded; the data state stays.
    void OpenBetriebsbesuchTransfer(TKWAction AAction);
    // Where the report of the open visit is written: "Bericht.<short code>.pdf" (in English
    // "Report.<short code>.pdf") in its folder.
    QString BerichtPath() const;
    // The open visit was opened from an example visit (edited or followed up) and its barn still
    // starts with "Demo": saving writes its file, never the database. Renaming the barn makes
    // it a visit of its own.
    bool IsExampleVisit() const;
    // Writes "BeratungVoll.json" and the database rows of the open visit (one transaction). A
    // save that fails raises and leaves the state as it was, so the next save tries again.
    void SaveBetriebsbesuch();
    // Deletes the chosen visit and its folder. Empty on success; otherwise the collected errors.
    QString DeleteBetriebsbesuch(TKWAction AAction);
    void ClearData();
    QString GetKennungAsJsonString() const;
    // Shows the visit stored as ADocument, recorded at ATimestamp, beside the visit that AStore
    // holds and that follows it up. A document that cannot be read raises.
    static void LoadVorherigerBesuch(TKWDataStore& AStore, const QString& ADocument,
                                     const QString& ATimestamp);
    void SetDataStateFromAction(TKWAction AAction);

    const QString& ActiveUUID() const { return FActiveUUID; }
    const QString& ActiveBetrieb() const { return FActiveBetrieb; }
    const QString& ActiveTimestamp() const { return FActiveTimestamp; }
    const QString& ActiveTimestampVorherigerBesuch() const
    {
        return FActiveTimestampVorherigerBesuch;
    }
    const QString& ActiveComposed() const { return FActiveComposed; }
    const QString& ActiveShort() const { return FActiveShort; }
    // Where the pages save their screenshots: the folder of the last visit that was active, the
    // data folder itself while none has been.
    QString ActiveVisitFolder() const;

    // The identification record of a visit as JSON text.
    static QString KennungAsJsonString(const QString& AUUID, const QString& ATimestamp,
                                       const QString& ATimestampVorherigerBesuch);
    // The three lines every visit operation that reports a result writes to the log.
    static void LogOutcome(const QString& AOperation, const QString& AComposed,
                           const QString& AResult);
    // The key of the example visit a new database holds.
    static const QString ExampleUUID;
    static const QString ExampleTimestamp;

private:
    void Activate(TKWAction AAction);
    // Puts the example visit into a database whose tables were just made.
    static void FillNewDatabase(TKWDBUtil& ADatabase);
    // Empties the visit document, loads the stored text and gives it the active identification.
    void OpenDocument(const QString& AText, TKWAction AAction);
    // Activates the chosen visit for AAction and opens its stored document as ALoadAs keeps it,
    // repaired and with the visit it follows up beside it.
    void OpenStored(TKWAction AAction, TKWAction ALoadAs);
    // Shows the stored visit that the open visit follows up beside it. One that is no longer
    // stored, or cannot be read (logged), leaves the open visit without.
    void OpenVorherigerBesuch();
    // Shows the farm's earlier stored visits beside the open visit as its trend. A database
    // that cannot be asked (logged) leaves the open visit without.
    void OpenVerlauf();
    QDir VisitFolder() const;
    void SaveRows(const QString& AName, const QDate& ADatum, const QString& AStall,
                  const QByteArray& AText);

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
    std::unique_ptr<TKWUploadZugang> FUploadZugang;
};
