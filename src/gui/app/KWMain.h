#pragma once

#include "core/base/KWUtils.h"
#include "core/navigation/KWNavigationController.h"
#include "gui/app/KWKeyboardAvoidance.h"
#include "gui/app/KWPageFactory.h"
#include "gui/app/KWToolBar.h"
#include "gui/app/KWToolPopups.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class TGVertScrollBox;
class TKWDrawer;
class TKWGestureManager;
class TKWImpressumLayout;
class TKWMainFormServices;
class TKWPageSelection;
class TKWStopWatchLayout;
class TKWTabBar;

// How the main window shows itself; tests hand in their own dialogs and pages.
struct TKWMainFormSetup
{
    // Not owned; nullptr shows message boxes over the window.
    TKWDialogService* Dialogs = nullptr;
    TKWPageFactory PageFactory = KWCreatePage;
};

// The one window of the application: one page object per catalogue page, one shown at a time,
// the tool bar above and the drawer and tab bar below, which lead to every enabled page. Moving
// between pages is the navigation controller's: every move asks the shown page whether it may
// be left and saves the visit. The services it works with (the visit management among them) are
// handed in and outlive it.
class TMainForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    // Size of the client area the pages are designed for.
    static constexpr QSize DesignSize{1101, 750};

    TMainForm(TKWMainFormServices& AServices, TKWMainFormSetup ASetup);
    ~TMainForm() override;

    // One navigation request: leave the shown page, save the visit, show the target page. A
    // save error ends it on the shown page (the error reaches the caller). An incomplete page
    // stays; towards the farm selection the user is asked whether to leave it without saving.
    void CheckNPerformChangeTab(const QString& APageId);
    // Makes the page's tab the active one without leaving the shown page; the page switch runs.
    void SelectTab(const QString& APageId);
    // The page switch: marks the navigation, sets the tool buttons, enters the page.
    void TabControl1Change();
    // Carries out a browser action and returns its result text (empty means success).
    QString BetriebsauswahlActionSelected(TKWAction AAction);
    // Writes the open visit's report into its folder and shows it; the text to show when that
    // failed, empty otherwise.
    QString ShowBericht();

    void BackButtonClick();
    // Saves the visit at once, complete or not, and confirms it briefly in the tool bar.
    void UserButtonClick();
    void EnabledPagesButtonClick() { FToolPopups->ShowEnabledPages(); }
    void KommentarButtonClick();
    void ImpressumButtonClick();
    // The walking page's stopwatch and quick editor, from whatever page is shown; nothing when
    // the walking page is not one of the window's pages.
    void StoppuhrButtonClick() { FToolPopups->ShowStoppuhr(); }
    void QuickEditButtonClick() { FToolPopups->ShowQuickEditor(); }
    // The platform asks the program to save its state (suspend, logout), and the window closes:
    // the shown page commits its pending entries, the visit is saved and the page entered
    // again.
    void FormSaveState();
    // On-screen keyboard shown at ABounds (screen coordinates), and hidden.
    void KeyBoardShown(const QRect& ABounds) { FKeyboard->KeyBoardShown(ABounds); }
    void KeyBoardHidden() { FKeyboard->KeyBoardHidden(); }

    const QString& PageID() const { return FNavigation.PageId(); }
    TKWDataManagement& DataManagement() const { return FDataManagement; }
    IKWPage* Page(const QString& APageId) const { return FNavigation.Page(APageId); }
    QWidget* PageWidget(const QString& APageId) const { return FPageWidgets.value(APageId); }
    TKWPopup& Popup() const { return *FPopup; }
    TKWDrawer& Drawer() const { return *FMultiView1; }
    TKWTabBar& TabBar() const { return *FTabBar; }
    bool MenuIsShowing() const { return FMenuIsShowing; }
    QToolButton* BackPagesButton() const { return FToolBar->BackButton(); }
    QToolButton* UserButton() const { return FToolBar->SaveButton(); }
    QToolButton* ImpressumButton() const { return FToolBar->ImpressumButton(); }
    QToolButton* EnabledPagesButton() const { return FToolBar->EnabledPagesButton(); }
    QToolButton* StoppuhrButton() const { return FToolBar->StoppuhrButton(); }
    QToolButton* QuickEditButton() const { return FToolBar->QuickEditButton(); }
    QToolButton* KommentarButton() const { return FToolBar->KommentarButton(); }
    QLabel* DetailTitleLabel() const { return FToolBar->TitleLabel(); }
    QLabel* ToolTipLabel() const { return FToolBar->HintLabel(); }
    QPlainTextEdit* KommentarFeld() const { return FToolPopups->KommentarFeld(); }
    TKWPageSelection* EnabledPagesLayout() const { return FToolPopups->EnabledPagesLayout(); }
    TKWImpressumLayout* ImpressumLayout() const { return FToolPopups->ImpressumLayout(); }
    TKWStopWatchLayout* StopWatchLayout() const { return FToolPopups->StopWatchLayout(); }
    // How far the page area is moved up for the on-screen keyboard.
    int KeyboardOffset() const { return FKeyboard->Offset(); }

protected:
    // Saves the visit as FormSaveState does.
    void closeEvent(QCloseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;

private:
    void CreateTabs();
    void CreateNavigation();
    void CreatePage(const QString& APageId);
    void ConnectHandlers();
    void ShowToolButtons(const QString& APageId);
    void RefreshTitle();
    void TellAboutExampleVisit();
    void PerformChangeTab(const QString& APageId);
    void AskLeaveWithoutSaving();
    int ActiveTabIndex() const;

    TKWDataManagement& FDataManagement;
    std::unique_ptr<TKWDialogService> FOwnDialogs;
    TKWDialogService& FDialogs;
    TKWPageFactory FPageFactory;
    TKWNavigationController FNavigation;

    QWidget* FDetailPanel = nullptr;
    TKWToolBar* FToolBar = nullptr;
    TGVertScrollBox* FVertScrollBox1 = nullptr;
    QStackedWidget* FTabControl1 = nullptr;
    TKWTabBar* FTabBar = nullptr;
    TKWDrawer* FMultiView1 = nullptr;
    TKWGestureManager* FGestureManager = nullptr;
    TKWPopup* FPopup = nullptr;
    std::unique_ptr<TKWTooltipLabel> FTooltipLabel;
    TKWToolPopups* FToolPopups = nullptr;
    // Focus and keyboard changes still arrive while the widgets go down: it goes first.
    std::unique_ptr<TKWKeyboardAvoidance> FKeyboard;
    bool FMenuIsShowing = false;
    // The open example visit has told the user that it is not saved.
    bool FExampleVisitTold = false;
    // The user chose to close although the visit could not be saved.
    bool FCloseWithoutSaving = false;
    QHash<QString, QWidget*> FTabItems;
    QHash<QString, QWidget*> FPageWidgets;
    // The tab for which the last full page change was carried out.
    int FActiveTabIndex = 0;
};
