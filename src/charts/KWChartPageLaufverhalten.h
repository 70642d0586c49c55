#pragma once

#include "KWChartPageBasic.h"

class TKWChartIndicatorsList;
class TKWChartPicture;

// The walking page: head position (left) and the single observations (right), with the
// pictures of the four observations over the charts.
class TKWChartPageLaufverhalten final : public TKWChartPageBasic
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWChartPageLaufverhalten)

public:
    TKWChartPageLaufverhalten(QWidget* AOwner, TKWPopup& APopup,
                              const TKWIndikatorList& AIndicatorList, const QString& APageId);

    void Init() override;
    void Enter() override;

protected:
    void RatingChanged() override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    TKWChartPicture* NewPicture(const char* AField, int AIndicator);
    void PlaceCharts();

    TKWIndikatorList FKopfhaltungList;
    TKWIndikatorList FAuffaelligkeitList;
    TKWChartIndicatorsList* FChartKopfhaltung;
    TKWChartIndicatorsList* FChartAuffaelligkeit;
    TKWChartPicture* FImageKopfKl20;
    TKWChartPicture* FImageKopfGr20;
    TKWChartPicture* FImageLahmheit;
    TKWChartPicture* FImageDreibein;
};
