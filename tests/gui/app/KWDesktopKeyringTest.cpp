// The key of the data store with the desktop's keyring, where a secret service runs, and in the
// local database where none does; the test needs none and leaves nothing in a real keyring.
#include "gui/app/KWDesktopKeyring.h"

#include "core/data/KWDBUtil.h"
#include "core/visit/KWUploadZugang.h"

#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

class KWDesktopKeyringTest : public ::testing::Test
{
protected:
    void SetUp() override { Reopen(); }
    void TearDown() override { FZugang->Entfernen(); }

    // The access as the next run of the program finds it, with the same keyring.
    void Reopen()
    {
        FZugang.reset();
        FDB = std::make_unique<TKWDBUtil>(FFolder.filePath("kvd.s3db"));
        FZugang =
            std::make_unique<TKWUploadZugang>(*FDB, std::make_unique<TKWDesktopKeyring>(FService));
    }

    const QString FService =
        QStringLiteral("qomvi-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTemporaryDir FFolder;
    std::unique_ptr<TKWDBUtil> FDB;
    std::unique_ptr<TKWUploadZugang> FZugang;
};

TEST_F(KWDesktopKeyringTest, TheKeyGoesToTheKeyringWhereOneRunsAndOtherwiseToTheDatabase)
{
    const QString Key = QStringLiteral("anna.Xk2fQm");
    ASSERT_EQ(FZugang->Speichern(TKWUploadZugang::DefaultAdresse(), Key), "");
    const TKWSchluesselOrt Ort = FZugang->SchluesselOrt();
    ASSERT_NE(Ort, soKeiner);
    // In the keyring the database keeps no copy; without one the database keeps it.
    EXPECT_EQ(FDB->GetEinstellung("UploadZugangsschluessel"),
              Ort == soDatenbank ? std::optional(Key) : std::nullopt);

    Reopen();
    EXPECT_EQ(FZugang->Schluessel(), Key);
    EXPECT_EQ(FZugang->SchluesselOrt(), Ort);

    ASSERT_EQ(FZugang->Entfernen(), "");
    Reopen();
    EXPECT_EQ(FZugang->Schluessel(), "");
    EXPECT_EQ(TKWDesktopKeyring(FService).Read("UploadZugangsschluessel"), std::nullopt);
    RecordProperty("KeyKeptIn", Ort == soSchluesselbund ? "keyring" : "database");
}

} // namespace
