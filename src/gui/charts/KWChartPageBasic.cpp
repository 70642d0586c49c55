#include "gui/charts/KWChartPageBasic.h"

#include "core/base/KWStyle.h"
#include "core/base/KWTranslateUtil.h"
#include "core/charts/KWChartData.h"
#include "core/engine/KWIndikator.h"
#include "gui/recording/KWPageSupport.h"
#include "gui/widgets/KWPopup.h"
#include "gui/widgets/KWSwitch.h"

#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int RatingLayoutMargin = 10;
// Added to the content's width and height, as room around the four controls.
constexpr int RatingLayoutRoom = 40;

} // namespace

TKWChartPageBasic::TKWChartPageBasic(QWidget* AOwner, TKWPopup& APopup,
                                     const TKWIndikatorList& AIndicatorList, const QString& APageId)
    : QWidget(AOwner), FPopup(APopup), FIndicatorList(AIndicatorList), FPageId(APageId)
{
    setObjectName(APageId);
    BuildRatingLayout();
}

const QStringList& TKWChartPageBasic::RatingItems()
{
    static const QStringList Items{QString(), QStringLiteral("--"), QStringLiteral("-"),
                                   QStringLiteral("o"), QStringLiteral("+")};
    return Items;
}

// The popup content: the indicator's value beside "Wert", so the advisor rates what was
// recorded, its values on the farm's last visits beside "Verlauf" (only for a farm with earlier
// visits), the rating box beside "Bewertung" and the weak-point switch beside "Schwachstelle".
// It lives hidden on the page and is lent to the popup while it is shown.
void TKWChartPageBasic::BuildRatingLayout()
{
    FRatingLayout = new QWidget(this);
    FRatingLayout->setObjectName(QStringLiteral("RatingLayout"));
    FRatingLayout->hide();
    FRatingGrid = new QGridLayout(FRatingLayout);
    FRatingGrid->setContentsMargins(RatingLayoutMargin, RatingLayoutMargin, RatingLayoutMargin,
                                    RatingLayoutMargin);
    const QString Wert = KWTranslate(QStringLiteral("Wert"));
    const QString Bewertung = KWTranslate(QStringLiteral("Bewertung"));
    const QString Schwachstelle = KWTranslate(QStringLiteral("Schwachstelle"));
    auto* ValueCaption = new QLabel(Wert, FRatingLayout);
    FValueLabel = new QLabel(FRatingLayout);
    FValueLabel->setObjectName(QStringLiteral("RatingValue"));
    FValueLabel->setAccessibleName(Wert);
    const QString Verlauf = KWTranslate(QStringLiteral("Verlauf"));
    FVerlaufCaption = new QLabel(Verlauf, FRatingLayout);
    FVerlaufLabel = new QLabel(FRatingLayout);
    FVerlaufLabel->setObjectName(QStringLiteral("RatingVerlauf"));
    FVerlaufLabel->setAccessibleName(Verlauf);
    FVerlaufLabel->setTextFormat(Qt::RichText);
    auto* RatingLabel = new QLabel(Bewertung, FRatingLayout);
    auto* WeaknessLabel = new QLabel(Schwachstelle, FRatingLayout);
    FRatingCombobox = new QComboBox(FRatingLayout);
    FRatingCombobox->setObjectName(QStringLiteral("RatingCombobox"));
    FRatingCombobox->setAccessibleName(Bewertung);
    FRatingCombobox->addItems(RatingItems());
    FRatingCombobox->setMinimumHeight(KWStyle::TouchTarget);
    FWeaknessSwitch = new TKWSwitch(FRatingLayout);
    FWeaknessSwitch->setObjectName(QStringLiteral("WeaknessSwitch"));
    FWeaknessSwitch->setAccessibleName(Schwachstelle);
    const std::pair<QWidget*, QWidget*> Rows[] = {{ValueCaption, FValueLabel},
                                                  {FVerlaufCaption, FVerlaufLabel},
                                                  {RatingLabel, FRatingCombobox},
                                                  {WeaknessLabel, FWeaknessSwitch}};
    for (int Row = 0; Row < static_cast<int>(std::size(Rows)); ++Row) {
        FRatingGrid->addWidget(Rows[Row].first, Row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        FRatingGrid->addWidget(Rows[Row].second, Row, 1,
                               Rows[Row].second == FRatingCombobox
                                   ? Qt::Alignment()
                                   : Qt::AlignLeft | Qt::AlignVCenter);
    }
    connect(FRatingCombobox, &QComboBox::currentIndexChanged, this,
            &TKWChartPageBasic::RatingComboboxChanged);
    connect(FWeaknessSwitch, &TKWSwitch::toggled, this, &TKWChartPageBasic::WeaknessSwitchChanged);
}

bool TKWChartPageBasic::Leave()
{
    return KWFinishLeave(this, FPageId, VisitFolder());
}

// As wide as the widest caption and the widest control side by side, as high as the shown rows
// with their higher piece each, with room around them; the value and trend shown decide too.
void TKWChartPageBasic::FitRatingLayout()
{
    int Captions = 0;
    int Controls = 0;
    int Height = RatingLayoutRoom;
    for (int Row = 0; Row < FRatingGrid->rowCount(); ++Row) {
        const QWidget* CaptionWidget = FRatingGrid->itemAtPosition(Row, 0)->widget();
        if (CaptionWidget->isHidden())
            continue;
        const QSize Caption = CaptionWidget->sizeHint();
        const QSize Control = FRatingGrid->itemAtPosition(Row, 1)->widget()->sizeHint();
        Captions = std::max(Captions, Caption.width());
        Controls = std::max(Controls, Control.width());
        Height += std::max(Caption.height(), Control.height());
    }
    // Never less than the grid asks for with its spacing, or the trend's last lines are cut.
    FRatingLayout->resize(
        QSize(Captions + Controls + RatingLayoutRoom, Height).expandedTo(FRatingGrid->sizeHint()));
}

void TKWChartPageBasic::RateIndicator(TKWIndikator& AIndicator)
{
    FCurrentPopupIndicator = &AIndicator;
    FValueLabel->setText(KWShownValue(AIndicator));
    ShowVerlauf(AIndicator);
    FitRatingLayout();
    {
        const TKWRefreshGuard Guard(FIsRefreshing, true);
        FRatingCombobox->setCurrentIndex(
            static_cast<int>(RatingItems().indexOf(AIndicator.Rating())));
        FWeaknessSwitch->setChecked(AIndicator.Weakness());
    }
    FPopup.SetCaption(AIndicator.Definition().Text);
    FPopup.SetContent(FRatingLayout, paCenter);
    FPopup.Show();
}

// A small table of date and value per visit, oldest first; values not recorded are muted.
void TKWChartPageBasic::ShowVerlauf(const TKWIndikator& AIndicator)
{
    const std::vector<TKWVerlaufEintrag> Verlauf = KWVerlauf(AIndicator, QDate());
    FVerlaufCaption->setHidden(Verlauf.empty());
    FVerlaufLabel->setHidden(Verlauf.empty());
    QString Table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    QStringList Spoken;
    const QString Muted = QColor::fromRgba(KWStyle::DetailTextColor).name();
    for (const TKWVerlaufEintrag& Eintrag : Verlauf) {
        const QString Colour =
            Eintrag.Recorded ? QString() : QStringLiteral(" style=\"color:%1\"").arg(Muted);
        Table += QStringLiteral("<tr><td>%1</td><td width=\"16\"></td><td%2>%3</td></tr>")
                     .arg(Eintrag.Datum.toHtmlEscaped(), Colour, Eintrag.Wert.toHtmlEscaped());
        Spoken << Eintrag.Datum + QStringLiteral(": ") + Eintrag.Wert;
    }
    FVerlaufLabel->setText(Table + QStringLiteral("</table>"));
    FVerlaufLabel->setAccessibleDescription(Spoken.join(QStringLiteral(", ")));
}

void TKWChartPageBasic::RatingComboboxChanged(int AIndex)
{
    if (FIsRefreshing || !FCurrentPopupIndicator || AIndex < 0)
        return;
    FCurrentPopupIndicator->SetRating(FRatingCombobox->itemText(AIndex));
    RatingChanged();
}

void TKWChartPageBasic::WeaknessSwitchChanged(bool AChecked)
{
    if (FIsRefreshing || !FCurrentPopupIndicator)
        return;
    FCurrentPopupIndicator->SetWeakness(AChecked);
    RatingChanged();
}
