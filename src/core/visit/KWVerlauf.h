#pragma once

#include "core/engine/KWDataStoreAuswertung.h"

#include <QString>

#include <vector>

class TKWDBUtil;

// The farm's trend: what its stored visits showed before the open one, so that a follow-up
// shows the direction over the years and not only since the last visit. Each stored visit is
// read as it is when it is opened, and its indicators are recomputed from its recordings.
class TKWVerlauf
{
public:
    // How many visits a trend shows, the open visit included.
    static constexpr int Besuche = 5;

    // What the visit stored as ADocument, created at ATimestamp, showed: its date, its measures
    // and every indicator's value. A document that cannot be read raises.
    static TKWFruehererBesuch ReadBesuch(const QString& ADocument, const QString& ATimestamp);
    // The farm AUUID's stored visits created before ATimestamp, at most Besuche - 1 of them
    // (the newest), oldest first. A visit that cannot be read is logged and left out.
    static std::vector<TKWFruehererBesuch> Load(const TKWDBUtil& ADB, const QString& AUUID,
                                                const QString& ATimestamp);
};
