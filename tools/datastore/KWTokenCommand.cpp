#include "KWTokenCommand.h"

#include "core/base/KWException.h"
#include "KWAdvisorTokens.h"
#include "KWDataStoreDatabase.h"

#include <algorithm>

namespace {

constexpr int cExitFailed = 1;
constexpr int cExitUsage = 2;
constexpr qsizetype cTimeWidth = 22;

void WriteList(const QList<TKWAdvisorToken>& ATokens, std::ostream& AOut)
{
    qsizetype NameWidth = 4;
    for (const TKWAdvisorToken& Token : ATokens)
        NameWidth = std::max(NameWidth, Token.Name.size());
    const auto Line = [&](const QString& AName, const QString& ACreated, const QString& AUsed) {
        AOut << (AName.leftJustified(NameWidth + 2) + ACreated.leftJustified(cTimeWidth) + AUsed)
                    .toStdString()
             << '\n';
    };
    Line(QStringLiteral("NAME"), QStringLiteral("CREATED"), QStringLiteral("LAST USED"));
    for (const TKWAdvisorToken& Token : ATokens)
        Line(Token.Name, Token.Created,
             Token.LastUsed.isEmpty() ? QStringLiteral("never") : Token.LastUsed);
    AOut.flush();
}

int Run(TKWAdvisorTokens& ATokens, const QString& AVerb, const QString& AName, std::ostream& AOut,
        std::ostream& AErr)
{
    if (AVerb == QLatin1String("add")) {
        AOut << ATokens.Add(AName).toStdString() << std::endl;
        AErr << "qomvi-datastore: token \"" << AName.toStdString()
             << "\" made; it is shown only this once" << std::endl;
        return EXIT_SUCCESS;
    }
    if (AVerb == QLatin1String("list")) {
        WriteList(ATokens.List(), AOut);
        return EXIT_SUCCESS;
    }
    if (ATokens.Revoke(AName)) {
        AErr << "qomvi-datastore: token \"" << AName.toStdString() << "\" revoked" << std::endl;
        return EXIT_SUCCESS;
    }
    AErr << "qomvi-datastore: no token named \"" << AName.toStdString() << "\" is in use"
         << std::endl;
    return cExitFailed;
}

} // namespace

int KWRunTokenCommand(const QString& ADatabase, const QStringList& AArguments, std::ostream& AOut,
                      std::ostream& AErr)
{
    const QString Verb = AArguments.value(1);
    const bool Named = Verb == QLatin1String("add") || Verb == QLatin1String("revoke");
    const bool Known = Named || Verb == QLatin1String("list");
    if (AArguments.value(0) != QLatin1String("token") || !Known ||
        AArguments.size() != (Named ? 3 : 2)) {
        AErr << "qomvi-datastore: the commands are \"token add NAME\", \"token list\" and "
                "\"token revoke NAME\""
             << std::endl;
        return cExitUsage;
    }
    try {
        TKWDataStoreDatabase Database(ADatabase);
        TKWAdvisorTokens Tokens(Database);
        return Run(Tokens, Verb, AArguments.value(2), AOut, AErr);
    } catch (const EKWException& Error) {
        AErr << "qomvi-datastore: " << Error.what() << std::endl;
        return cExitFailed;
    }
}
