#include "core/navigation/KWNavigationController.h"

#include "core/base/KWException.h"
#include "core/base/KWJsonReader.h"
#include "core/base/KWUtils.h"
#include "core/data/KWMemTable.h"
#include "core/navigation/KWGuiUtil.h"
#include "core/navigation/KWPage.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A page that records what it was asked and does what the test tells it.
class TRecordingPage final : public IKWPage
{
public:
    void Init() override {}
    void Enter() override { Calls << "Enter"; }
    bool Leave() override
    {
        Calls << "Leave";
        return MayLeave;
    }
    void CommitPendingEntries() override
    {
        Calls << "Commit";
        if (OnCommit)
            OnCommit();
    }

    bool MayLeave = true;
    std::function<void()> OnCommit;
    QStringList Calls;
};

// The controller over a visit management of its own, with a new farm's visit open and two
// pages: the farm selection and the first recording page.
class KWNavigationControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FVisits.LoadBetriebsbesuch(aBetriebNeu);
        FController.AddPage(KWPageBetriebsauswahl, FBrowser);
        FController.AddPage(KWPageErfassungBesuchsdaten, FFirst);
        FController.Enter(KWPageErfassungBesuchsdaten);
        FFirst.Calls.clear();
    }

    void SetBarn(const QString& AName)
    {
        TKWMemTable& Farm = FVisits.DataStore().GetDataErfassung(QStringLiteral("Betriebsdaten"));
        Farm.Edit();
        Farm.FieldByName(QStringLiteral("Stallname")).SetAsString(AName);
        Farm.Post();
    }
    // The barn's name in the visit file of the open visit; empty while none is written.
    QString SavedBarn() const
    {
        QFile File(QDir(FVisits.ActiveVisitFolder()).filePath("BeratungVoll.json"));
        if (!File.open(QIODevice::ReadOnly))
            return {};
        const TKWJson Visit = KWParseJson(QString::fromUtf8(File.readAll()));
        return QString::fromStdString(
            Visit.at("Erfassung").at("Betriebsdaten").at("Stallname").get<std::string>());
    }
    // A file where the open visit's folder belongs makes every save fail.
    void BlockVisitFolder() const
    {
        const QString Folder = FVisits.ActiveVisitFolder();
        QDir(Folder).removeRecursively();
        QFile Blocker(Folder);
        ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    }

    TScopedDataFolder FDataFolder;
    QTemporaryDir FFolder;
    TKWDataManagement FVisits{FFolder.filePath("kvd.s3db")};
    TKWNavigationController FController{FVisits};
    TRecordingPage FBrowser;
    TRecordingPage FFirst;
};

TEST_F(KWNavigationControllerTest, APageThatMayNotBeLeftStaysAndNothingIsSaved)
{
    SetBarn("Nord");
    FFirst.MayLeave = false;

    EXPECT_FALSE(FController.LeaveAndSave());
    EXPECT_EQ(FController.PageId(), KWPageErfassungBesuchsdaten);
    EXPECT_EQ(SavedBarn(), "");

    FFirst.MayLeave = true;
    EXPECT_TRUE(FController.LeaveAndSave());
    EXPECT_EQ(SavedBarn(), "Nord");
}

TEST_F(KWNavigationControllerTest, EnteringTheFarmSelectionFromAnotherPageEmptiesTheVisit)
{
    FController.Enter(KWPageErfassungBesuchsdaten);
    EXPECT_EQ(FVisits.DataState(), dsBetriebNeu) << "entering the shown page again keeps it";
    EXPECT_EQ(FFirst.Calls, QStringList{"Enter"});

    FController.Enter(KWPageBetriebsauswahl);
    EXPECT_EQ(FController.PageId(), KWPageBetriebsauswahl);
    EXPECT_EQ(FVisits.DataState(), dsKeineDaten);
    EXPECT_EQ(FBrowser.Calls, QStringList{"Enter"});

    EXPECT_THROW(FController.Enter(QStringLiteral("ErfassungUnbekannt")), EKWException);
    EXPECT_EQ(FController.PageId(), KWPageBetriebsauswahl);
}

// Closing the window: what the editors hold goes into the save, an entry its field refuses is
// told after the others are saved, and the page takes up its records again in every case.
TEST_F(KWNavigationControllerTest, SavingTheStateCommitsSavesAndEntersThePageAgain)
{
    FFirst.OnCommit = [this] { SetBarn("Nord"); };
    FController.SaveState();
    EXPECT_EQ(FFirst.Calls, (QStringList{"Commit", "Enter"}));
    EXPECT_EQ(SavedBarn(), "Nord");

    FFirst.Calls.clear();
    FFirst.OnCommit = [this] {
        SetBarn("Nord");
        throw EKWEntryRefused(QStringLiteral("refused"));
    };
    QDir(FVisits.ActiveVisitFolder()).removeRecursively();
    EXPECT_THROW(FController.SaveState(), EKWEntryRefused);
    EXPECT_EQ(SavedBarn(), "Nord") << "the rest is saved before the refusal is told";
    EXPECT_EQ(FFirst.Calls, (QStringList{"Commit", "Enter"}));

    FFirst.Calls.clear();
    FFirst.OnCommit = {};
    ASSERT_NO_FATAL_FAILURE(BlockVisitFolder());
    EXPECT_THROW(FController.SaveState(), EKWException);
    EXPECT_EQ(FFirst.Calls, (QStringList{"Commit", "Enter"}));
}

} // namespace
