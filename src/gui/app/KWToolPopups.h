#pragma once

#include <QObject>

#include <functional>

class QPlainTextEdit;
class QWidget;
class TKWDataManagement;
class TKWDialogService;
class TKWImpressumLayout;
class TKWKommentarPopup;
class TKWPageSelection;
class TKWPopup;
class TKWStopWatchLayout;

// What the tool bar's buttons open in the shared popup over the shown page: the page selection,
// the comment, the information, and the walking page's stopwatch and quick editor. Their
// layouts are made when first asked for.
class TKWToolPopups final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWToolPopups)

public:
    // AWindow is the window the popups lie over; AReenter enters the shown page again. ADialogs
    // asks what the information's upload access needs to know.
    TKWToolPopups(QWidget& AWindow, TKWPopup& APopup, TKWDataManagement& AVisits,
                  TKWDialogService& ADialogs, std::function<void()> AReenter);

    // The walking page's tools; without them their buttons do nothing.
    void SetStopWatch(TKWStopWatchLayout* AStopWatch) { FStopWatch = AStopWatch; }
    void SetQuickEditor(std::function<QWidget*()> AQuickEditor);

    // The new selection applies when the popup closes: the shown page is entered again, so
    // pages that depend on page details rebuild.
    void ShowEnabledPages();
    // The caret after the heading of the page titled APageTitle (as shown).
    void ShowKommentar(const QString& APageTitle);
    // On closing, the shown page is entered again when AOnBrowser says the farm selection is
    // shown (the information can empty the database).
    void ShowImpressum(std::function<bool()> AOnBrowser);
    void ShowStoppuhr();
    void ShowQuickEditor();

    QPlainTextEdit* KommentarFeld() const;
    TKWPageSelection* EnabledPagesLayout() const { return FEnabledPages; }
    TKWImpressumLayout* ImpressumLayout() const { return FImpressum; }
    TKWStopWatchLayout* StopWatchLayout() const { return FStopWatch; }

private:
    void Show(const QString& ACaption, QWidget* AContent);

    QWidget& FWindow;
    TKWPopup& FPopup;
    TKWDataManagement& FVisits;
    TKWDialogService& FDialogs;
    std::function<void()> FReenter;
    TKWKommentarPopup* FKommentar = nullptr;
    TKWPageSelection* FEnabledPages = nullptr;
    TKWImpressumLayout* FImpressum = nullptr;
    TKWStopWatchLayout* FStopWatch = nullptr;
    std::function<QWidget*()> FQuickEditor;
};
