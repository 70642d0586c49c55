#pragma once

#include <QStringList>

class TKWDBUtil;
class TKWDataStoreErfassung;

// Makes the database take up every visit folder of the data folder it does not know yet, so
// that the data folder also serves to move visits between installations and to rebuild a lost
// database. The visit key comes from the folder name, the farm data from the folder's visit
// file. Every folder that cannot be imported is logged, and the import goes on.
class TKWVisitImport
{
public:
    explicit TKWVisitImport(TKWDBUtil& ADBUtil);

    void ImportBetriebsbesuche();

private:
    qsizetype ImportBatch(const QStringList& AFolders, qsizetype AFrom,
                          TKWDataStoreErfassung& AVisit);
    // Whether the database holds the visit of the folder already: a real folder whose name is
    // the visit's key.
    bool IsImported(const QString& APath) const;
    // Imports the folder of a visit the database does not hold yet.
    void ImportFolder(const QString& APath, TKWDataStoreErfassung& AVisit);

    TKWDBUtil& FDBUtil;
};
