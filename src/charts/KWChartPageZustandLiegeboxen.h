#pragma once

#include "KWChartPageThreeCharts.h"

// The cubicle condition page: soiling, organic cover of raised cubicles and hollows of deep-bedded ones.
class TKWChartPageZustandLiegeboxen final : public TKWChartPageThreeCharts
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWChartPageZustandLiegeboxen)

public:
    TKWChartPageZustandLiegeboxen(QWidget* AOwner, TKWPopup& APopup, const TKWIndikatorList& AIndicatorList,
                         const QString& APageId);
};
