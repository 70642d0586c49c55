/*
 * Runs the program's main window in a child process and drives it as a user would, reporting each
 * step on standard output. This lets the parent tell what was typed and what was saved before a
 * kill. KWRunVisitDriver checks the arguments, shows the window on the offscreen platform, and
 * then either waits on the farm selection or hands over to a TVisitDriver. That driver opens the
 * visit through the farm selection and loops for ever: it types into an entry field of the shown
 * page, then goes back, saves with the button or changes the page. A failed check throws
 * EDriverFailed, which is reported as a FAILED line before the process returns 3.
 */
#include "KWSoakVisitDriver.h"

#include "core/base/KWUtils.h"
#include "core/data/KWDBResultSet.h"
#include "core/data/KWDBUtil.h"
#include "core/data/KWMemTable.h"
#include "core/navigation/KWGuiUtil.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "gui/app/KWApplication.h"
#include "gui/app/KWMainFormHost.h"
#include "KWSoakVisitEdits.h"
#include "support/GuiTestSupport.h"
#include "support/KWScriptedDialogService.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace {

// The pages the driver moves between: those it types on, an evaluation page, the signals and
// the cause areas, each of which computes or writes something of its own on the way.
const QStringList WanderPages = {"ErfassungBesuchsdaten",
                                 "ErfassungBetriebsdaten",
                                 "ErfassungHaltungManagementFunk",
                                 "ErfassungHaltungManagementKoHy",
                                 "ErfassungAufenthaltsortKuehe",
                                 "AuswertungAufenthaltsortKuehe",
                                 "AuswertungSignale1",
                                 "BeratungUrsachen"};

// Written with one system call, unbuffered, so that a kill right after it cannot lose it.
void Report(const QString& ALine)
{
    // The line and its newline go out in one write call; a short or failed write ends the process
    // at once with code 4.
    const QByteArray Bytes = (ALine + u'\n').toUtf8();
    if (::write(STDOUT_FILENO, Bytes.constData(), static_cast<size_t>(Bytes.size())) !=
        Bytes.size())
        std::_Exit(4);
}

class EDriverFailed : public std::runtime_error
{
public:
    explicit EDriverFailed(const QString& AText) : std::runtime_error(AText.toStdString()) {}
};

template <typename T> T* Child(const QWidget* AParent, const QString& AName)
{
    // A null parent counts as a missing widget, so every lookup either finds the widget or throws.
    T* Found = AParent ? AParent->findChild<T*>(AName) : nullptr;
    if (!Found)
        throw EDriverFailed(QStringLiteral("no widget named ") + AName);
    return Found;
}

class TVisitDriver
{
public:
    TVisitDriver(TMainForm& AForm, QString AUUID, unsigned ASeed)
        : FForm(AForm), FUUID(std::move(AUUID)), FEngine(ASeed)
    {
    }

    void OpenVisit();
    [[noreturn]] void Run();

private:
    // Each call makes a fresh distribution over the one engine, so the same seed gives the same
    // series of draws.
    bool Chance(double AShare) { return std::bernoulli_distribution(AShare)(FEngine); }
    template <typename T> const T& Pick(const QList<T>& AList)
    {
        return AList[std::uniform_int_distribution<qsizetype>(0, AList.size() - 1)(FEngine)];
    }
    void TypeEdit(const TKWSoakEdit& AEdit);
    QString NextValue(const TKWSoakEdit& AEdit);
    void ChangePage();
    void SaveWithButton();
    void BackToFarmSelection();
    QList<TKWSoakEdit> EditsOnShownPage() const;

    TMainForm& FForm;
    QString FUUID;
    std::mt19937 FEngine;
    int FStep = 0;
    // Page changes in a row that the window refused.
    int FRefused = 0;
};

void Click(QWidget* AWidget)
{
    QTest::mouseClick(AWidget, Qt::LeftButton, {}, AWidget->rect().center());
}

void TVisitDriver::OpenVisit()
{
    QWidget* Browser = FForm.PageWidget(KWPageBetriebsauswahl);
    auto* Farms = Child<QListView>(Browser, QStringLiteral("FListViewBetrieb"));
    TKWDBResultSet& FarmRows = FForm.DataManagement().DBUtil().BetriebSelectQuery();
    const int UUIDColumn = FarmRows.FieldIndex(QStringLiteral("UUID"));
    // The farm's row in the query's result set is used as its row in the list view.
    int Row = 0;
    while (Row < FarmRows.RecordCount() &&
           FarmRows.index(Row, UUIDColumn).data().toString() != FUUID)
        ++Row;
    if (Row == FarmRows.RecordCount())
        throw EDriverFailed(QStringLiteral("the farm selection does not list the farm"));
    TapRow(Farms, Farms->model()->index(Row, Farms->modelColumn()));
    auto* Visits = Child<QListView>(Browser, QStringLiteral("FListViewBetriebsbesuch"));
    if (!WaitFor([&] { return Visits->isVisible() && Visits->model()->rowCount() > 0; }, 5000))
        throw EDriverFailed(QStringLiteral("the farm shows no visit"));
    TapRow(Visits, Visits->model()->index(0, 0));
    auto* Actions = Child<QListWidget>(Browser, QStringLiteral("FListViewBearbeitung"));
    if (!WaitFor([&] { return Actions->isVisible(); }, 5000))
        throw EDriverFailed(QStringLiteral("the visit shows no actions"));
    // The first action is "Bearbeiten".
    TapRow(Actions, Actions->model()->index(0, 0));
    // Choosing the action must leave the window on the first recording page; anything else is a
    // failure.
    if (FForm.PageID() != KWPageErfassungBesuchsdaten)
        throw EDriverFailed(QStringLiteral("the visit did not open, the window shows ") +
                            FForm.PageID());
    Report(QLatin1String(KWSoakLine::Opened));
}

void TVisitDriver::Run()
{
    for (;;) {
        // What a user's event loop does between two touches: timers, queued calls, painting.
        QApplication::processEvents();
        ++FStep;
        const QList<TKWSoakEdit> Edits = EditsOnShownPage();
        // When the page has edits, 80 percent of steps type one. Then 4 percent of steps go back
        // to the farm selection, 10 percent of the rest (9.6 percent) save with the button, and
        // the other 86.4 percent change the page.
        if (!Edits.isEmpty() && Chance(0.8))
            TypeEdit(Pick(Edits));
        if (Chance(0.04))
            BackToFarmSelection();
        else if (Chance(0.1))
            SaveWithButton();
        else
            ChangePage();
    }
}

QList<TKWSoakEdit> TVisitDriver::EditsOnShownPage() const
{
    QList<TKWSoakEdit> Edits;
    const QWidget* Page = FForm.PageWidget(FForm.PageID());
    for (const TKWSoakEdit& Edit : KWSoakEdits()) {
        if (Edit.PageId != FForm.PageID())
            continue;
        // Rows that the page hides for this visit take no entry.
        const auto* Editor = Page->findChild<QLineEdit*>(Edit.Field);
        // Only editors a user could type into count; one not found on the page is skipped rather
        // than thrown for.
        if (Editor && Editor->isVisible() && Editor->isEnabled() && !Editor->isReadOnly())
            Edits << Edit;
    }
    return Edits;
}

QString TVisitDriver::NextValue(const TKWSoakEdit& AEdit)
{
    // Numbers are 1 to 99. Text is four letters of the field, "p", the process id, "s" and the
    // step, for example "Stalp4242s17" for Stallname in process 4242 at step 17. It therefore has
    // no blank, as the EDIT line needs.
    if (AEdit.Number)
        return QString::number(std::uniform_int_distribution<int>(1, 99)(FEngine));
    // Unique within the run of this driver; a barn named "Demo..." would turn the visit into
    // an example visit, which is never written back.
    return QStringLiteral("%1p%2s%3").arg(AEdit.Field.left(4)).arg(::getpid()).arg(FStep);
}

void TVisitDriver::TypeEdit(const TKWSoakEdit& AEdit)
{
    const QString Value = NextValue(AEdit);
    // The value is reported before typing, so a kill while the keys go in still leaves it on
    // record as typed, and the ledger accepts it as possibly stored.
    Report(QStringLiteral("%1 %2 %3").arg(QLatin1String(KWSoakLine::Edit), AEdit.Key(), Value));
    auto* Editor = Child<QLineEdit>(FForm.PageWidget(AEdit.PageId), AEdit.Field);
    Editor->setFocus();
    // Ctrl+A selects the old text so the typed value replaces it; Return commits the entry to the
    // area table read back below.
    QTest::keyClick(Editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Editor, Value);
    QTest::keyClick(Editor, Qt::Key_Return);
    const QString InTable = FForm.DataManagement()
                                .DataStore()
                                .GetDataErfassung(AEdit.Area)
                                .FieldByName(AEdit.Field)
                                .AsString();
    if (InTable != Value)
        throw EDriverFailed(QStringLiteral("typed %1 into %2, the table holds %3")
                                .arg(Value, AEdit.Key(), InTable));
}

// A page change saves the visit before it shows the target: once the target is shown, the
// save has finished.
void TVisitDriver::ChangePage()
{
    QString Target;
    do
        Target = Pick(WanderPages);
    while (Target == FForm.PageID());
    Click(Child<QWidget>(&FForm, QStringLiteral("ColorButton_") + Target));
    // Only a change that happened reports SAVED. Any success resets the count, and 21 refusals in
    // a row end the driver.
    if (FForm.PageID() == Target) {
        FRefused = 0;
        Report(QLatin1String(KWSoakLine::Saved));
    } else if (++FRefused > 20) {
        throw EDriverFailed(QStringLiteral("the window refuses to leave ") + FForm.PageID());
    }
}

// The tool bar confirms a finished save.
void TVisitDriver::SaveWithButton()
{
    auto* Saved = Child<QLabel>(&FForm, QStringLiteral("SavedLabel"));
    // The label is hidden first, so if it is visible after the click, this save showed it.
    Saved->hide();
    Click(FForm.UserButton());
    if (!Saved->isVisible())
        throw EDriverFailed(QStringLiteral("the save button did not confirm a save"));
    Report(QLatin1String(KWSoakLine::Saved));
}

// Back to the farm selection (which saves the visit and drops it from memory) and open it
// again, as the program does after every start.
void TVisitDriver::BackToFarmSelection()
{
    Click(FForm.BackPagesButton());
    if (FForm.PageID() != KWPageBetriebsauswahl)
        throw EDriverFailed(QStringLiteral("the back button left the window on ") + FForm.PageID());
    // Reaching the farm selection means the visit was saved, so SAVED is reported before the visit
    // is reopened.
    Report(QLatin1String(KWSoakLine::Saved));
    OpenVisit();
}

} // namespace

int KWRunVisitDriver(int AArgc, char** AArgv)
{
    // Five arguments: the program, KWVisitDriverArgument, the database, the UUID and the seed.
    if (AArgc != 5) {
        Report(QStringLiteral("%1 arguments: %2 DATABASE UUID SEED")
                   .arg(QLatin1String(KWSoakLine::Failed), QLatin1String(KWVisitDriverArgument)));
        return 2;
    }
    // This is set before the application object exists, because Qt chooses the platform when the
    // application is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KWLogStarted();
    TKWApplication App(AArgc, AArgv);
    try {
        TKWScriptedDialogService Dialogs;
        TKWMainFormSetup Setup;
        Setup.Dialogs = &Dialogs;
        TKWMainFormHost Host;
        Host.Make(QString::fromLocal8Bit(AArgv[2]), Setup);
        if (!KWShowHost(*Host, TMainForm::DesignSize))
            throw EDriverFailed(QStringLiteral("the window did not become active"));
        Report(QLatin1String(KWSoakLine::Ready));
        // With KWNoFarm the event loop runs until the process ends, and its result is returned.
        if (qstrcmp(AArgv[3], KWNoFarm) == 0)
            return TKWApplication::exec();
        TVisitDriver Driver(*Host, QString::fromLocal8Bit(AArgv[3]),
                            static_cast<unsigned>(QByteArray(AArgv[4]).toUInt()));
        Driver.OpenVisit();
        Driver.Run();
    } catch (const std::exception& E) {
        Report(QStringLiteral("%1 %2").arg(QLatin1String(KWSoakLine::Failed),
                                           QString::fromUtf8(E.what())));
    }
    // Reached only after a failure, since Run never returns.
    return 3;
}
