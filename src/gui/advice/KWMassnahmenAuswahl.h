#pragma once

#include "core/advice/KWUrsachenAuswahlDaten.h"
#include "core/navigation/KWPage.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidgetItem;
class TKWAuswahlListView;
class TKWDataStore;
class TKWMassnahmePopupGrid;
class TKWMassnahmenRueckblick;
class TKWPopup;

// The measure page, "BeratungMassnahmen": on the left the chosen cause areas, on the right the
// measures that serve the weak points through them, by relevance. The advisor ticks measures
// and gives a ticked one a priority and a note in the popup; leaving the page stores the ticked
// measures in list order as measure "|" priority "|" note. Tapping a cause area marks its
// measures. A follow-up reviews the measures agreed on the previous visit above the list.
class TKWMassnahmenAuswahl final : public QWidget, public IKWPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWMassnahmenAuswahl)

public:
    TKWMassnahmenAuswahl(TKWDataStore& ADatastore, TKWPopup& APopup, QWidget* AParent);

    void Init() override;
    // Refills both lists from the chosen cause areas, the weak points and the stored measures.
    void Enter() override;
    // Stores the ticked measures; always allowed.
    bool Leave() override;
    // Makes the ticked measures, in list order with their priorities and notes, the visit's
    // chosen measures.
    void CommitPendingEntries() override;
    // Called when the advisor asks for the report, after the ticked measures were stored.
    void SetOnBericht(std::function<void()> AHandler) { FOnBericht = std::move(AHandler); }

private:
    void BerichtClicked();
    void FillUrsachen(const QStringList& AUrsachen);
    void FillMassnahmen(const QStringList& ASelected);
    void RefreshTexts(int ARow);
    void UrsacheTapped(QListWidgetItem* AItem);
    void MassnahmeTapped(QListWidgetItem* AItem, TKWTapZone AZone);
    void ShowEditor(int ARow);
    bool EditorClosed();

    int FListViewWidth = 400;
    TKWAuswahlListView* FListViewUrsachen = nullptr;
    TKWAuswahlListView* FListViewMassnahmen = nullptr;
    TKWMassnahmenRueckblick* FRueckblick = nullptr;
    TKWDataStore& FDatastore;
    // The measures that are ticked.
    QStringList FSelectedMassnahmen;
    // One measure entry per row of the measure list, with the priority and note as typed.
    QStringList FAllMassnahmenEntries;
    TKWPopup& FPopup;
    // The editing grid of the last opening; a new one for every opening.
    QPointer<TKWMassnahmePopupGrid> FMassnahmeGrid;
    std::function<void()> FOnBericht;
    bool FIsRefreshing = false;
};
