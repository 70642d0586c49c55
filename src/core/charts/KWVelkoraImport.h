#pragma once

#include <QDateTime>
#include <QString>

class TKWMemTable;

// The udder-health report of the milk recording organisation, as downloaded.
inline const QString KWVelkoraReportName = QStringLiteral("EntwicklungEutergesundheit.csv");

// More animals than any herd holds: a count or total beyond it is a misreading of its row.
inline constexpr int KWVelkoraMaxAnimals = 100000;

// A number of a report column: everything but digits, "," and "." around it is dropped; a
// lone "," or "." is the decimal point ("70,0 %" and "70.0" both read 70); with both, the last
// one is. ADefault when no single number remains; a number too large for a double is infinite.
double KWVelkoraNumber(const QString& AText, double ADefault);

// What reading the report came to; only vlGeladen changes the visit.
enum TKWVelkoraLoad
{
    vlGeladen,
    vlFehlt,   // no file at the path
    vlLeer,    // a file without any field: zero bytes, or only empty lines
    vlUnlesbar // a file that cannot be opened
};

// Reads the report at APath into the one record of the area "Velkora": the date of ANow and,
// for each recognised row, the animals concerned and the animals the share refers to (the
// count divided by the share), both rounded. A row whose share is missing or not above 0, or
// whose count or total lies outside 0 to KWVelkoraMaxAnimals, is skipped with a log entry. Unless
// the report is read, the table stays unchanged.
TKWVelkoraLoad KWLoadVelkoraReport(const QString& APath, TKWMemTable& AVelkora,
                                   const QDateTime& ANow);
