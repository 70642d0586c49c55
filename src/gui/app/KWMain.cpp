/*
 * Builds and runs the application's single window: a panel stacks the tool bar, a scroll area
 * holding one tab per catalogue page, and the tab bar, with the drawer and the popup over it. Tabs
 * are made in catalogue order, so a page's catalogue index is also its stack index. Every page
 * request goes through CheckNPerformChangeTab, which has the navigation controller leave and save
 * the shown page before SelectTab sets the stack index. The stack's currentChanged signal then
 * runs TabControl1Change, which updates the marks, buttons and title and enters the page.
 */
#include "gui/app/KWMain.h"

#include "core/base/KWException.h"
#include "core/base/KWStyle.h"
#include "core/base/KWTranslateUtil.h"
#include "core/navigation/KWGuiUtil.h"
#include "core/navigation/KWNavigation.h"
#include "core/navigation/KWPage.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWVisitTransfer.h"
#include "gui/app/KWDrawer.h"
#include "gui/app/KWMainFormServices.h"
#include "gui/app/KWMessageBoxDialogService.h"
#include "gui/app/KWScreenshotWriter.h"
#include "gui/app/KWTabBar.h"
#include "gui/app/KWTooltipLabel.h"
#include "gui/app/KWUtilsGui.h"
#include "gui/recording/KWStopWatchLayout.h"
#include "gui/widgets/KWGestures.h"
#include "gui/widgets/KWPopup.h"
#include "gui/widgets/KWVertScrollBox.h"
#include "render/KWBerichtPdf.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The first line of both messages that stop a page change.
const QString PflichtFehlt = QStringLiteral("Es fehlen einige Pflichteingaben (rot).");

// Linear search of the catalogue, giving -1 for an unknown ID. Because CreateTabs adds the tabs in
// catalogue order, the result is also the tab's index in FTabControl1.
int CatalogueIndex(const QString& APageId)
{
    const auto& Catalogue = KWPageCatalogue();
    for (int Index = 0; Index < int(Catalogue.size()); ++Index)
        if (Catalogue[Index].PageId == APageId)
            return Index;
    return -1;
}

} // namespace

TMainForm::TMainForm(TKWMainFormServices& AServices, TKWMainFormSetup ASetup)
    : FDataManagement(AServices.DataManagement()),
      FOwnDialogs(ASetup.Dialogs ? nullptr : std::make_unique<TKWMessageBoxDialogService>(this)),
      FDialogs(ASetup.Dialogs ? *ASetup.Dialogs : *FOwnDialogs),
      FPageFactory(std::move(ASetup.PageFactory)), FNavigation(FDataManagement)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("qomvi"));
    setAutoFillBackground(true);
    setMinimumSize(KWStyle::WindowMinWidth, KWStyle::WindowMinHeight);
    // Starts at the 1101 by 750 design size; the style's minimum may be smaller.
    resize(DesignSize);

    FDetailPanel = new QWidget(this);
    FDetailPanel->setObjectName(QStringLiteral("DetailPanel"));
    auto* PanelLayout = new QVBoxLayout(FDetailPanel);
    PanelLayout->setContentsMargins(0, 0, 0, 0);
    PanelLayout->setSpacing(0);
    FToolBar = new TKWToolBar(FDetailPanel);
    PanelLayout->addWidget(FToolBar);
    FVertScrollBox1 = new TGVertScrollBox(FDetailPanel);
    FVertScrollBox1->setObjectName(QStringLiteral("VertScrollBox1"));
    FVertScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelLayout->addWidget(FVertScrollBox1, 1);
    FTabBar = new TKWTabBar(FDetailPanel);
    PanelLayout->addWidget(FTabBar);
    auto* FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->addWidget(FDetailPanel);

    // The popup's parent is the window, so it belongs to the window's child widgets.
    FPopup = new TKWPopup(this);
    FTooltipLabel = std::make_unique<TKWTooltipLabel>(FToolBar->HintLabel());
    // The callback lets the tool popups run the page-change handling again for the tab that is
    // shown.
    FToolPopups = new TKWToolPopups(*this, *FPopup, FDataManagement, FDialogs,
                                    [this] { TabControl1Change(); });
    FGestureManager = new TKWGestureManager(this);
    KWAddSwipeGestures(FGestureManager, FVertScrollBox1);

    // The order matters. CreateTabs needs the scroll box and fills FTabItems, which CreatePage
    // reads. CreateNavigation needs the drawer from the next line. The keyboard helper needs the
    // stacked pages.
    CreateTabs();
    FMultiView1 = new TKWDrawer(this);
    CreateNavigation();
    // Pages are made in KWPageCreationOrder, which may differ from catalogue order; each page
    // lands in the tab of its own ID.
    for (const QString& PageId : KWPageCreationOrder())
        CreatePage(PageId);
    FKeyboard = std::make_unique<TKWKeyboardAvoidance>(*this, *FVertScrollBox1, *FTabControl1);
    ConnectHandlers();

    // currentChanged for the first tab fired before ConnectHandlers ran, so the farm selection's
    // buttons, title and marks are set here directly.
    ShowToolButtons(KWPageBetriebsauswahl);
    RefreshTitle();
    FTabBar->Mark(KWPageBetriebsauswahl);
    FMultiView1->Mark(KWPageBetriebsauswahl);
}

// Whatever a page lent to the popup goes back to it before the pages go.
TMainForm::~TMainForm()
{
    FPopup->SetCloseQuery({});
    FPopup->close();
}

void TMainForm::CreateTabs()
{
    // Made without a parent; setWidget below hands it to the scroll area, which owns it from then
    // on.
    FTabControl1 = new QStackedWidget;
    FTabControl1->setObjectName(QStringLiteral("TabControl1"));
    for (const TKWPageInfo& Info : KWPageCatalogue()) {
        auto* Tab = new QWidget(FTabControl1);
        Tab->setObjectName(QStringLiteral("Tab_") + Info.PageId);
        auto* Layout = new QVBoxLayout(Tab);
        Layout->setContentsMargins(0, 0, 0, 0);
        FTabControl1->addWidget(Tab);
        // Read by CreatePage to find the tab a page's widget goes into.
        FTabItems.insert(Info.PageId, Tab);
    }
    FVertScrollBox1->setWidget(FTabControl1);
    // The window's background colour shows through the page area.
    FVertScrollBox1->viewport()->setAutoFillBackground(false);
    FTabControl1->setAutoFillBackground(false);
}

void TMainForm::CreateNavigation()
{
    for (const TKWPageInfo& Info : KWPageCatalogue()) {
        // The farm selection gets no drawer item and no tab button; the back button leads to it.
        if (Info.PageId == KWPageBetriebsauswahl)
            continue;
        // A group's header goes into the drawer right before the group's first page.
        for (const TKWPageGroup& Group : KWPageGroups())
            if (Group.FirstPageId == Info.PageId)
                FMultiView1->AddHeader(Group.Header, Group.Color);
        const quint32 Color = KWPageGroupColor(Info.PageId);
        FMultiView1->AddItem(Info.PageId, Info.ShortTitle, Color);
        FTabBar->AddPageButton(Info.PageId, Color, Info.ShortTitle);
    }
}

void TMainForm::CreatePage(const QString& APageId)
{
    QWidget* Tab = FTabItems.value(APageId);
    // Pages get the window's services and actions through this context rather than through
    // TMainForm itself.
    TKWPageContext Context{FDataManagement, FDialogs, *FPopup, *FTooltipLabel};
    Context.Actions.BetriebsauswahlAction = [this](TKWAction AAction) {
        return BetriebsauswahlActionSelected(AAction);
    };
    Context.Actions.ShowBericht = [this] {
        // An empty result means success; any other text is shown as a warning.
        if (const QString Result = ShowBericht(); !Result.isEmpty())
            FDialogs.ShowText(dtWarning, Result);
    };
    const TKWPageObject Object = FPageFactory(APageId, Context, Tab);
    // Assistive technology announces a page by the title the window shows for it.
    if (const TKWPageInfo* Info = KWFindPage(APageId);
        Info && Object.Widget->accessibleName().isEmpty())
        Object.Widget->setAccessibleName(KWTranslate(Info->Title));
    // Only the width is set, to the design width; the page keeps its own height.
    Object.Widget->resize(DesignSize.width(), Object.Widget->height());
    // The folder is asked for each time it is needed, so it follows whichever visit is active at
    // that moment.
    Object.Page->SetVisitFolder([this] { return FDataManagement.ActiveVisitFolder(); });
    // The page is initialised before its widget goes into the tab's layout.
    Object.Page->Init();
    Tab->layout()->addWidget(Object.Widget);
    if (KWRecognisesSwipes(APageId))
        KWAddSwipeGestures(FGestureManager, Object.Widget);
    FNavigation.AddPage(APageId, *Object.Page);
    FPageWidgets.insert(APageId, Object.Widget);
    // Only pages that provide a stopwatch or a quick editor hand them to the tool popups.
    if (Object.MakeStopWatch)
        FToolPopups->SetStopWatch(Object.MakeStopWatch());
    if (Object.QuickEditor)
        FToolPopups->SetQuickEditor(Object.QuickEditor);
}

QString TMainForm::ShowBericht()
{
    return KWSaveAndShowBericht(FDataManagement.DataStore(), FDataManagement.BerichtPath());
}

void TMainForm::ConnectHandlers()
{
    // Every change of the stack's index, including those made by SelectTab, runs
    // TabControl1Change.
    connect(FTabControl1, &QStackedWidget::currentChanged, this, &TMainForm::TabControl1Change);
    connect(FToolBar->BackButton(), &QToolButton::clicked, this, &TMainForm::BackButtonClick);
    connect(FToolBar->SaveButton(), &QToolButton::clicked, this, &TMainForm::UserButtonClick);
    connect(FToolBar->EnabledPagesButton(), &QToolButton::clicked, this,
            &TMainForm::EnabledPagesButtonClick);
    connect(FToolBar->KommentarButton(), &QToolButton::clicked, this,
            &TMainForm::KommentarButtonClick);
    connect(FToolBar->ImpressumButton(), &QToolButton::clicked, this,
            &TMainForm::ImpressumButtonClick);
    connect(FToolBar->StoppuhrButton(), &QToolButton::clicked, this,
            &TMainForm::StoppuhrButtonClick);
    connect(FToolBar->QuickEditButton(), &QToolButton::clicked, this,
            &TMainForm::QuickEditButtonClick);
    connect(FTabBar, &TKWTabBar::PageButtonClicked, this, &TMainForm::CheckNPerformChangeTab);
    connect(FTabBar->MasterButton(), &QToolButton::clicked, FMultiView1, &TKWDrawer::Open);
    connect(FMultiView1, &TKWDrawer::ItemClicked, this, &TMainForm::CheckNPerformChangeTab);
    // The drawer reports its state through these two signals; MenuIsShowing reads the flag.
    connect(FMultiView1, &TKWDrawer::Showing, this, [this] { FMenuIsShowing = true; });
    connect(FMultiView1, &TKWDrawer::Hidden, this, [this] { FMenuIsShowing = false; });
    // On suspend the state is saved; on mobile platforms the window may never get a close event.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState AState) {
                if (AState == Qt::ApplicationSuspended)
                    FormSaveState();
            });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TMainForm::FormSaveState);
}

int TMainForm::ActiveTabIndex() const
{
    return FTabControl1->currentIndex();
}

void TMainForm::CheckNPerformChangeTab(const QString& APageId)
{
    // Drawer header entries and IDs that are not in the catalogue are ignored.
    if (APageId == KWHeaderTag || CatalogueIndex(APageId) < 0)
        return;
    // LeaveAndSave decides whether the shown page may be left; only then does the tab change.
    if (FNavigation.LeaveAndSave()) {
        TellAboutExampleVisit();
        PerformChangeTab(APageId);
    } else if (APageId == KWPageBetriebsauswahl) {
        AskLeaveWithoutSaving();
    } else {
        FDialogs.ShowMessage(dtError,
                             {PflichtFehlt, QStringLiteral("Bitte füllen sie diese aus.")});
    }
}

void TMainForm::PerformChangeTab(const QString& APageId)
{
    SelectTab(APageId);
    // The drawer is closed after each successful move, whichever control started it.
    FMultiView1->Close();
}

// Going to the farm selection drops the visit from memory: the user decides while the page
// with everything typed is still shown, and going back keeps it all.
void TMainForm::AskLeaveWithoutSaving()
{
    FDialogs.Confirm(
        {PflichtFehlt, QStringLiteral("Die Beratung wird nicht gesichert.")}, dbOK | dbCancel,
        dbCancel,
        [Self = QPointer<TMainForm>(this), Asked = PageID()](TKWDialogButton AAnswer) {
            // The dialog does not block, so the answer can come late. Self catches a window that
            // is gone, and Asked catches a page change in the meantime: if the user has moved on,
            // OK does nothing.
            if (AAnswer == dbOK && Self && Self->PageID() == Asked)
                Self->PerformChangeTab(KWPageBetriebsauswahl);
        },
        {{dbCancel, QStringLiteral("Zurück")}, {dbOK, QStringLiteral("Ohne Speichern verlassen")}});
}

void TMainForm::SelectTab(const QString& APageId)
{
    const int Index = CatalogueIndex(APageId);
    // An unknown ID leaves the shown tab as it is.
    if (Index >= 0)
        FTabControl1->setCurrentIndex(Index);
}

// Runs on every currentChanged and from the tool popups' callback. Marks and buttons are refreshed
// each time, the page is entered each time, and the rest only when the index differs from the last
// full change.
void TMainForm::TabControl1Change()
{
    const int Index = ActiveTabIndex();
    const QString& PageId = KWPageCatalogue()[Index].PageId;
    FTabBar->Mark(PageId);
    FMultiView1->Mark(PageId);
    ShowToolButtons(PageId);
    // A repeat call for the same tab, as from the tool popups, keeps the keyboard offset, the
    // tooltip and the title as they are.
    if (Index != FActiveTabIndex) {
        FKeyboard->Reset();
        FTooltipLabel->HideTooltip();
        RefreshTitle();
        // A time measured in one visit must not be saved into the next.
        if (PageId == KWPageBetriebsauswahl && StopWatchLayout())
            StopWatchLayout()->Cancel();
        FActiveTabIndex = Index;
    }
    FNavigation.Enter(PageId);
}

QString TMainForm::BetriebsauswahlActionSelected(TKWAction AAction)
{
    // The last page's picture may still be on its way into the visit folder.
    KWFinishScreenshots();
    // Delete, transfer and report return at once without loading a visit; the remaining actions
    // fall through to loading it.
    switch (AAction) {
    case aBeratungLoeschen:
        return FDataManagement.DeleteBetriebsbesuch(AAction);
    case aBeratungTransfer:
        return TKWVisitTransfer(FDataManagement).TransferBetriebsbesuch(AAction);
    case aBeratungBericht: {
        // The visit is opened only to write its report and is cleared again even when the report
        // failed, so the farm selection stays without an open visit.
        FDataManagement.OpenBetriebsbesuchBericht();
        const QString Result = ShowBericht();
        FDataManagement.ClearData();
        return Result;
    }
    case aBetriebNeu:
    case aBeratungNeu:
    case aBeratungBearbeiten:
    case aFolgeberatung:
        break;
    }
    FDataManagement.LoadBetriebsbesuch(AAction);
    // A newly loaded visit may be an example visit again, so the notice is owed once more.
    FExampleVisitTold = false;
    // SelectTab, not CheckNPerformChangeTab: the farm selection is left without the leave-and-save
    // step.
    SelectTab(KWPageErfassungBesuchsdaten);
    return {};
}

void TMainForm::ShowToolButtons(const QString& APageId)
{
    const TKWToolButtonsShown Shown = KWToolButtonsShown(APageId);
    FToolBar->ShowButtons(Shown);
    // Each page's entry decides whether the tab bar is shown.
    FTabBar->setVisible(Shown.TabBar);
}

void TMainForm::RefreshTitle()
{
    const TKWPageInfo& Info = KWPageCatalogue()[ActiveTabIndex()];
    const bool Browser = Info.PageId == KWPageBetriebsauswahl;
    QPalette Palette = palette();
    // The farm selection has its own background colour; every other page uses the page background.
    Palette.setColor(QPalette::Window, QColor::fromRgba(Browser ? KWStyle::BrowserBackground
                                                                : KWStyle::PageBackground));
    setPalette(Palette);
    FToolBar->TitleLabel()->setText(KWTranslate(Info.Title));
    // A page without a hint keeps its title alone in the middle of the bar.
    if (Info.Hint.isEmpty())
        FTooltipLabel->HideTooltip();
    else
        FTooltipLabel->ShowTooltip(Info.Hint, !Browser);
}

void TMainForm::BackButtonClick()
{
    CheckNPerformChangeTab(KWPageBetriebsauswahl);
}

void TMainForm::UserButtonClick()
{
    // The saved mark is taken down before saving and put back only for a visit that is not an
    // example, so an example visit never shows it.
    FToolBar->HideSaved();
    FDataManagement.SaveBetriebsbesuch();
    if (!FDataManagement.IsExampleVisit())
        FToolBar->ShowSaved();
    // Told at most once per loaded visit, through FExampleVisitTold.
    TellAboutExampleVisit();
}

// An example visit stays as it is, which the user would otherwise find out only later.
void TMainForm::TellAboutExampleVisit()
{
    if (FExampleVisitTold || !FDataManagement.IsExampleVisit())
        return;
    FExampleVisitTold = true;
    FDialogs.ShowMessage(dtInformation,
                         {QStringLiteral("Beispielberatungen werden nicht gespeichert."),
                          QStringLiteral("Wenn Sie den Stall auf der ersten Seite umbenennen (ohne "
                                         "\"Demo\" am Anfang), wird daraus eine eigene "
                                         "Beratung.")});
}

// On a desktop the close request is the moment to save the state. A save that fails keeps the
// window open and asks, so that closing never loses a visit unnoticed.
void TMainForm::closeEvent(QCloseEvent* AEvent)
{
    // The second close, after the user agreed to close anyway, skips saving and lets the event be
    // accepted.
    if (FCloseWithoutSaving)
        return;
    try {
        FormSaveState();
    } catch (const std::exception& E) {
        // The event is ignored, so the window stays open. The dialog does not block: Yes sets the
        // flag and calls close again, which then passes the check above.
        AEvent->ignore();
        const QString Message = QString::fromUtf8(E.what());
        KWLog(QStringLiteral("TMainForm.FormCloseQuery - Exception"));
        KWLog(QStringLiteral("  Message: ") + Message);
        FDialogs.ConfirmText(KWActionErrorText(Message) + QStringLiteral("\r\n\r\n") +
                                 KWTranslate(QStringLiteral("Trotzdem schließen?")),
                             dbYes | dbNo, dbNo, [this](TKWDialogButton AAnswer) {
                                 if (AAnswer != dbYes)
                                     return;
                                 FCloseWithoutSaving = true;
                                 close();
                             });
    }
}

void TMainForm::FormSaveState()
{
    FNavigation.SaveState();
}

void TMainForm::KommentarButtonClick()
{
    // The comment popup gets the shown page's translated title, against which it places the caret.
    FToolPopups->ShowKommentar(KWTranslate(KWPageCatalogue()[ActiveTabIndex()].Title));
}

void TMainForm::ImpressumButtonClick()
{
    // The check runs when the popup asks for it, not now, so it sees whatever page is shown at
    // that time.
    FToolPopups->ShowImpressum([this] { return PageID() == KWPageBetriebsauswahl; });
}

void TMainForm::keyPressEvent(QKeyEvent* AEvent)
{
    switch (AEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An entry field let the key pass: on to the next field.
        focusNextChild();
        return;
    // Back is swallowed here and on release below, so it never reaches QWidget's default handling.
    case Qt::Key_Back:
        return;
    default:
        QWidget::keyPressEvent(AEvent);
    }
}

void TMainForm::keyReleaseEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() != Qt::Key_Back)
        QWidget::keyReleaseEvent(AEvent);
}
