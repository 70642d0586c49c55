#pragma once

#include "KWChartPageBasic.h"

#include <array>

class TKWChartIndicatorsList;

// An evaluation page of up to three charts side by side, three indicators each. A chart whose
// values are all 0 is hidden and the shown ones share the width; the first is always shown.
class TKWChartPageThreeCharts : public TKWChartPageBasic
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWChartPageThreeCharts)

public:
    // ATitles before translation; AReferenzLine switches the reference to a line after Init,
    // so the bars keep the places they have with both lines off.
    TKWChartPageThreeCharts(QWidget* AOwner, TKWPopup& APopup, const TKWIndikatorList& AIndicatorList,
                            const QString& APageId, const std::array<QString, 3>& ATitles,
                            bool AReferenzLine);

    void Init() override;
    void Enter() override;

protected:
    void RatingChanged() override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void PlaceCharts();

    std::array<TKWIndikatorList, 3> FLists;
    std::array<TKWChartIndicatorsList*, 3> FChartList;
    std::vector<bool> FShown;
    bool FReferenzLine;
};
