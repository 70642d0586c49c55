#pragma once

#include "KWChartPageBasic.h"

class TKWChartIndicatorsList;

// An evaluation page with one chart over its whole list.
class TKWChartPageStandard final : public TKWChartPageBasic
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWChartPageStandard)

public:
    // AChartTitle before translation; ADrawZielwertLine draws the target as a line.
    TKWChartPageStandard(QWidget* AOwner, TKWPopup& APopup, const TKWIndikatorList& AIndicatorList,
                         const QString& APageId, const QString& AChartTitle,
                         bool ADrawZielwertLine = false);

    void Init() override;
    void Enter() override;

protected:
    void RatingChanged() override;

private:
    TKWChartIndicatorsList* FChart;
};
