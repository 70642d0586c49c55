#include "core/visit/KWDataManagement.h"

#include "core/base/KWException.h"
#include "core/base/KWJsonReader.h"
#include "core/data/KWDBResultSet.h"
#include "core/data/KWDBUtil.h"
#include "core/data/KWMemTable.h"
#include "core/engine/KWDataStoreAuswertung.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWExampleVisit.h"
#include "core/visit/KWUploadZugang.h"
#include "core/visit/KWVerlauf.h"
#include "core/visit/KWVisitFolders.h"
#include "core/visit/KWVisitRepair.h"

namespace {

const QString Betriebsdaten = QStringLiteral("Betriebsdaten");

} // namespace

const QString TKWDataManagement::ExampleUUID =
    QStringLiteral("D3E0A1B2-0000-4000-8000-000000000001");
const QString TKWDataManagement::ExampleTimestamp = QStringLiteral("2024-05-14 09:30:00");

TKWDataManagement::TKWDataManagement(const QString& ADatabasePath,
                                     std::unique_ptr<TKWKeyring> AKeyring)
    : FDBUtil(std::make_unique<TKWDBUtil>(ADatabasePath, &TKWDataManagement::FillNewDatabase)),
      FDataStore(std::make_unique<TKWDataStore>()),
      FUploadZugang(std::make_unique<TKWUploadZugang>(*FDBUtil, std::move(AKeyring)))
{
}

void TKWDataManagement::FillNewDatabase(TKWDBUtil& ADatabase)
{
    TKWDataStore Example;
    KWFillExampleVisit(Example);
    Example.SetKennung(KennungAsJsonString(ExampleUUID, ExampleTimestamp, QString()));
    TKWMemTable& Farm = Example.GetDataErfassung(Betriebsdaten);
    ADatabase.SaveBetriebNeu(ExampleUUID,
                             Farm.FieldByName(QStringLiteral("Betriebsinhaber")).AsString());
    ADatabase.SaveBetriebsbesuchNeu(
        ExampleUUID, ExampleTimestamp, Farm.FieldByName(QStringLiteral("DatumErfassung")).AsDate(),
        Farm.FieldByName(QStringLiteral("Stallname")).AsString(), QString(),
        QByteArray::fromStdString(Example.GetDataAsJsonText()), QString());
}

TKWDataManagement::~TKWDataManagement() = default;

// --- identification ----------------------------------------------------------------------------

QString TKWDataManagement::KennungAsJsonString(const QString& AUUID, const QString& ATimestamp,
                                               const QString& ATimestampVorherigerBesuch)
{
    const QString Composed = KWComposedName(AUUID, ATimestamp);
    const TKWJson Kennung = {
        {"Configuration", "Kvo2021"},
        {"UUID", AUUID.toStdString()},
        {"Timestamp", ATimestamp.toStdString()},
        {"TimestampVorherigerBesuch", ATimestampVorherigerBesuch.toStdString()},
        {"Composed", Composed.toStdString()},
        {"Short", KWShortCode(Composed).toStdString()},
        {"Version", "qomvi " QOMVI_VERSION},
    };
    return QString::fromStdString(Kennung.dump());
}

QString TKWDataManagement::GetKennungAsJsonString() const
{
    return KennungAsJsonString(FActiveUUID, FActiveTimestamp, FActiveTimestampVorherigerBesuch);
}

// --- opening, saving, deleting ------------------------------------------------------------------

void TKWDataManagement::Activate(TKWAction AAction)
{
    FActiveUUID = FDBUtil->GetUUID(AAction);
    FActiveBetrieb = FDBUtil->GetBetriebName(AAction);
    FActiveStall = FDBUtil->GetStallName(AAction);
    FActiveTimestamp = FDBUtil->GetTimestamp(AAction);
    FActiveTimestampVorherigerBesuch = FDBUtil->GetTimestampVorherigerBesuch(AAction);
    FActiveComposed = KWComposedName(FActiveUUID, FActiveTimestamp);
    FActiveShort = KWShortCode(FActiveComposed);
}

QDir TKWDataManagement::VisitFolder() const
{
    return QDir(KWVisitFolderPath(FActiveComposed));
}

QString TKWDataManagement::ActiveVisitFolder() const
{
    return QDir(KWGetDataPath()).filePath(FActiveComposed);
}

void TKWDataManagement::OpenDocument(const QString& AText, TKWAction AAction)
{
    FDataStore->ClearData();
    FDataStore->LoadFromJsonString(AText, AAction);
    FDataStore->SetKennung(GetKennungAsJsonString());
}

void TKWDataManagement::LoadBetriebsbesuch(TKWAction AAction)
{
    OpenStored(AAction, AAction);
    SetDataStateFromAction(AAction);
}

void TKWDataManagement::OpenBetriebsbesuchBericht()
{
    OpenStored(aBeratungBericht, aBeratungBearbeiten);
    FDataState = dsKeineDaten;
}

void TKWDataManagement::OpenBetriebsbesuchTransfer(TKWAction AAction)
{
    Activate(AAction);
    OpenDocument(FDBUtil->GetBetriebsbesuch(aBeratungTransfer), aBeratungBearbeiten);
}

void TKWDataManagement::OpenStored(TKWAction AAction, TKWAction ALoadAs)
{
    Activate(AAction);
    OpenDocument(FDBUtil->GetBetriebsbesuch(AAction), ALoadAs);
    TKWVisitRepair::NormalizeDataFields(*FDataStore);
    OpenVorherigerBesuch();
    OpenVerlauf();
}

QString TKWDataManagement::BerichtPath() const
{
    return VisitFolder().filePath(KWBerichtFileName(FActiveShort));
}

void TKWDataManagement::OpenVorherigerBesuch()
{
    if (FActiveTimestampVorherigerBesuch.isEmpty())
        return;
    try {
        if (const auto Document =
                FDBUtil->FindBetriebsbesuch(FActiveUUID, FActiveTimestampVorherigerBesuch))
            LoadVorherigerBesuch(*FDataStore, *Document, FActiveTimestampVorherigerBesuch);
    } catch (const std::exception& E) {
        KWLog(QStringLiteral("TKWDataManagement.OpenVorherigerBesuch - Exception"));
        KWLog(QStringLiteral("  Message: ") + QString::fromUtf8(E.what()));
    }
}

void TKWDataManagement::LoadVorherigerBesuch(TKWDataStore& AStore, const QString& ADocument,
                                             const QString& ATimestamp)
{
    AStore.DataStoreAuswertung().SetVorherigerBesuch(TKWVerlauf::ReadBesuch(ADocument, ATimestamp));
}

void TKWDataManagement::OpenVerlauf()
{
    try {
        FDataStore->DataStoreAuswertung().SetVerlauf(
            TKWVerlauf::Load(*FDBUtil, FActiveUUID, FActiveTimestamp));
    } catch (const std::exception& E) {
        KWLog(QStringLiteral("TKWDataManagement.OpenVerlauf - Exception"));
        KWLog(QStringLiteral("  Message: ") + QString::fromUtf8(E.what()));
    }
}

void TKWDataManagement::SaveBetriebsbesuch()
{
    if (FDataState == dsKeineDaten)
        return;
    TKWMemTable& Farm = FDataStore->GetDataErfassung(Betriebsdaten);
    const QString Name = Farm.FieldByName(QStringLiteral("Betriebsinhaber")).AsString();
    const QDate Datum = Farm.FieldByName(QStringLiteral("DatumErfassung")).AsDate();
    const QString Stall = Farm.FieldByName(QStringLiteral("Stallname")).AsString();
    const QByteArray Text = QByteArray::fromStdString(FDataStore->GetDataAsJsonText());

    const QDir Folder = VisitFolder();
    QDir().mkpath(Folder.path());
    KWSaveTextFile(Folder.filePath(QStringLiteral("BeratungVoll.json")), Text);

    if (IsExampleVisit())
        return; // example visits are never written back
    SaveRows(Name, Datum, Stall, Text);
    FActiveBetrieb = Name;
    FDataState = dsBeratungBearbeiten;
}

bool TKWDataManagement::IsExampleVisit() const
{
    const QString Stall = FDataStore->GetDataErfassung(Betriebsdaten)
                              .FieldByName(QStringLiteral("Stallname"))
                              .AsString();
    return FDataState != dsKeineDaten && FDBUtil->WasDemoOnLoad() && TKWDBUtil::IsDemoStall(Stall);
}

void TKWDataManagement::SaveRows(const QString& AName, const QDate& ADatum, const QString& AStall,
                                 const QByteArray& AText)
{
    const char* Step = FDataState == dsBetriebNeu    ? "2a"
                       : FDataState == dsBeratungNeu ? "2b"
                                                     : "2c";
    FDBUtil->RunInTransaction([&] {
        if (FDataState == dsBetriebNeu)
            FDBUtil->SaveBetriebNeu(FActiveUUID, AName);
        else
            FDBUtil->SaveBetrieb(FActiveUUID, AName);
        if (FDataState == dsBeratungBearbeiten)
            FDBUtil->SaveBetriebsbesuch(FActiveUUID, FActiveTimestamp, ADatum, AStall, QString(),
                                        AText);
        else
            FDBUtil->SaveBetriebsbesuchNeu(FActiveUUID, FActiveTimestamp, ADatum, AStall, QString(),
                                           AText, FActiveTimestampVorherigerBesuch);
    });
    KWLog(QStringLiteral("  TKWDataManagement.SaveBetriebsbesuch %1 Len=%2")
              .arg(QLatin1String(Step))
              .arg(KWUtf16Length(AText)));
}

QString TKWDataManagement::DeleteBetriebsbesuch(TKWAction AAction)
{
    Activate(AAction);
    if (TKWDBUtil::IsDemoStall(FActiveStall))
        return {};
    QString Result;
    try {
        FDBUtil->DeleteBetriebsbesuch(FActiveUUID, FActiveTimestamp);
    } catch (const EKWException& E) {
        Result += E.Message();
    }
    try {
        QDir Folder = VisitFolder();
        if (Folder.exists() && !Folder.removeRecursively())
            Result += QStringLiteral("The visit folder could not be deleted: ") + Folder.path();
    } catch (const EKWException& E) {
        Result += E.Message();
    }
    LogOutcome(QStringLiteral("DeleteBetriebsbesuch"), FActiveComposed, Result);
    return Result;
}

void TKWDataManagement::LogOutcome(const QString& AOperation, const QString& AComposed,
                                   const QString& AResult)
{
    KWLog(QStringLiteral("TKWDataManagement.") + AOperation + QStringLiteral(" - Info/Error"));
    KWLog(QStringLiteral("  Name:    ") + AComposed);
    KWLog(QStringLiteral("  Message: ") + AResult);
}

void TKWDataManagement::ClearData()
{
    FDataStore->ClearData();
    FDataState = dsKeineDaten;
}

void TKWDataManagement::SetDataStateFromAction(TKWAction AAction)
{
    switch (AAction) {
    case aBetriebNeu:
        FDataState = dsBetriebNeu;
        break;
    case aBeratungNeu:
    case aFolgeberatung:
        FDataState = dsBeratungNeu;
        break;
    case aBeratungBearbeiten:
        FDataState = dsBeratungBearbeiten;
        break;
    default:
        FDataState = dsKeineDaten;
    }
}
