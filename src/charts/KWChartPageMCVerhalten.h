#pragma once

#include "KWChartPageThreeCharts.h"

// The mobility check page: behaviour, standing scores and locomotion scores; the references are lines.
class TKWChartPageMCVerhalten final : public TKWChartPageThreeCharts
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWChartPageMCVerhalten)

public:
    TKWChartPageMCVerhalten(QWidget* AOwner, TKWPopup& APopup, const TKWIndikatorList& AIndicatorList,
                         const QString& APageId);
};
