#pragma once

#include "core/base/KWUtils.h"

#include <QString>

class TKWDataManagement;

// The upload of a stored visit, without the personal data of its farm, to the central data
// store. The anonymised document stays in the visit folder whatever the outcome.
class TKWVisitTransfer
{
public:
    // Uploads through the visit management's database and visit document, to the address and
    // with the key of its upload access, which learns whether the data store refused the key.
    explicit TKWVisitTransfer(TKWDataManagement& AVisits);

    // Uploads the chosen visit without its personal data. Empty on success; otherwise the
    // result the log keeps (the server's status text or the error), then an empty line and
    // what happened in the user's language, with the reassurance that the visit stays saved.
    QString TransferBetriebsbesuch(TKWAction AAction);

    // How long a silent server is waited for.
    void SetServerTimeoutMs(int AValue) { FServerTimeoutMs = AValue; }

private:
    TKWDataManagement& FVisits;
    int FServerTimeoutMs = 30000;
};
