#pragma once

#include "KWChartPageBasic.h"

class TKWChartIndicatorsList;

// The cubicle comfort page: acceptance (left) and acceptance with the comfort index (right),
// each block by block before the total, reference and target drawn as lines.
class TKWChartPageLiegeboxenKomfort final : public TKWChartPageBasic
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWChartPageLiegeboxenKomfort)

public:
    TKWChartPageLiegeboxenKomfort(QWidget* AOwner, TKWPopup& APopup,
                                  const TKWIndikatorList& AIndicatorList, const QString& APageId);

    void Init() override;
    void Enter() override;

protected:
    void RatingChanged() override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void PlaceCharts();

    TKWIndikatorList FAkzeptanzList;
    TKWIndikatorList FKomfortList;
    TKWChartIndicatorsList* FChartAkzeptanz;
    TKWChartIndicatorsList* FChartKomfort;
};
