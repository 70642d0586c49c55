#pragma once

#include "core/navigation/KWPage.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class TKWIndikator;
class TKWPopup;
class TKWSwitch;
using TKWIndikatorList = QList<TKWIndikator*>;

// The base of every evaluation page: it holds the page's indicator list and the rating popup,
// in which the advisor sees an indicator's value and sets its rating and weak-point mark by hand.
// Every change is written straight into the indicator and reported through RatingChanged.
class TKWChartPageBasic : public QWidget, public IKWPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWChartPageBasic)

public:
    TKWChartPageBasic(QWidget* AOwner, TKWPopup& APopup, const TKWIndikatorList& AIndicatorList,
                      const QString& APageId);

    void Init() override {}
    void Enter() override {}
    // Saves the page's screenshot.
    bool Leave() override;

    // Opens the rating popup for AIndicator.
    void RateIndicator(TKWIndikator& AIndicator);
    // The choices of the rating boxes, empty (not rated) first.
    static const QStringList& RatingItems();

protected:
    // After every manual change; each page repaints or refreshes what shows the indicator.
    virtual void RatingChanged() {}

    const TKWIndikatorList& IndicatorList() const { return FIndicatorList; }
    const QString& PageId() const { return FPageId; }

private:
    void BuildRatingLayout();
    void FitRatingLayout();
    void ShowVerlauf(const TKWIndikator& AIndicator);
    void RatingComboboxChanged(int AIndex);
    void WeaknessSwitchChanged(bool AChecked);

    TKWPopup& FPopup;
    QLabel* FValueLabel = nullptr;
    QLabel* FVerlaufCaption = nullptr;
    QLabel* FVerlaufLabel = nullptr;
    QComboBox* FRatingCombobox = nullptr;
    TKWSwitch* FWeaknessSwitch = nullptr;
    TKWIndikator* FCurrentPopupIndicator = nullptr;
    const TKWIndikatorList& FIndicatorList;
    QWidget* FRatingLayout = nullptr;
    QGridLayout* FRatingGrid = nullptr;
    QString FPageId;
    bool FIsRefreshing = false;
};
