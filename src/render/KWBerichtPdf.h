#pragma once

#include <QString>

class QIODevice;
class TKWDataStore;
struct TKWBericht;

// The visit report as an A4 PDF: a cover, the action plan, the results of every evaluation page
// drawn by the same chart model and painter as the window, and the advisor's comment.

// Writes ABericht into ADevice; false when the device cannot take it.
bool KWWriteBerichtPdf(const TKWBericht& ABericht, QIODevice& ADevice);
// Writes the report of AVisit to APath, complete or not at all. Returns the text to show when
// it could not be written, empty otherwise.
QString KWSaveBericht(TKWDataStore& AVisit, const QString& APath);
// Writes the report of AVisit to APath (its folder made where missing) and asks the desktop to
// show it; the text to show when it could not be written or no program shows it, empty
// otherwise.
QString KWSaveAndShowBericht(TKWDataStore& AVisit, const QString& APath);
