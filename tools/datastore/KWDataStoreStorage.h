#pragma once

#include "KWDataStoreDatabase.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct TKWUpload;

// One stored upload; "Received" is the UTC time of its arrival as ISO text, "Token" the id of
// the advisor token that owns it (empty when none does).
struct TKWStoredUpload
{
    QString VisitId;
    QString DataName;
    QString DataContent;
    QString Received;
    QString Token;
};

// What one advisor token may store per UTC day.
struct TKWQuota
{
    int UploadsPerDay = 500;
    qint64 BytesPerDay = 500 * 1024 * 1024;
};

// Who stores an upload: an advisor token (its id) with its quota, or, with an empty id, a sender
// without a token, who has no quota.
struct TKWUploader
{
    QString TokenId;
    TKWQuota Quota;
};

enum class TKWStoreResult
{
    Stored,
    // The visit belongs to another token; nothing changed.
    OwnedByAnother,
    // The token's uploads or bytes of the day would pass its quota; nothing changed.
    OverQuota
};

// The uploads, one row per visit, in the data store's database (TKWDataStoreDatabase: SQLite or
// PostgreSQL). Safe to use from several threads and from several processes on one database: who
// owns a visit and how much a token stored today live in the database, and each store checks and
// changes them in one transaction.
class TKWDataStoreStorage final
{
public:
    // Opens the database (a SQLite file, created if missing, or a PostgreSQL address) and brings
    // its schema up to date; raises EKWException when that fails.
    explicit TKWDataStoreStorage(const QString& ADatabase);

    TKWDataStoreDatabase& Database() { return FDatabase; }

    // Keeps the upload under its visit id with its content exactly as given. A visit belongs to
    // the token that first stored it: that token may store it again (which replaces it), another
    // may not. A visit stored without a token belongs to none: the next sender without a token
    // replaces it, and the first token that stores it becomes its owner. The bytes of an upload
    // are those of its content in UTF-8. Raises EKWException when the database fails.
    TKWStoreResult Store(const TKWUpload& AUpload, const QDateTime& AReceived,
                         const TKWUploader& AUploader = {});
    std::optional<TKWStoredUpload> Find(const QString& AVisitId);
    int Count();

private:
    TKWDataStoreDatabase FDatabase;
};
