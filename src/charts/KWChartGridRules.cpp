#include "KWChartGridRules.h"

#include "KWIndikator.h"
#include "KWNumberFormat.h"
#include "KWTranslateUtil.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype SectionPrefixLength = 5;

struct TSection
{
    const char* Prefix;
    const char* Title;
};

const TSection Sections[] = {{"Betri", "Betriebsdaten"},      {"FnkLa", ""},
                             {"FnkHy", ""},                   {"Mngmt", "Haltungsmanagement"},
                             {"Fress", "Fressbereich"},       {"Liege", "Liegeboxensystem"},
                             {"BoxGa", ""}};

} // namespace

QString KWGridValueText(double AValue, double ATotal, double AReferenz)
{
    return KWFormat(KWTranslate(QStringLiteral("%3.0f%% = %2.0f von %2.0f  (%s:%3.0f%%)")),
                    {AValue, ATotal * AValue / 100, ATotal, KWTranslate(QStringLiteral("Richtw.")),
                     AReferenz});
}

bool KWGridValueIsRed(double AValue, double AReferenz)
{
    return AValue > AReferenz && AValue > 1;
}

int KWGridBoxWidth(int APanelWidth, double AValue, double AMax)
{
    if (AMax <= 0 || std::isnan(AValue))
        return 0;
    return std::clamp(static_cast<int>(std::lround(APanelWidth * AValue / AMax)), 0, APanelWidth);
}

QString KWGridFirstWord(const QString& AText)
{
    const QString Trimmed = AText.trimmed();
    const qsizetype Blank = Trimmed.indexOf(u' ');
    return Blank < 0 ? Trimmed : Trimmed.left(Blank);
}

QString KWTextGridSection(const QString& AID)
{
    const QString Prefix = AID.left(SectionPrefixLength);
    for (const TSection& Section : Sections)
        if (Prefix == QLatin1String(Section.Prefix))
            return QString::fromUtf8(Section.Title).trimmed();
    return Prefix;
}

// A recorded figure is shown as it is; a code's label is a German text.
QString KWTextGridValueText(const TKWIndikator& AIndikator)
{
    double Number = 0;
    const QString Value = AIndikator.ValueText();
    return KWFormat(KWTranslate(QStringLiteral("%s  (Ziel: %s)")),
                    {KWTryStrToFloat(Value, Number) ? Value : KWTranslate(Value),
                     KWTranslate(AIndikator.TargetValueText())});
}
