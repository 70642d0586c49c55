#pragma once

#include "KWAdvisorTokens.h"
#include "KWDataStoreStorage.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

struct TKWUpload;

// Who may upload: advisors with a token, each within the daily quota; with Open also senders
// without a token (for a single trusted network), who have no quota.
struct TKWAccessRules
{
    bool Open = false;
    TKWQuota Quota;
};

// The answer to an upload as far as access goes: the HTTP status, its short plain-text reason
// and, for 429, the seconds until the quota allows uploads again.
struct TKWAccessAnswer
{
    int Status = 200;
    QString Reason;
    int RetryAfterSeconds = 0;
};

// The data store's access rules: an upload needs "Authorization: Bearer TOKEN" with a token in
// use (401 otherwise, unless the rules are open and no token is sent at all); a stored visit
// belongs to the token that first stored it (409 for another token, nothing changed); a token's
// uploads and bytes per UTC day are limited (429 until the next UTC midnight). Everything it
// decides on lives in the database, so any number of processes can serve one database.
class TKWUploadAccess final
{
public:
    TKWUploadAccess(TKWDataStoreStorage& AStorage, const TKWAccessRules& ARules);

    const TKWAccessRules& Rules() const { return FRules; }

    // Who sends an upload with this Authorization header (empty when the request has none), or
    // nothing when the upload is to be refused with Unauthorised(). Raises EKWException when the
    // database fails.
    std::optional<TKWUploader> Admit(const std::string& AAuthorization);
    static TKWAccessAnswer Unauthorised(const std::string& AAuthorization);
    // Stores the upload for that sender: 200 naming the visit, 409 or 429. Raises EKWException
    // when the database fails.
    TKWAccessAnswer Store(const TKWUploader& AUploader, const TKWUpload& AUpload,
                          const QDateTime& AReceived);

private:
    TKWDataStoreStorage& FStorage;
    TKWAdvisorTokens FTokens;
    TKWAccessRules FRules;
};
