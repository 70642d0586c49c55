#include "core/visit/KWVisitImport.h"

#include "core/base/KWException.h"
#include "core/base/KWJsonReader.h"
#include "core/base/KWUtils.h"
#include "core/data/KWDataStoreErfassung.h"
#include "core/data/KWDBUtil.h"
#include "core/data/KWMemTable.h"
#include "core/visit/KWVisitFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// A batch of imported folders is made durable once it has taken this long: each commit waits
// for the disk, and a crash costs at most the folders of the open batch.
constexpr qint64 ImportBatchMs = 1000;

// No visit document comes near this; anything larger is not a visit and is not read.
constexpr qint64 MaxVisitFileSize = 64 * 1024 * 1024;

const QString Betriebsdaten = QStringLiteral("Betriebsdaten");

QString ReadVisitFile(const QString& APath)
{
    const qint64 Size = QFileInfo(APath).size();
    if (Size > MaxVisitFileSize)
        throw EKWException(QStringLiteral("The file is too large for a visit: %1 bytes").arg(Size));
    QString Text = KWReadTextFile(APath);
    // Some transfers lose the first characters; every visit document starts like this.
    if (!Text.startsWith(QLatin1String("{\"E")))
        Text.prepend(QLatin1String("{\"E"));
    return Text;
}

// A visit document is an object whose recordings are an object.
TKWJson ParseVisitDocument(const QString& AText)
{
    TKWJson Document = KWParseJson(AText);
    const auto Erfassung = Document.is_object() ? Document.find("Erfassung") : Document.end();
    if (!Document.is_object() || Erfassung == Document.end() || !Erfassung->is_object())
        throw EKWException(QStringLiteral("The file is not a visit document."));
    return Document;
}

void LogImportError(const QString& APath, const QString& AMessage)
{
    KWLog(QStringLiteral("            Processing error in: >") + APath + u'<');
    KWLog(AMessage);
    KWLog(QString());
}

} // namespace

TKWVisitImport::TKWVisitImport(TKWDBUtil& ADBUtil) : FDBUtil(ADBUtil) {}

void TKWVisitImport::ImportBetriebsbesuche()
{
    const QString DataPath = KWGetDataPath();
    QStringList Folders;
    // Hidden folders are listed too, so that every folder that is not imported says why.
    QDirIterator It(DataPath, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (It.hasNext())
        Folders << It.next();
    // The log keeps the heading it has always had.
    KWLog(QStringLiteral("TKWDataManagement.ImportBetriebsbesuche - Info/Error"));
    KWLog(QStringLiteral("  Found in AppDataPath: %1").arg(Folders.size()));
    QElapsedTimer Watch;
    Watch.start();
    TKWDataStoreErfassung Visit; // one temporary store serves every folder
    for (qsizetype From = 0; From < Folders.size();)
        From = ImportBatch(Folders, From, Visit);
    KWLog(QString(82, u'-'));
    KWLog(QStringLiteral("  Running [ms]: %1").arg(Watch.elapsed()));
}

// One durable transaction per batch of folders, and a savepoint per folder inside it: a folder
// that fails leaves nothing behind, and a crash loses at most the folders of the open batch,
// which are not in the database then and are imported at the next start. Returns the index of
// the first folder after the batch.
qsizetype TKWVisitImport::ImportBatch(const QStringList& AFolders, qsizetype AFrom,
                                      TKWDataStoreErfassung& AVisit)
{
    QElapsedTimer Batch;
    Batch.start();
    qsizetype Next = AFrom;
    QStringList Processed;
    try {
        FDBUtil.RunInTransaction([&] {
            while (Next < AFolders.size() && Batch.elapsed() < ImportBatchMs) {
                const QString& Path = AFolders[Next++];
                // A folder in its steady state says nothing: two lines for every known visit on
                // every start would fill the log.
                if (IsImported(Path))
                    continue;
                Processed << Path;
                KWLog(QStringLiteral("----------- Processing: >") + Path +
                      QStringLiteral("< --------------------------------------"));
                try {
                    ImportFolder(Path, AVisit);
                } catch (const std::exception& E) {
                    LogImportError(Path, QString::fromUtf8(E.what()));
                }
            }
        });
    } catch (const std::exception& E) {
        for (const QString& Path : Processed)
            LogImportError(Path, QStringLiteral("The import could not be stored: ") +
                                     QString::fromUtf8(E.what()));
    }
    return Next;
}

bool TKWVisitImport::IsImported(const QString& APath) const
{
    const QFileInfo Info(APath);
    if (Info.isSymLink())
        return false; // the import tells why
    QString UUID;
    QString Timestamp;
    try {
        KWSplitComposedName(Info.fileName(), UUID, Timestamp);
    } catch (const EKWException&) {
        return false;
    }
    return FDBUtil.GetBetriebsbesuchCount(UUID, Timestamp) >= 1;
}

void TKWVisitImport::ImportFolder(const QString& APath, TKWDataStoreErfassung& AVisit)
{
    const QFileInfo Info(APath);
    // A link could lead anywhere; only real folders inside the data folder are visits.
    if (Info.isSymLink())
        throw EKWException(QStringLiteral("A link is not a visit folder."));
    const QString Name = Info.fileName();
    QString UUID;
    QString Timestamp;
    KWSplitComposedName(Name, UUID, Timestamp);
    KWLog(QStringLiteral("              Importing: >") + Name + u'<');
    const QDir Folder(APath);
    QString File = Folder.filePath(QStringLiteral("BeratungVoll.json"));
    if (!QFileInfo::exists(File))
        File = Folder.filePath(QStringLiteral("BeratungAnonym.json"));
    if (!QFileInfo::exists(File)) {
        KWLog(QStringLiteral("                No visit found with pattern: >Beratung*.json<"));
        return;
    }
    if (QFileInfo(File).isSymLink())
        throw EKWException(QStringLiteral("A link is not a visit file."));
    if (!QFileInfo(File).isFile())
        throw EKWException(QStringLiteral("The visit file is not a regular file."));
    const QString Text = ReadVisitFile(File);
    // Only the farm data are needed here; the rest of the document is stored as it is.
    const TKWJson Document = ParseVisitDocument(Text);
    const TKWJson& Erfassung = Document.at("Erfassung");
    AVisit.ClearData();
    if (const auto Farm = Erfassung.find("Betriebsdaten"); Farm != Erfassung.end())
        AVisit.LoadArea(Betriebsdaten, *Farm);
    const TKWMemTable& Farm = AVisit.GetData(Betriebsdaten);
    const QString Owner = Farm.FieldByName(QStringLiteral("Betriebsinhaber")).AsString();
    FDBUtil.RunInTransaction([&] {
        if (FDBUtil.GetBetriebsbesuchCount(UUID, QString()) == 0) {
            if (FDBUtil.GetBetriebCount(UUID) > 0)
                FDBUtil.SaveBetrieb(UUID, Owner);
            else
                FDBUtil.SaveBetriebNeu(UUID, Owner);
        }
        FDBUtil.SaveBetriebsbesuchNeu(
            UUID, Timestamp, Farm.FieldByName(QStringLiteral("DatumErfassung")).AsDate(),
            Farm.FieldByName(QStringLiteral("Stallname")).AsString(),
            Farm.FieldByName(QStringLiteral("BeschreibungErfassungsgruppe")).AsString(),
            Text.toUtf8(), QString());
    });
    KWLog(QStringLiteral("                Import OK"));
}
