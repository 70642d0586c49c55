#pragma once

#include "KWJson.h"

#include <QStringList>

#include <ostream>

// `evaluate [--format json|csv] FILE...`: every indicator of each visit document, recomputed
// from its recordings, with the advisor's ratings as stored. Returns the exit code (TKWCliExit).
int KWCliEvaluate(const QStringList& AArgs, std::ostream& AOut, std::ostream& AErr);

// The visit document of a file, read once: an object whose parts "Erfassung" and "Auswertung",
// when present, are objects. Raises with the reason otherwise.
TKWJson KWCliReadDocument(const QString& APath);
