/*
 * Follows the driver's lines to know, per field, the last saved value and the values typed since,
 * and compares stored copies of the visit against them. Take moves the typed values into the saved
 * ones on each SAVED line. Check and AheadOfReport look at a TKWSoakStored after a kill. Settle
 * then makes the database's values the saved ones for the next round.
 */
#include "KWSoakVisitLedger.h"

#include "KWSoakVisitEdits.h"

TKWSoakVisitLedger::TKWSoakVisitLedger(TKWSoakValues AStored) : FSaved(std::move(AStored)) {}

void TKWSoakVisitLedger::Take(const QString& ALine)
{
    const QStringList Words = ALine.split(u' ');
    // An EDIT line must split into exactly three words; other lines, apart from SAVED, change
    // nothing.
    if (Words.size() == 3 && Words[0] == QLatin1String(KWSoakLine::Edit)) {
        FTyped[Words[1]] << Words[2];
    } else if (ALine == QLatin1String(KWSoakLine::Saved)) {
        for (auto Typed = FTyped.cbegin(); Typed != FTyped.cend(); ++Typed)
            FSaved[Typed.key()] = Typed.value().last();
        FTyped.clear();
        ++FSaves;
        ++FSavesThisRound;
    }
}

QStringList TKWSoakVisitLedger::Check(const TKWSoakStored& AStored) const
{
    QStringList Problems = CheckCopy(QStringLiteral("the database"), AStored.Database, nullptr);
    if (AStored.FileExists) {
        // The file may still show the values of the last check only if the window has not saved
        // since, and a file stood at that check.
        const bool EarlierFileMayStand = FSavesThisRound == 0 && FFileExisted;
        Problems << CheckCopy(QStringLiteral("BeratungVoll.json"), AStored.File,
                              EarlierFileMayStand ? &FFileBefore : nullptr);
    } else if (FSaves > 0) {
        Problems << QStringLiteral("BeratungVoll.json is missing after a finished save");
    }
    return Problems;
}

QStringList TKWSoakVisitLedger::CheckCopy(const QString& AWhat, const TKWSoakValues& AValues,
                                          const TKWSoakValues* AEarlierFile) const
{
    QStringList Problems;
    for (auto Saved = FSaved.cbegin(); Saved != FSaved.cend(); ++Saved) {
        const QString Held = AValues.value(Saved.key(), QStringLiteral("<none>"));
        if (Held == Saved.value() || FTyped.value(Saved.key()).contains(Held))
            continue;
        if (AEarlierFile && AEarlierFile->value(Saved.key()) == Held)
            continue;
        Problems << QStringLiteral("%1 holds %2 = %3, but %4 was saved%5")
                        .arg(AWhat, Saved.key(), Held, Saved.value(),
                             FTyped.contains(Saved.key())
                                 ? QStringLiteral(" (and typed since: ") +
                                       FTyped.value(Saved.key()).join(u',') + u')'
                                 : QString());
    }
    return Problems;
}

bool TKWSoakVisitLedger::AheadOfReport(const TKWSoakStored& AStored) const
{
    for (auto Typed = FTyped.cbegin(); Typed != FTyped.cend(); ++Typed) {
        const QString Saved = FSaved.value(Typed.key());
        for (const TKWSoakValues* Copy : {&AStored.Database, &AStored.File}) {
            const QString Held = Copy->value(Typed.key());
            if (Held != Saved && Typed.value().contains(Held))
                return true;
        }
    }
    return false;
}

void TKWSoakVisitLedger::Settle(const TKWSoakStored& AStored)
{
    FSaved = AStored.Database;
    FTyped.clear();
    FFileBefore = AStored.File;
    FFileExisted = AStored.FileExists;
    FSavesThisRound = 0;
}
