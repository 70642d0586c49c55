#pragma once

#include "core/navigation/KWNavigation.h"

#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

// The bar above the pages: back and save on the left, the page's title and hint in the middle,
// the tool buttons (comment, quick entry, stopwatch, page selection, information) on the right.
// A save confirmed by the save button shows beside it for a few seconds.
class TKWToolBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWToolBar)

public:
    explicit TKWToolBar(QWidget* AParent);

    QToolButton* BackButton() const { return FBackButton; }
    QToolButton* SaveButton() const { return FSaveButton; }
    QToolButton* KommentarButton() const { return FKommentarButton; }
    QToolButton* QuickEditButton() const { return FQuickEditButton; }
    QToolButton* StoppuhrButton() const { return FStoppuhrButton; }
    QToolButton* EnabledPagesButton() const { return FEnabledPagesButton; }
    QToolButton* ImpressumButton() const { return FImpressumButton; }
    QLabel* TitleLabel() const { return FTitleLabel; }
    QLabel* HintLabel() const { return FHintLabel; }

    // Shows the buttons the shown page offers (the tab bar is not the bar's).
    void ShowButtons(const TKWToolButtonsShown& AShown);
    // "Gespeichert 14:03" for a few seconds; the time tells that this tap saved, also while the
    // last confirmation still stands.
    void ShowSaved();
    // A save that fails must not leave an earlier confirmation standing.
    void HideSaved();

private:
    QToolButton* CreateButton(const QString& AName, const QString& AIcon, const QString& AFunction);
    QLayout* CreateLeft();
    QLayout* CreateRight();
    QWidget* CreateTitle();

    QToolButton* FBackButton = nullptr;
    QToolButton* FSaveButton = nullptr;
    QToolButton* FKommentarButton = nullptr;
    QToolButton* FQuickEditButton = nullptr;
    QToolButton* FStoppuhrButton = nullptr;
    QToolButton* FEnabledPagesButton = nullptr;
    QToolButton* FImpressumButton = nullptr;
    QLabel* FTitleLabel = nullptr;
    QLabel* FHintLabel = nullptr;
    QLabel* FSavedLabel = nullptr;
    QTimer* FSavedTimer = nullptr;
};
