#pragma once

#include "core/engine/KWIndikator.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

using TKWIndikatorList = QList<TKWIndikator*>;

// The three bar series of an evaluation chart, in the order they stand within a group.
enum TKWChartSeries
{
    csEigenerBetrieb,
    csReferenz,
    csZielwert
};
inline constexpr int KWChartSeriesCount = 3;

// What a page decides about one chart before it is set up.
struct TKWChartFlags
{
    // Title before translation.
    QString Title;
    // The total count follows the title (percentages and scores only).
    bool ChartNgesamt = true;
    // Target or reference as one line across the plot instead of bars.
    bool DrawZielwertLine = false;
    bool DrawReferenzLine = false;
    // One bar group per calculation detail (block) before the total.
    bool ShowDetailValues = false;
};

// Width of a series' bars as a share of its third of the group, and how far they are moved
// sideways as a share of their own width; both in percent.
struct TKWBarLayout
{
    double WidthPercent;
    double OffsetPercent;
};
using TKWBarLayouts = std::array<TKWBarLayout, KWChartSeriesCount>;

// The bars of a chart whose target or reference is drawn as a line stand where the remaining
// bars read best: the own bar alone in the middle, or own and reference side by side.
TKWBarLayouts KWChartBarLayouts(bool ADrawZielwertLine, bool ADrawReferenzLine);

// The value axis, taken from the first indicator's definition.
struct TKWChartAxis
{
    double Min = 0;
    double Max = 0;
    double Inc = 0;
    TValueType ValueType = vtText;
    int MinorTicks = 0;
};
TKWChartAxis KWChartAxis(const TKWIndikatorDefinition& ADefinition);
// A major tick's label: "40" for scores and counts, "40 %" for percentages, none for texts.
QString KWChartAxisLabel(const TKWChartAxis& AAxis, double AValue);

// One bar group: an indicator's total or one of its details.
struct TKWChartGroup
{
    TKWIndikator* Indikator = nullptr;
    // Only this group of its indicator carries the rating and weak-point marks.
    bool Marks = false;
    // The bottom-axis label, translated; bold for a main indicator.
    QString Label;
    bool Bold = false;
    double Value = 0;
    // Whether the value was recorded at all; one that was not has no own bar, and its text says
    // so instead of a number.
    bool Recorded = true;
    // Bar heights by series; none where the series is a line or has no value to show.
    std::array<std::optional<double>, KWChartSeriesCount> Bars;
    // The text over the own bar; lines separated by "\n".
    QString ValueMark;
    // Where the marks sit: above the highest bar, but never above 85 % of the axis.
    double Anchor = 0;
    // The value of the visit this one follows up, where it can stand on the axis. Only a total
    // carries it: the blocks of a detail group are counted anew on every visit, so a block of
    // then is not this block. None either when that visit did not record it.
    std::optional<double> Previous;
    // The previous visit's value as texts read it ("nicht erfasst" when it was not recorded);
    // empty where there is none.
    QString PreviousText;
};

// Everything a chart shows that does not depend on its size.
struct TKWChartData
{
    // Translated, with the total count when asked for.
    QString Title;
    TKWChartAxis Axis;
    std::vector<TKWChartGroup> Groups;
    // Group of the main indicator's total, -1 when there is none.
    int MainItemIdx = -1;
    std::optional<double> ReferenzLine;
    std::optional<double> ZielwertLine;
};

// The chart of AIndikatoren, whose values are current (RefreshValue). Ratings and weak points
// are read when the chart is drawn, so a rating change needs no rebuild.
TKWChartData KWBuildChartData(const TKWIndikatorList& AIndikatoren, const TKWChartFlags& AFlags);
// The text over an own bar of value AValue: the count of animals for counts and percentages
// ("n = 10"; with the detail's own denominator ADenominator on a second line when it is not
// the total ATotal), the value with one decimal otherwise.
QString KWChartValueMark(TValueType AType, double AValue, qint64 ADenominator, qint64 ATotal);
// A value as texts about charts read it: at most one decimal, " %" after a percentage, and
// "keine Angabe" for none (not a number or below 0, as a missing reference).
QString KWChartValueText(double AValue, TValueType AType);
// Shown instead of a value whose recordings were never made.
QString KWNotRecordedText();
// An indicator's current value as the evaluation shows it, in the current number format:
// "nicht erfasst" when it was not recorded, a code's text or the figure for code indicators,
// the value as charts read it otherwise.
QString KWShownValue(const TKWIndikator& AIndikator);
// The same for the value on the visit this one follows up; empty for a visit that follows none.
QString KWShownPreviousValue(const TKWIndikator& AIndikator);

// One visit of an indicator's trend: its date as text and the value as the evaluation shows it
// ("nicht erfasst" when that visit did not record it).
struct TKWVerlaufEintrag
{
    QString Datum;
    QString Wert;
    bool Recorded = true;
};
// The indicator's trend: its values on the farm's earlier visits, oldest first, then its value
// now, dated ADatum ("diese Beratung" for an invalid date); empty when the farm has no earlier
// visit. An earlier visit without date is dated by the day it was created.
std::vector<TKWVerlaufEintrag> KWVerlauf(const TKWIndikator& AIndikator, const QDate& ADatum);
// Whether anything was recorded: some recorded group has a value above 0.
bool KWChartHasData(const TKWChartData& AData);
// What assistive technology reads for the chart: per group the label, value, reference, target,
// previous value, rating and weak-point mark, one group per line; the hint when nothing was
// recorded.
QString KWChartDescription(const TKWChartData& AData);
// Shown instead of a chart without recordings.
QString KWChartNoDataText();
