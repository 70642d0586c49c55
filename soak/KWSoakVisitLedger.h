#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What one stored copy of the visit holds: the value text of every field the driver types
// into, by key (KWSoakEdits).
using TKWSoakValues = QHash<QString, QString>;

// The visit as the database and the visit folder hold it after a kill.
struct TKWSoakStored
{
    TKWSoakValues Database;
    // "BeratungVoll.json" of the visit folder; FileExists is false while there is none.
    bool FileExists = false;
    TKWSoakValues File;
    // Temporary files that writes killed before their rename left in the visit folders, as
    // "<folder>/<name>".
    QStringList Leftovers;
};

// The run's account of the visit, kept from the driver's lines: the values of the last save the
// window finished, and the values typed since, which a save that was under way at the kill may
// or may not have written. After a kill the stored visit must hold, field by field, the saved
// value or one typed since.
class TKWSoakVisitLedger
{
public:
    // AStored: the visit as the run made it, before the first window opened it.
    explicit TKWSoakVisitLedger(TKWSoakValues AStored);

    // One line the driver reported (KWSoakLine); lines of other kinds are not the ledger's.
    void Take(const QString& ALine);
    // Why the stored visit does not hold what was saved; empty when it does.
    QStringList Check(const TKWSoakStored& AStored) const;
    // The stored visit holds a value typed after the last save the driver reported: the kill
    // came while a save was under way, or before its report.
    bool AheadOfReport(const TKWSoakStored& AStored) const;
    // After a kill: what the database now holds is what the next window opens, and the file
    // stays as it is until that window saves.
    void Settle(const TKWSoakStored& AStored);

    // Saves the driver reported as finished, over the whole run.
    int Saves() const { return FSaves; }
    // Saves reported since the last Settle.
    int SavesThisRound() const { return FSavesThisRound; }

private:
    QStringList CheckCopy(const QString& AWhat, const TKWSoakValues& AValues,
                          const TKWSoakValues* AEarlierFile) const;

    TKWSoakValues FSaved;
    QHash<QString, QStringList> FTyped;
    // The file as the last check found it: until the window saves again, a save that was
    // killed between writing the file and its database rows may have left it ahead.
    TKWSoakValues FFileBefore;
    bool FFileExisted = false;
    int FSaves = 0;
    int FSavesThisRound = 0;
};
