#pragma once

#include "core/base/KWException.h"

#include <QString>

class TKWField;
class TKWMemTable;

// What the user is told when AText, typed into the row labelled ALabel (as shown, without the
// mandatory mark), cannot be stored in AField; empty when it can.
QString KWEntryRefusal(const TKWField& AField, const QString& AText, const QString& ALabel);

// The one way an editor writes what was typed: the current record of ATable (a new one on an
// empty table) takes AText in field AFieldName and is posted. A text the field cannot take
// raises EKWEntryRefused and leaves the table as it was.
void KWWriteTypedEntry(TKWMemTable& ATable, const QString& AFieldName, const QString& AText,
                       const QString& ALabel);
