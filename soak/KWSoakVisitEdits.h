#pragma once

#include "core/base/KWJson.h"

#include <QHash>
#include <QList>
#include <QString>

// What the window's driver changes in the visit, and the words it reports with: the driver and
// the run that checks the saves share them.

// One entry field the driver types into: the page that shows it, the area table and field it
// writes, and whether it takes a whole number.
struct TKWSoakEdit
{
    QString PageId;
    QString Area;
    QString Field;
    bool Number = false;

    // "Area.Field", the key of the field in every record of values.
    QString Key() const { return Area + u'.' + Field; }
};

// The fields the driver types into, on four recording pages. The farm name and the barn are
// among them: the database keeps both beside the visit document as well.
const QList<TKWSoakEdit>& KWSoakEdits();

// The text of every field of KWSoakEdits in a visit document, by key; a field the document does
// not hold is left out.
QHash<QString, QString> KWSoakEditValues(const TKWJson& ADocument);

// The lines the driver writes to its standard output, one per event, each written whole
// before it goes on:
//   READY                      the window is shown on the farm selection
//   OPENED                     the visit is open for editing
//   EDIT <key> <value>         it is about to type the value (no blanks) into the field
//   SAVED                      a save of the visit has finished
//   FAILED <text>              the driver cannot go on (then it ends)
namespace KWSoakLine {
inline constexpr char Ready[] = "READY";
inline constexpr char Opened[] = "OPENED";
inline constexpr char Edit[] = "EDIT";
inline constexpr char Saved[] = "SAVED";
inline constexpr char Failed[] = "FAILED";
} // namespace KWSoakLine
