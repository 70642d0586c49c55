#include "KWUploadAccess.h"

#include "KWUploadValidation.h"

#include <QRegularExpression>

namespace {

// The token of a "Bearer" header (the scheme in any case), or empty text.
QString BearerToken(const std::string& AAuthorization)
{
    static const QRegularExpression Pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[Bb][Ee][Aa][Rr][Ee][Rr] +(\\S+) *")));
    const QRegularExpressionMatch Match = Pattern.match(QString::fromUtf8(AAuthorization));
    return Match.hasMatch() ? Match.captured(1) : QString();
}

int SecondsToNextUtcDay(const QDateTime& AReceived)
{
    const QDateTime Received = AReceived.toUTC();
    const QDateTime NextDay(Received.date().addDays(1), QTime(0, 0), Qt::UTC);
    return int(std::max<qint64>(1, Received.secsTo(NextDay)));
}

} // namespace

TKWUploadAccess::TKWUploadAccess(TKWDataStoreStorage& AStorage, const TKWAccessRules& ARules)
    : FStorage(AStorage), FTokens(AStorage.Database()), FRules(ARules)
{
}

std::optional<TKWUploader> TKWUploadAccess::Admit(const std::string& AAuthorization)
{
    if (AAuthorization.empty())
        return FRules.Open ? std::optional<TKWUploader>(TKWUploader{}) : std::nullopt;
    const QString Token = BearerToken(AAuthorization);
    if (Token.isEmpty())
        return std::nullopt;
    const std::optional<TKWAdvisorToken> Advisor = FTokens.Authenticate(Token);
    if (!Advisor)
        return std::nullopt;
    return TKWUploader{Advisor->Id, FRules.Quota};
}

TKWAccessAnswer TKWUploadAccess::Unauthorised(const std::string& AAuthorization)
{
    return {401,
            AAuthorization.empty() ? QStringLiteral("upload token required")
                                   : QStringLiteral("upload token not valid"),
            0};
}

TKWAccessAnswer TKWUploadAccess::Store(const TKWUploader& AUploader, const TKWUpload& AUpload,
                                       const QDateTime& AReceived)
{
    switch (FStorage.Store(AUpload, AReceived, AUploader)) {
    case TKWStoreResult::Stored:
        break;
    case TKWStoreResult::OwnedByAnother:
        return {409, QStringLiteral("visit %1 belongs to another advisor").arg(AUpload.VisitId), 0};
    case TKWStoreResult::OverQuota:
        return {429, QStringLiteral("daily upload quota of this token used up"),
                SecondsToNextUtcDay(AReceived)};
    }
    return {200, QStringLiteral("stored %1").arg(AUpload.VisitId), 0};
}
