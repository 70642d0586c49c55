#include "KWDataStoreStorage.h"

#include "core/base/KWException.h"
#include "DataStoreEngines.h"
#include "KWDataStoreConnection.h"
#include "KWDataStoreSchema.h"
#include "KWUploadValidation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimeZone>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

QString VisitId(int ANumber)
{
    return QStringLiteral("3F2504E0-4F89-41D3-9A0C-%1.2021-12-14-10-30-00")
        .arg(ANumber, 12, 10, QLatin1Char('0'));
}

TKWUpload Upload(const QString& AVisitId, const QString& AContent)
{
    return {AVisitId, QStringLiteral("BeratungAnonym.0A1B2C3D.json"), AContent};
}

const QDateTime cReceived(QDate(2024, 5, 1), QTime(10, 0, 0), Qt::UTC);

TKWUploader Token(const char* AId, int AUploadsPerDay = 500,
                  qint64 ABytesPerDay = 500 * 1024 * 1024)
{
    return {QString::fromLatin1(AId), {AUploadsPerDay, ABytesPerDay}};
}

// A second connection to the test's database, as another program would have.
QList<TKWSqlRow> Query(const QString& ADatabase, const QString& ASql)
{
    TKWDataStoreConnection Connection(KWParseDatabaseAddress(ADatabase));
    if (ASql.startsWith(QLatin1String("SELECT")))
        return Connection.Select(ASql);
    Connection.Execute(ASql);
    return {};
}

using KWDataStoreStorageTest = TEngineTest;

INSTANTIATE_TEST_SUITE_P(Engines, KWDataStoreStorageTest, ::testing::ValuesIn(cBothEngines),
                         EngineTestName);

TEST_P(KWDataStoreStorageTest, KeepsTheContentExactlyWithItsUtcReceiptTime)
{
    const QString Contents[] = {
        QStringLiteral("{\"Erfassung\":{\"Stall\":\"Süd\"}}"),
        QStringLiteral("{\"a\":\"Straße Größe € 🐄\"}"),
        QStringLiteral("{\"a\":\"\\u0000 \\\" \\\\ \\n\"}"),
        QStringLiteral("{\r\n\t\"a\": \"x'); DROP TABLE upload; --\"\r\n}"),
        QStringLiteral("{\"a\":\"%1\"}").arg(QString(1024 * 1024, QLatin1Char('x'))),
    };
    TKWDataStoreStorage Storage(Database());
    // Given in another zone, so that a missing conversion to UTC shows.
    const QDateTime Received = cReceived.toTimeZone(QTimeZone(QByteArray("Europe/Berlin")));
    for (int I = 0; I < int(std::size(Contents)); ++I)
        EXPECT_EQ(Storage.Store(Upload(VisitId(I), Contents[I]), Received), TKWStoreResult::Stored);

    for (int I = 0; I < int(std::size(Contents)); ++I) {
        const std::optional<TKWStoredUpload> Stored = Storage.Find(VisitId(I));
        ASSERT_TRUE(Stored) << I;
        EXPECT_EQ(Stored->VisitId, VisitId(I));
        EXPECT_EQ(Stored->DataName, QStringLiteral("BeratungAnonym.0A1B2C3D.json"));
        EXPECT_TRUE(Stored->DataContent == Contents[I]) << I;
        EXPECT_EQ(Stored->Received, QStringLiteral("2024-05-01T10:00:00Z"));
        EXPECT_TRUE(Stored->Token.isEmpty());
    }
    EXPECT_FALSE(Storage.Find(VisitId(99)));
    EXPECT_EQ(Storage.Count(), int(std::size(Contents)));
}

TEST_P(KWDataStoreStorageTest, RepeatedUploadReplacesTheEarlierOne)
{
    TKWDataStoreStorage Storage(Database());
    Storage.Store(Upload(VisitId(1), QStringLiteral("{\"Erfassung\":{}}")), cReceived);
    Storage.Store(Upload(VisitId(2), QStringLiteral("{\"Erfassung\":{}}")), cReceived);
    TKWUpload Second = Upload(VisitId(1), QStringLiteral("{\"Erfassung\":{\"neu\":1}}"));
    Second.DataName = QStringLiteral("BeratungAnonym.FFFFFFFF.json");

    EXPECT_EQ(Storage.Store(Second, cReceived.addSecs(60)), TKWStoreResult::Stored);

    EXPECT_EQ(Storage.Count(), 2);
    const std::optional<TKWStoredUpload> Stored = Storage.Find(VisitId(1));
    ASSERT_TRUE(Stored);
    EXPECT_EQ(Stored->DataName, Second.DataName);
    EXPECT_EQ(Stored->DataContent, Second.DataContent);
    EXPECT_EQ(Stored->Received, QStringLiteral("2024-05-01T10:01:00Z"));
}

TEST_P(KWDataStoreStorageTest, AVisitBelongsToTheTokenThatFirstStoredIt)
{
    TKWDataStoreStorage Storage(Database());
    const struct
    {
        const char* Visit;
        TKWUploader Uploader;
        TKWStoreResult Result;
        // The owner and content afterwards.
        const char* Owner;
        const char* Content;
    } Steps[] = {
        {"first store takes the visit", Token("anna"), TKWStoreResult::Stored, "anna", "1"},
        {"its owner replaces it", Token("anna"), TKWStoreResult::Stored, "anna", "2"},
        {"another token may not", Token("bernd"), TKWStoreResult::OwnedByAnother, "anna", "2"},
        {"nor a sender without token", {}, TKWStoreResult::OwnedByAnother, "anna", "2"},
    };
    int Content = 0;
    for (const auto& Step : Steps) {
        const TKWStoreResult Result =
            Storage.Store(Upload(VisitId(1), QString::number(++Content)), cReceived, Step.Uploader);
        EXPECT_EQ(Result, Step.Result) << Step.Visit;
        const std::optional<TKWStoredUpload> Stored = Storage.Find(VisitId(1));
        ASSERT_TRUE(Stored);
        EXPECT_EQ(Stored->Token, QString::fromLatin1(Step.Owner)) << Step.Visit;
        EXPECT_EQ(Stored->DataContent, QString::fromLatin1(Step.Content)) << Step.Visit;
    }

    // A visit stored without a token belongs to nobody until a token stores it.
    EXPECT_EQ(Storage.Store(Upload(VisitId(2), "a"), cReceived), TKWStoreResult::Stored);
    EXPECT_EQ(Storage.Store(Upload(VisitId(2), "b"), cReceived), TKWStoreResult::Stored);
    EXPECT_EQ(Storage.Store(Upload(VisitId(2), "c"), cReceived, Token("bernd")),
              TKWStoreResult::Stored);
    EXPECT_EQ(Storage.Store(Upload(VisitId(2), "d"), cReceived, Token("anna")),
              TKWStoreResult::OwnedByAnother);
    EXPECT_EQ(Storage.Find(VisitId(2))->Token, QStringLiteral("bernd"));
    EXPECT_EQ(Storage.Find(VisitId(2))->DataContent, QStringLiteral("c"));
}

struct TQuotaCase
{
    const char* Name;
    TKWQuota Quota;
    // The contents stored one after the other on one day, and which of them are taken.
    QStringList Contents;
    std::vector<bool> Taken;
};

// The bytes count in UTF-8: "ä" is two, "🐄" four.
const QString cTwelveBytes = QStringLiteral("äbcdefg🐄");

TEST_P(KWDataStoreStorageTest, QuotaLimitsUploadsAndBytesPerTokenAndUtcDay)
{
    ASSERT_EQ(cTwelveBytes.toUtf8().size(), 12);
    const TQuotaCase Cases[] = {
        {"uploads", {2, 1000}, {"a", "b", "c"}, {true, true, false}},
        {"bytes up to the limit", {10, 24}, {cTwelveBytes, cTwelveBytes, "x"}, {true, true, false}},
        {"one byte over", {10, 23}, {cTwelveBytes, cTwelveBytes, "x"}, {true, false, true}},
        {"an upload larger than the day's bytes", {10, 11}, {cTwelveBytes, "x"}, {false, true}},
    };
    TKWDataStoreStorage Storage(Database());
    int Visit = 0;
    for (const TQuotaCase& Case : Cases) {
        const TKWUploader Uploader{QString::fromLatin1(Case.Name), Case.Quota};
        for (int I = 0; I < Case.Contents.size(); ++I) {
            const QString Id = VisitId(++Visit);
            const TKWStoreResult Result =
                Storage.Store(Upload(Id, Case.Contents[I]), cReceived, Uploader);
            EXPECT_EQ(Result, Case.Taken[std::size_t(I)] ? TKWStoreResult::Stored
                                                         : TKWStoreResult::OverQuota)
                << Case.Name << " " << I;
            EXPECT_EQ(Storage.Find(Id).has_value(), Case.Taken[std::size_t(I)]) << Case.Name;
        }
    }
}

TEST_P(KWDataStoreStorageTest, RefusedUploadsCountNothingAndTheNextDayStartsAfresh)
{
    TKWDataStoreStorage Storage(Database());
    const TKWUploader Bernd = Token("bernd", 1);
    Storage.Store(Upload(VisitId(1), "anna's"), cReceived, Token("anna"));

    EXPECT_EQ(Storage.Store(Upload(VisitId(1), "x"), cReceived, Bernd),
              TKWStoreResult::OwnedByAnother);
    EXPECT_EQ(Storage.Store(Upload(VisitId(2), "x"), cReceived, Bernd), TKWStoreResult::Stored);
    EXPECT_EQ(Storage.Store(Upload(VisitId(2), "y"), cReceived.addSecs(13 * 3600), Bernd),
              TKWStoreResult::OverQuota);
    EXPECT_EQ(Storage.Find(VisitId(2))->DataContent, QStringLiteral("x"));
    EXPECT_EQ(Storage.Store(Upload(VisitId(2), "z"), cReceived.addSecs(14 * 3600), Bernd),
              TKWStoreResult::Stored);
}

TEST_P(KWDataStoreStorageTest, UploadsSurviveReopening)
{
    TKWDataStoreStorage(Database()).Store(Upload(VisitId(1), QStringLiteral("{}")), cReceived);

    TKWDataStoreStorage Reopened(Database());

    EXPECT_EQ(Reopened.Count(), 1);
    EXPECT_TRUE(Reopened.Find(VisitId(1)));
    EXPECT_EQ(Query(Database(), "SELECT version FROM schema_version ORDER BY version").size(),
              cDataStoreSchemaVersion);
}

// The server stores from its worker threads, each on its own connection; on PostgreSQL they
// really race for a new visit, and exactly one of them may own it.
TEST_P(KWDataStoreStorageTest, StoresFromSeveralThreadsAtOnce)
{
    TKWDataStoreStorage Storage(Database());
    constexpr int cThreads = 4;
    constexpr int cVisits = 25;
    std::atomic<int> Failures = 0;
    std::atomic<int> Stored = 0;
    std::vector<std::thread> Threads;
    for (int T = 0; T < cThreads; ++T)
        Threads.emplace_back([&, T] {
            const TKWUploader Uploader{QStringLiteral("token%1").arg(T), {}};
            for (int I = 0; I < cVisits; ++I) {
                try {
                    Stored += Storage.Store(Upload(VisitId(I), QStringLiteral("{}")), cReceived,
                                            Uploader) == TKWStoreResult::Stored;
                    Storage.Store(Upload(VisitId(1000 + T * cVisits + I), QStringLiteral("{}")),
                                  cReceived);
                } catch (const EKWException&) {
                    ++Failures;
                }
            }
        });
    for (std::thread& Thread : Threads)
        Thread.join();

    EXPECT_EQ(Failures, 0);
    EXPECT_EQ(Stored, cVisits);
    EXPECT_EQ(Storage.Count(), cVisits + cThreads * cVisits);
}

TEST_P(KWDataStoreStorageTest, AFailingMigrationLeavesNothingBehind)
{
    // A table of that name already there makes the second migration fail half way.
    Query(Database(), "CREATE TABLE upload (visitid TEXT PRIMARY KEY NOT NULL, dataname TEXT "
                      "NOT NULL, datacontent TEXT NOT NULL, received TEXT NOT NULL)");
    Query(Database(), "CREATE TABLE upload_day (other TEXT)");

    EXPECT_THROW(TKWDataStoreStorage{Database()}, EKWException);

    EXPECT_EQ(Query(Database(), "SELECT * FROM upload").size(), 0);
    EXPECT_THROW(Query(Database(), "SELECT token FROM upload"), EKWException);
    EXPECT_THROW(Query(Database(), "SELECT id FROM token"), EKWException);
    EXPECT_THROW(Query(Database(), "SELECT version FROM schema_version"), EKWException);
}

TEST_P(KWDataStoreStorageTest, ADatabaseOfANewerProgramIsRefused)
{
    TKWDataStoreStorage{Database()};
    Query(Database(), "INSERT INTO schema_version (version, applied) VALUES (99, 'later')");

    try {
        TKWDataStoreStorage{Database()};
        ADD_FAILURE() << "opened";
    } catch (const EKWException& Error) {
        EXPECT_TRUE(Error.Message().contains(QStringLiteral("schema version 99"))) << Error.what();
    }
}

// The data store before tokens kept its uploads in a SQLite file with the one table upload.
TEST(KWDataStoreStorageMigration, AnOldSqliteFileKeepsItsUploads)
{
    QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("old.s3db"));
    {
        QSqlDatabase Old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "old");
        Old.setDatabaseName(File);
        ASSERT_TRUE(Old.open());
        QSqlQuery Statement(Old);
        ASSERT_TRUE(Statement.exec("CREATE TABLE IF NOT EXISTS upload (visitid TEXT PRIMARY KEY "
                                   "NOT NULL, dataname TEXT NOT NULL, datacontent TEXT NOT NULL, "
                                   "received TEXT NOT NULL)"));
        for (int I = 1; I <= 3; ++I)
            ASSERT_TRUE(
                Statement.exec(QStringLiteral("INSERT INTO upload VALUES ('%1', "
                                              "'BeratungAnonym.0A1B2C3D.json', '{\"n\":%2}',"
                                              " '2023-01-0%2T08:00:00Z')")
                                   .arg(VisitId(I))
                                   .arg(I)));
    }
    QSqlDatabase::removeDatabase("old");

    TKWDataStoreStorage Storage(File);

    EXPECT_EQ(Storage.Count(), 3);
    const std::optional<TKWStoredUpload> Stored = Storage.Find(VisitId(2));
    ASSERT_TRUE(Stored);
    EXPECT_EQ(Stored->DataContent, QStringLiteral("{\"n\":2}"));
    EXPECT_EQ(Stored->Received, QStringLiteral("2023-01-02T08:00:00Z"));
    EXPECT_EQ(Query(File, "SELECT version FROM schema_version").size(), cDataStoreSchemaVersion);
    // Stored before tokens, the visits are taken over by the first token that stores them.
    EXPECT_EQ(Storage.Store(Upload(VisitId(2), "{}"), cReceived, Token("anna")),
              TKWStoreResult::Stored);
    EXPECT_EQ(Storage.Store(Upload(VisitId(2), "{}"), cReceived, Token("bernd")),
              TKWStoreResult::OwnedByAnother);
}

// Another program that writes the file (a backup, an inspection) holds its write lock for a
// moment: a store waits for it, but not for ever.
TEST(KWDataStoreStorageSqlite, AStoreWaitsForAnotherProgramsWriterAFewSecondsAtMost)
{
    using namespace std::chrono_literals;
    using TClock = std::chrono::steady_clock;
    QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("datastore.s3db"));
    TKWDataStoreStorage Storage(File);
    sqlite3* Other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(File).constData(), &Other), SQLITE_OK);
    const auto Run = [Other](const char* ASql) {
        return sqlite3_exec(Other, ASql, nullptr, nullptr, nullptr);
    };
    constexpr auto cHeld = 300ms;

    ASSERT_EQ(Run("BEGIN IMMEDIATE"), SQLITE_OK);
    auto Start = TClock::now();
    std::thread Writer([&] {
        std::this_thread::sleep_for(cHeld);
        Run("COMMIT");
    });
    std::optional<TKWStoreResult> Result;
    EXPECT_NO_THROW(Result = Storage.Store(Upload(VisitId(1), "{}"), cReceived));
    EXPECT_GE(TClock::now() - Start, cHeld);
    Writer.join();
    EXPECT_EQ(Result, TKWStoreResult::Stored);

    ASSERT_EQ(Run("BEGIN IMMEDIATE"), SQLITE_OK);
    Start = TClock::now();
    EXPECT_THROW(Storage.Store(Upload(VisitId(2), "{}"), cReceived), EKWException);
    const auto Waited = TClock::now() - Start;
    EXPECT_GE(Waited, 4s);
    EXPECT_LT(Waited, 10s);
    Run("ROLLBACK");
    sqlite3_close(Other);
    EXPECT_EQ(Storage.Count(), 1);
}

TEST(KWDataStoreStorageOpen, ADatabaseThatCannotBeOpenedRaises)
{
    QTemporaryDir Folder;
    const QString Addresses[] = {
        Folder.filePath(QStringLiteral("missing/datastore.s3db")),
        // Port 1 of this machine has nothing listening.
        QStringLiteral("postgresql://nobody@127.0.0.1:1/qomvi?connect_timeout=5"),
        QStringLiteral("host=127.0.0.1 port=1 dbname=qomvi connect_timeout=5"),
    };
    for (const QString& Address : Addresses)
        EXPECT_THROW(TKWDataStoreStorage{Address}, EKWException) << Address.toStdString();
}

} // namespace
