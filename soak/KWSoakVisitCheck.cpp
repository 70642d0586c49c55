/*
 * Checks the database file and the data folder after the program was killed, the way the next
 * start of the program would find them, and collects each problem as a line of text.
 * KWInspectSoakDatabase runs the integrity check and reads the visit's rows through a raw
 * connection. It compares the farm name and barn kept in those rows with the document's, then
 * opens the visit through the program's own classes. KWInspectSoakDataFolder walks the data folder
 * and each visit folder, telling apart whole files, half-written ones, allowed temporary leftovers
 * and files the program does not write. Both fill parts of the TKWSoakStored that the visit ledger
 * checks afterwards.
 */
#include "KWSoakVisitCheck.h"

#include "core/base/KWJsonReader.h"
#include "core/base/KWUtils.h"
#include "core/base/KWWholeFile.h"
#include "core/data/KWDBUtil.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWVisitFolders.h"
#include "KWSoakSupport.h"
#include "KWSoakVisitEdits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace {

// The farm row and the visit row of the visit, as one query over both tables.
struct TRows
{
    QString FarmName;
    QString Stall;
    QByteArray Document;
};

// A failed query or a missing row is added to AProblems and gives nullopt; through the left join a
// missing farm row still yields the visit, with an empty farm name.
std::optional<TRows> ReadRows(const QSqlDatabase& ADatabase, const TKWSoakVisitKey& AVisit,
                              QStringList& AProblems)
{
    QSqlQuery Query(ADatabase);
    Query.prepare(QStringLiteral(
        "select betrieb.Name, betriebsbesuch.Stall, betriebsbesuch.Betriebsbesuch_JSON "
        "from betriebsbesuch left join betrieb on betrieb.UUID = betriebsbesuch.UUID "
        "where betriebsbesuch.UUID = :UUID and betriebsbesuch.Timestamp = :Timestamp"));
    Query.bindValue(QStringLiteral(":UUID"), AVisit.UUID);
    Query.bindValue(QStringLiteral(":Timestamp"), AVisit.Timestamp);
    if (!Query.exec()) {
        AProblems << QStringLiteral("the visit cannot be read: ") + Query.lastError().text();
        return std::nullopt;
    }
    if (!Query.next()) {
        AProblems << QStringLiteral("the database no longer holds the visit");
        return std::nullopt;
    }
    return TRows{Query.value(0).toString(), Query.value(1).toString(),
                 Query.value(2).toByteArray()};
}

// What the program does with the file on its next start: open it and load the visit.
QStringList OpenAsTheProgram(const QString& ADatabase, const TKWSoakVisitKey& AVisit)
{
    // The program's own classes open the file; any exception they throw becomes the single problem
    // returned, so a file SQLite accepts but the program cannot load is still reported.
    try {
        TKWDBUtil Database(ADatabase);
        const std::optional<QString> Document =
            Database.FindBetriebsbesuch(AVisit.UUID, AVisit.Timestamp);
        if (!Document)
            return {QStringLiteral("the program does not find the visit")};
        TKWDataStore Visit;
        Visit.LoadFromJsonString(*Document, aBeratungBearbeiten);
        return {};
    } catch (const std::exception& E) {
        return {QStringLiteral("the program cannot open the visit: ") +
                QString::fromUtf8(E.what())};
    }
}

// Only an object with an object "Erfassung" is accepted; text that fails to parse, or parses to
// anything else, gives nullopt, which the callers count as half-written.
std::optional<TKWJson> ParseVisitDocument(QByteArrayView AText)
{
    try {
        TKWJson Document = KWParseJson(std::string_view(AText.data(), size_t(AText.size())));
        const auto Erfassung = Document.find("Erfassung");
        if (Document.is_object() && Erfassung != Document.end() && Erfassung->is_object())
            return Document;
    } catch (const EKWJsonError&) {
    }
    return std::nullopt;
}

// A PNG file ends with its IEND chunk: one cut short does not.
bool IsWholePng(const QString& APath)
{
    QFile File(APath);
    // Fewer than 20 bytes cannot hold both the 8-byte head and the 12-byte tail compared below, so
    // such a file counts as cut short, as does one that cannot be opened.
    if (!File.open(QIODevice::ReadOnly) || File.size() < 20)
        return false;
    const QByteArray Head = File.read(8);
    File.seek(File.size() - 12);
    return Head == QByteArray("\x89PNG\r\n\x1a\n", 8) &&
           File.read(12) == QByteArray("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

QStringList InspectVisitFolder(const QDir& AFolder, const QString& AOwnFolder,
                               TKWSoakStored& AStored)
{
    // Matches only the two document names the program writes: the full document, and an anonymised
    // one whose middle part is eight upper-case hexadecimal digits.
    static const QRegularExpression Document(
        QStringLiteral("^BeratungVoll\\.json$|"
                       "^BeratungAnonym\\.[0-9A-F]{8}\\.json$"));
    QStringList Problems;
    const QString Where = AFolder.dirName() + u'/';
    // Hidden and system entries are listed too, so no stray file escapes the checks.
    for (const QFileInfo& Entry : AFolder.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot)) {
        const QString Name = Entry.fileName();
        if (Entry.isDir()) {
            Problems << QStringLiteral("a folder in a visit folder: ") + Where + Name;
        } else if (Document.match(Name).hasMatch()) {
            QFile File(Entry.filePath());
            const std::optional<TKWJson> Parsed =
                File.open(QIODevice::ReadOnly) ? ParseVisitDocument(File.readAll()) : std::nullopt;
            if (!Parsed) {
                Problems << QStringLiteral("a half-written visit document: ") + Where + Name;
            } else if (AFolder.dirName() == AOwnFolder &&
                       Name == QLatin1String("BeratungVoll.json")) {
                // Only the visit's own folder supplies the file's values; documents of other
                // visits are only checked for being whole.
                AStored.FileExists = true;
                AStored.File = KWSoakEditValues(*Parsed);
            }
        } else if (Name.endsWith(QLatin1String(".png"))) {
            if (!IsWholePng(Entry.filePath()))
                Problems << QStringLiteral("a half-written picture: ") + Where + Name;
        } else if (const QString Target = KWUnfinishedWriteOf(Name);
                   Document.match(Target).hasMatch() || Target.endsWith(QLatin1String(".png"))) {
            // A write killed before it renamed its temporary file over the file leaves it
            // behind; the next write of that file removes it.
            const QFileInfo Written(AFolder.filePath(Target));
            // A temporary file older than its target shows that a later write of that target did
            // not remove it. One at least as new as its target, or whose target is missing, is an
            // allowed leftover.
            if (Written.exists() && Written.lastModified() > Entry.lastModified())
                Problems << QStringLiteral("a temporary file that a later write of %1 left: %2")
                                .arg(Target, Where + Name);
            else
                AStored.Leftovers << Where + Name;
        } else {
            Problems << QStringLiteral("a file the program does not write: ") + Where + Name;
        }
    }
    return Problems;
}

} // namespace

QStringList KWInspectSoakDatabase(const QString& ADatabase, const TKWSoakVisitKey& AVisit,
                                  TKWSoakStored& AStored)
{
    QStringList Problems;
    std::optional<TRows> Rows;
    {
        // The raw connection exists only within this block, so it is gone before OpenAsTheProgram
        // opens the same file.
        const TKWSoakConnection Raw(ADatabase);
        Problems << KWCheckIntegrity(Raw.Database());
        // Without an open database no rows can be read, so only the integrity result is returned.
        if (!Raw.Database().isOpen())
            return Problems;
        Rows = ReadRows(Raw.Database(), AVisit, Problems);
    }
    if (Rows) {
        const std::optional<TKWJson> Document = ParseVisitDocument(Rows->Document);
        if (!Document) {
            Problems << QStringLiteral("the visit's document in the database is no visit document");
        } else {
            AStored.Database = KWSoakEditValues(*Document);
            const QString Owner =
                AStored.Database.value(QStringLiteral("Betriebsdaten.Betriebsinhaber"));
            const QString Stall = AStored.Database.value(QStringLiteral("Betriebsdaten.Stallname"));
            // One transaction writes the farm's name and the visit's row with its document.
            if (Rows->FarmName != Owner)
                Problems << QStringLiteral("the farm row is named %1, the document %2")
                                .arg(Rows->FarmName, Owner);
            if (Rows->Stall != Stall)
                Problems << QStringLiteral("the visit row's barn is %1, the document's %2")
                                .arg(Rows->Stall, Stall);
        }
    }
    // This runs even when the rows could not be read, so the program's own view of the file is
    // always reported.
    Problems << OpenAsTheProgram(ADatabase, AVisit);
    return Problems;
}

QStringList KWInspectSoakDataFolder(const TKWSoakVisitKey& AVisit, TKWSoakStored& AStored)
{
    // Only "log.txt" or "log.<number>.txt" may stand beside the visit folders.
    static const QRegularExpression Log(QStringLiteral("^log(\\.[0-9]+)?\\.txt$"));
    const QDir Data(KWGetDataPath());
    const QString OwnFolder = KWComposedName(AVisit.UUID, AVisit.Timestamp);
    // FileExists and File are reset first, so a visit folder without BeratungVoll.json leaves them
    // empty.
    AStored.FileExists = false;
    AStored.File.clear();
    QStringList Problems;
    for (const QFileInfo& Entry : Data.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot)) {
        if (Entry.isDir())
            Problems << InspectVisitFolder(QDir(Entry.filePath()), OwnFolder, AStored);
        else if (!Log.match(Entry.fileName()).hasMatch())
            Problems << QStringLiteral("a file the program does not write in the data folder: ") +
                            Entry.fileName();
    }
    return Problems;
}
