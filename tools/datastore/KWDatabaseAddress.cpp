#include "KWDatabaseAddress.h"

#include "core/base/KWException.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

bool IsPostgreSqlUrl(const QString& AText)
{
    return AText.startsWith(QLatin1String("postgresql://")) ||
           AText.startsWith(QLatin1String("postgres://"));
}

// A file name may hold "=" too ("uploads=old.s3db"), so the text must start with a setting of
// libpq's that names where or what the database is.
bool IsConnectionString(const QString& AText)
{
    static const QRegularExpression Pattern(
        QStringLiteral("^\\s*(host|hostaddr|port|dbname|user|service)\\s*="));
    return Pattern.match(AText).hasMatch();
}

// A value as libpq reads it inside single quotes.
QString Quoted(QString AValue)
{
    AValue.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    AValue.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + AValue + QLatin1Char('\'');
}

TKWDatabaseAddress FromUrl(const QString& AText)
{
    const QUrl Url(AText, QUrl::StrictMode);
    if (!Url.isValid())
        throw EKWException(
            QStringLiteral("cannot read the database URL: %1").arg(Url.errorString()));
    TKWDatabaseAddress Address;
    Address.Engine = TKWDatabaseAddress::TEngine::PostgreSQL;
    Address.HostName = Url.host();
    Address.Port = Url.port(-1);
    Address.DatabaseName = Url.path(QUrl::FullyDecoded).mid(1);
    Address.UserName = Url.userName(QUrl::FullyDecoded);
    Address.Password = Url.password(QUrl::FullyDecoded);
    QStringList Options;
    for (const auto& [Key, Value] : QUrlQuery(Url).queryItems(QUrl::FullyDecoded))
        Options << Key + QLatin1Char('=') + Quoted(Value);
    Address.Options = Options.join(QLatin1Char(' '));
    return Address;
}

QString WithoutPassword(QString AOptions)
{
    static const QRegularExpression Password(
        QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'|\\S*)"));
    return AOptions.replace(Password, QStringLiteral("\\1***"));
}

} // namespace

QString TKWDatabaseAddress::Shown() const
{
    if (Engine == TEngine::SQLite)
        return FileName;
    if (HostName.isEmpty() && DatabaseName.isEmpty() && UserName.isEmpty() && Port < 0)
        return WithoutPassword(Options);
    QString Shown = QStringLiteral("postgresql://");
    if (!UserName.isEmpty())
        Shown += UserName + QLatin1Char('@');
    Shown += HostName;
    if (Port >= 0)
        Shown += QLatin1Char(':') + QString::number(Port);
    Shown += QLatin1Char('/') + DatabaseName;
    return Options.isEmpty() ? Shown : Shown + QLatin1Char(' ') + WithoutPassword(Options);
}

TKWDatabaseAddress KWParseDatabaseAddress(const QString& AText)
{
    if (AText.trimmed().isEmpty())
        throw EKWException(QStringLiteral("no database given"));
    if (IsPostgreSqlUrl(AText))
        return FromUrl(AText);
    TKWDatabaseAddress Address;
    if (IsConnectionString(AText)) {
        Address.Engine = TKWDatabaseAddress::TEngine::PostgreSQL;
        Address.Options = AText.trimmed();
    } else {
        Address.FileName = AText;
    }
    return Address;
}
