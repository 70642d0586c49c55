#pragma once

#include <QList>
#include <QString>

#include <optional>

class TKWDataStoreDatabase;

// An advisor token as the administrator sees it. Times are UTC as ISO text; "LastUsed" is empty
// until the token stored an upload.
struct TKWAdvisorToken
{
    QString Id;
    QString Name;
    QString Created;
    QString LastUsed;
};

// The advisors' upload tokens in the data store's database. A token is its id, a point and a
// random secret; only the id, a random salt and the SHA-256 hash of salt and secret are kept,
// so the token is shown once, when it is made, and can never be read back.
class TKWAdvisorTokens final
{
public:
    explicit TKWAdvisorTokens(TKWDataStoreDatabase& ADatabase);

    // Whether ANAME may name a token: 1 to 64 letters, digits and ". _ @ -".
    static bool IsValidName(const QString& AName);

    // Makes a token for ANAME and returns its text. Raises EKWException for an invalid name, a
    // name that a token in use already has, or a failing database.
    QString Add(const QString& AName);
    // The tokens in use, by name.
    QList<TKWAdvisorToken> List();
    // Ends the token of that name at once; false when no token in use has it.
    bool Revoke(const QString& AName);
    // The token in use whose text this is; nothing for any other text. The hashes are compared
    // in constant time.
    std::optional<TKWAdvisorToken> Authenticate(const QString& AToken);

private:
    TKWDataStoreDatabase& FDatabase;
};
