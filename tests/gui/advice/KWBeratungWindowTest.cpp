#include "AuswahlTestSupport.h"
#include "core/base/KWJson.h"
#include "core/base/KWUtils.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWVisitFolders.h"
#include "gui/app/KWMain.h"
#include "gui/app/KWMainFormHost.h"
#include "gui/app/KWTour.h"
#include "gui/widgets/KWPopup.h"
#include "KWCliEvaluate.h"
#include "KWCliOutput.h"
#include "support/GuiTestSupport.h"
#include "support/KWScriptedDialogService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

namespace {

QStringList Texts(const TKWJson& AArray)
{
    QStringList Result;
    for (const TKWJson& Text : AArray)
        Result << QString::fromStdString(Text.get<std::string>());
    return Result;
}

// The window on a database of its own in AFolder, answering dialogs through ADialogs.
void MakeWindow(TKWMainFormHost& AForm, const QTemporaryDir& AFolder,
                TKWScriptedDialogService& ADialogs)
{
    TKWMainFormSetup Setup;
    Setup.Dialogs = &ADialogs;
    AForm.Make(AFolder.filePath("kvd.s3db"), Setup);
}

// Shows AForm at its design size with the example visit opened for editing.
void OpenExampleVisit(TMainForm& AForm)
{
    AForm.resize(TMainForm::DesignSize);
    AForm.show();
    ASSERT_TRUE(KWSelectDemoVisit(AForm.DataManagement().DBUtil()));
    ASSERT_EQ(AForm.BetriebsauswahlActionSelected(aBeratungBearbeiten), "");
}

// The example visit through the window: the advisor changes the cause areas and gives a new
// measure a priority and a note; the visit document saved on the way to the farm selection
// holds them, and the command-line evaluation reports them.
TEST(KWBeratungWindow, ChosenCausesAndMeasuresAreSavedAndEvaluated)
{
    QTemporaryDir Folder;
    TKWScriptedDialogService Dialogs;
    TKWMainFormHost Window;
    MakeWindow(Window, Folder, Dialogs);
    TMainForm& Form = *Window;
    ASSERT_NO_FATAL_FAILURE(OpenExampleVisit(Form));

    Form.CheckNPerformChangeTab("BeratungUrsachen");
    QListWidget* Areas = AuswahlList(Form.PageWidget("BeratungUrsachen"), "ListViewUrsachen");
    TapItem(Areas, "Hochboxenbelag", apTick);
    TapItem(Areas, "Nackenrohr", apTick);
    QStringList ExpectedAreas;
    for (const QString& Area : ItemData(Areas))
        if (Area == "Boxenmanagement" || Area == "Bugbegrenzung")
            ExpectedAreas << Area;
    ExpectedAreas << "Nackenrohr";

    Form.CheckNPerformChangeTab("BeratungMassnahmen");
    QListWidget* Measures =
        AuswahlList(Form.PageWidget("BeratungMassnahmen"), "ListViewMassnahmen");
    const QString Nackenrohr = QStringLiteral("Nackenrohr höher positionieren");
    TapItem(Measures, Nackenrohr, apTick);
    TapItem(Measures, Nackenrohr, apText);
    ASSERT_TRUE(Form.Popup().IsShowing());
    QTest::keyClicks(Form.Popup().findChild<QLineEdit*>("PriorityEdit"), "1");
    QTest::keyClicks(Form.Popup().findChild<QLineEdit*>("RemarkEdit"), "um 5 cm");
    QTest::mouseClick(Form.Popup().findChild<QPushButton*>("ButtonClose"), Qt::LeftButton);
    const qsizetype Ticked = CheckedData(Measures).size();

    Form.CheckNPerformChangeTab("Betriebsauswahl");
    ASSERT_EQ(Form.PageID(), "Betriebsauswahl");

    const QString Visit = QDir(KWGetDataPath())
                              .filePath(KWComposedName(TKWDataManagement::ExampleUUID,
                                                       TKWDataManagement::ExampleTimestamp));
    std::ostringstream Out;
    std::ostringstream Err;
    ASSERT_EQ(KWCliEvaluate({QDir(Visit).filePath("BeratungVoll.json")}, Out, Err), ceOk)
        << Err.str();
    const TKWJson Result = TKWJson::parse(Out.str()).at(0);
    EXPECT_EQ(Texts(Result.at("ursachen")), ExpectedAreas);
    const QStringList Massnahmen = Texts(Result.at("massnahmen"));
    EXPECT_EQ(Massnahmen.size(), Ticked);
    EXPECT_TRUE(Massnahmen.contains("Nackenrohr höher positionieren|1|um 5 cm"));
    EXPECT_TRUE(Massnahmen.contains(
        "Alternative Bugbegrenzung wählen|1|Bugbrett durch Rundholz oder Kunststoffrohr ersetzen"));
    // Its area is no longer chosen.
    EXPECT_FALSE(Massnahmen.join("\n").contains("Verformbarkeit des Belages"));
}

// A tick on the cause or the measure page was kept by the page alone until it was left:
// closing the window there lost it.
TEST(KWBeratungWindow, ATickSurvivesClosingTheWindowOnItsPage)
{
    struct TCase
    {
        const char* PageId;
        const char* List;
    };
    const TCase Cases[] = {
        {"BeratungUrsachen", "ListViewUrsachen"},
        {"BeratungMassnahmen", "ListViewMassnahmen"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.PageId);
        QTemporaryDir Folder;
        TKWScriptedDialogService Dialogs;
        TKWMainFormHost Window;
        MakeWindow(Window, Folder, Dialogs);
        TMainForm& Form = *Window;
        ASSERT_NO_FATAL_FAILURE(OpenExampleVisit(Form));
        Form.CheckNPerformChangeTab(Case.PageId);
        QListWidget* List = AuswahlList(Form.PageWidget(Case.PageId), Case.List);
        QString Item;
        for (const QString& Data : ItemData(List))
            if (Item.isEmpty() && !CheckedData(List).contains(Data))
                Item = Data;
        ASSERT_FALSE(Item.isEmpty()) << "an item that is not ticked yet";
        TapItem(List, Item, apTick);

        Form.close();

        const TKWDataStore& Visit = Form.DataManagement().DataStore();
        const QStringList Chosen = Case.List == QLatin1String("ListViewUrsachen")
                                       ? Visit.GetUrsachen()
                                       : Visit.GetMassnahmen();
        EXPECT_TRUE(Chosen.join('\n').contains(Item)) << Chosen.join('\n').toStdString();
    }
}

// The farmer's report, from the farm selection for a stored visit and from the last page for the
// open one; either way it lands in the visit's folder and is shown on the desktop.
class KWBerichtWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Setup.Dialogs = &Dialogs;
        Form.Make(Folder.filePath("kvd.s3db"), Setup);
        Form->resize(TMainForm::DesignSize);
        Form->show();
    }

    QString ExpectedReport() const
    {
        const QString Composed =
            KWComposedName(TKWDataManagement::ExampleUUID, TKWDataManagement::ExampleTimestamp);
        return QDir(KWGetDataPath())
            .filePath(Composed + "/Bericht." + KWShortCode(Composed) + ".pdf");
    }

    static QString PdfText(const QString& APath)
    {
        QProcess Process;
        Process.start("pdftotext", {APath, "-"});
        EXPECT_TRUE(Process.waitForFinished(30000));
        return QString::fromUtf8(Process.readAllStandardOutput());
    }

    QTemporaryDir Folder;
    TKWScriptedDialogService Dialogs;
    TKWMainFormSetup Setup;
    TKWMainFormHost Form;
    TKWShownFiles Desktop;
};

TEST_F(KWBerichtWindow, TheFarmSelectionsReportActionShowsTheChosenVisitsReport)
{
    auto* Farms = Form->findChild<QListView*>("FListViewBetrieb");
    TapRow(Farms, Farms->model()->index(0, Farms->modelColumn()));
    auto* Visits = Form->findChild<QListView*>("FListViewBetriebsbesuch");
    TapRow(Visits, Visits->model()->index(0, 0));
    auto* Actions = Form->findChild<QListWidget*>("FListViewBearbeitung");
    const QList<QListWidgetItem*> Bericht = Actions->findItems("Bericht (PDF)", Qt::MatchExactly);
    ASSERT_EQ(Bericht.size(), 1);
    TapRow(Actions, Actions->indexFromItem(Bericht.first()));

    EXPECT_EQ(Desktop.Files, QStringList{ExpectedReport()});
    EXPECT_TRUE(PdfText(ExpectedReport()).contains("Beispielhof Anna und Jan Musterbauer"));
    EXPECT_TRUE(Dialogs.Texts().isEmpty());
    EXPECT_EQ(Form->PageID(), "Betriebsauswahl");
    EXPECT_EQ(Form->DataManagement().DataState(), dsKeineDaten) << "nothing is opened for editing";
    TapRow(Actions, Actions->indexFromItem(Bericht.first()));
    EXPECT_EQ(Desktop.Files.size(), 2) << "the action answers again";
}

TEST_F(KWBerichtWindow, TheMeasurePagesButtonShowsTheOpenVisitWithTheMeasuresAsTicked)
{
    ASSERT_TRUE(KWSelectDemoVisit(Form->DataManagement().DBUtil()));
    ASSERT_EQ(Form->BetriebsauswahlActionSelected(aBeratungBearbeiten), "");
    Form->CheckNPerformChangeTab("BeratungMassnahmen");
    QWidget* Page = Form->PageWidget("BeratungMassnahmen");
    const QString Feuchtigkeit = QStringLiteral("Feuchtigkeit auf der Liegefläche reduzieren");
    TapItem(AuswahlList(Page, "ListViewMassnahmen"), Feuchtigkeit, apTick);
    auto* Button = Page->findChild<QPushButton*>("BerichtButton");
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->accessibleName(), "Bericht (PDF)");
    EXPECT_GE(Button->height(), 40);
    QTest::mouseClick(Button, Qt::LeftButton);

    EXPECT_EQ(Desktop.Files, QStringList{ExpectedReport()});
    EXPECT_TRUE(PdfText(ExpectedReport()).contains(Feuchtigkeit)) << "a measure ticked just now";
    EXPECT_EQ(Form->PageID(), "BeratungMassnahmen");
}

} // namespace
