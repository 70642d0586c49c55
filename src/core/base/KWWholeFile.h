#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writing a file whole or not at all.

// Replaces the file APath with what AWrite writes into the device it is given, only once all of
// it is on disk: it goes into a temporary file beside the file, "<name>.XXXXXX", that is then
// renamed over it, so a crash never leaves half a file. A write killed between the two can leave
// its temporary file behind; every write of the file first removes those of earlier writes.
// Empty text on success, else why the file could not be written.
QString KWWriteFileWhole(const QString& APath, const std::function<bool(QIODevice&)>& AWrite);

// The name of the file whose write left the temporary file named AFileName ("<name>.XXXXXX"),
// empty when AFileName is not the name of such a temporary file.
QString KWUnfinishedWriteOf(const QString& AFileName);
