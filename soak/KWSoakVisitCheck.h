#pragma once

#include "KWSoakVisitLedger.h"

#include <QString>
#include <QStringList>

// The visit the kill test works on: the key of its database row and its folder.
struct TKWSoakVisitKey
{
    QString UUID;
    QString Timestamp;
};

// Looks at the database file after a kill, as the next start of the program finds it: it passes
// SQLite's integrity check, the program opens it and the visit's document, the farm row and the
// visit row agree (one transaction writes them), and the document loads into a visit document.
// Fills AStored.Database; returns what is wrong, empty when nothing is.
QStringList KWInspectSoakDatabase(const QString& ADatabase, const TKWSoakVisitKey& AVisit,
                                  TKWSoakStored& AStored);

// Looks at every file below the data folder after a kill: no visit folder holds a half-written
// file (each visit document parses, each picture is a whole PNG) or a file the program does not
// write; besides the visit folders only the log. A write killed between its temporary file and
// the rename may leave the temporary file, but none may outlive the next write of its file.
// Fills AStored.File from the visit's "BeratungVoll.json" and AStored.Leftovers; returns what
// is wrong.
QStringList KWInspectSoakDataFolder(const TKWSoakVisitKey& AVisit, TKWSoakStored& AStored);
