#include "KWDataStoreStorage.h"

#include "KWDataStoreConnection.h"
#include "KWUploadValidation.h"

namespace {

// The upload replaces a stored one only where the sender owns it or nobody does; the number of
// changed rows tells which happened.
const char* const cStoreUpload =
    "INSERT INTO upload (visitid, dataname, datacontent, received, token) "
    "VALUES (:visitid, :dataname, :datacontent, :received, :token) "
    "ON CONFLICT (visitid) DO UPDATE SET dataname = excluded.dataname, "
    "datacontent = excluded.datacontent, received = excluded.received, token = excluded.token "
    "WHERE upload.token IS NULL OR upload.token = excluded.token";

// Counts the upload into the token's day unless that would pass the quota (no row changed).
const char* const cCountUpload =
    "INSERT INTO upload_day (token, day, uploads, bytes) VALUES (:token, :day, 1, :bytes) "
    "ON CONFLICT (token, day) DO UPDATE SET uploads = upload_day.uploads + 1, "
    "bytes = upload_day.bytes + excluded.bytes "
    "WHERE upload_day.uploads < :maxuploads AND upload_day.bytes + excluded.bytes <= :maxbytes";

const char* const cMarkTokenUsed = "UPDATE token SET last_used = :used WHERE id = :token";

qint64 Utf8Length(QStringView AText)
{
    qint64 Length = 0;
    for (const QChar Char : AText) {
        const char16_t Unit = Char.unicode();
        // A surrogate pair is one character of four bytes: two for each half.
        Length += Unit < 0x80 ? 1 : Unit < 0x800 ? 2 : Char.isSurrogate() ? 2 : 3;
    }
    return Length;
}

QString IsoText(const QDateTime& ATime)
{
    return ATime.toUTC().toString(Qt::ISODate);
}

QVariant TextOrNull(const QString& AText)
{
    return AText.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(AText);
}

// Whether the token may count one more upload of ABytes today; nothing is counted otherwise.
bool CountAgainstQuota(TKWDataStoreConnection& AConnection, const TKWUploader& AUploader,
                       const QDateTime& AReceived, qint64 ABytes)
{
    if (AUploader.Quota.UploadsPerDay < 1 || ABytes > AUploader.Quota.BytesPerDay)
        return false;
    return AConnection.Change(
               QString::fromLatin1(cCountUpload),
               {{QStringLiteral(":token"), AUploader.TokenId},
                {QStringLiteral(":day"), AReceived.toUTC().date().toString(Qt::ISODate)},
                {QStringLiteral(":bytes"), ABytes},
                {QStringLiteral(":maxuploads"), AUploader.Quota.UploadsPerDay},
                {QStringLiteral(":maxbytes"), AUploader.Quota.BytesPerDay}}) == 1;
}

} // namespace

TKWDataStoreStorage::TKWDataStoreStorage(const QString& ADatabase) : FDatabase(ADatabase) {}

TKWStoreResult TKWDataStoreStorage::Store(const TKWUpload& AUpload, const QDateTime& AReceived,
                                          const TKWUploader& AUploader)
{
    TKWStoreResult Result = TKWStoreResult::Stored;
    FDatabase.Use([&](TKWDataStoreConnection& AConnection) {
        TKWDataStoreTransaction Transaction(AConnection);
        const int Stored =
            AConnection.Change(QString::fromLatin1(cStoreUpload),
                               {{QStringLiteral(":visitid"), AUpload.VisitId},
                                {QStringLiteral(":dataname"), AUpload.DataName},
                                {QStringLiteral(":datacontent"), AUpload.DataContent},
                                {QStringLiteral(":received"), IsoText(AReceived)},
                                {QStringLiteral(":token"), TextOrNull(AUploader.TokenId)}});
        if (Stored != 1) {
            Result = TKWStoreResult::OwnedByAnother;
            return;
        }
        if (!AUploader.TokenId.isEmpty()) {
            if (!CountAgainstQuota(AConnection, AUploader, AReceived,
                                   Utf8Length(AUpload.DataContent))) {
                Result = TKWStoreResult::OverQuota;
                return;
            }
            AConnection.Change(QString::fromLatin1(cMarkTokenUsed),
                               {{QStringLiteral(":used"), IsoText(AReceived)},
                                {QStringLiteral(":token"), AUploader.TokenId}});
        }
        Transaction.Commit();
    });
    return Result;
}

std::optional<TKWStoredUpload> TKWDataStoreStorage::Find(const QString& AVisitId)
{
    QList<TKWSqlRow> Rows;
    FDatabase.Use([&](TKWDataStoreConnection& AConnection) {
        Rows = AConnection.Select(
            QStringLiteral("SELECT dataname, datacontent, received, token FROM upload "
                           "WHERE visitid = :visitid"),
            {{QStringLiteral(":visitid"), AVisitId}});
    });
    if (Rows.isEmpty())
        return std::nullopt;
    const TKWSqlRow& Row = Rows.first();
    return TKWStoredUpload{AVisitId, Row[0].toString(), Row[1].toString(), Row[2].toString(),
                           Row[3].toString()};
}

int TKWDataStoreStorage::Count()
{
    int Count = 0;
    FDatabase.Use([&](TKWDataStoreConnection& AConnection) {
        Count = AConnection.Select(QStringLiteral("SELECT COUNT(*) FROM upload"))
                    .value(0)
                    .value(0)
                    .toInt();
    });
    return Count;
}
