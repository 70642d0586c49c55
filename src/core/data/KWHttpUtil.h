#pragma once

#include <QString>

// How an upload failed, in the few kinds a user can act on differently.
enum TKWHttpFailure
{
    hfNone,         // stored (status below 300)
    hfUnreachable,  // no connection, or no reply in time
    hfCertificate,  // no trusted secure connection: the certificate, or no TLS at the other end
    hfUnauthorized, // the server did not accept the key (status 401)
    hfRefused,      // the server answered with another status of 300 or above
    hfOther
};

// The upload of an anonymised visit: one multipart form post to the central data store.
class TKWHttpUtil
{
public:
    // Posts the form ("action", "configid", "visitid", "dataname", "datacontent", in this order),
    // with "Authorization: Bearer" and AToken unless AToken is empty. Empty on success (status
    // below 300); otherwise the reply's status text, or "Internal Error: " + the client's message
    // when no reply came (also after ATimeoutMs of silence, so the window never waits for ever).
    // A redirection is not followed: it is a refusal, so the key never goes to another server.
    // Writes the three debug files into the current folder; the key is in none of them.
    static QString SendDataPostString(const QString& ToUrl, const QString& VisitId,
                                      const QString& ContentFieldName,
                                      const QString& ContentFieldValue, int ATimeoutMs = 30000,
                                      const QString& AToken = {});

    // What the last post received, kept until the next post.
    static QString LastResponseContent();
    static QString LastStatusText();
    static int LastStatusCode();
    static TKWHttpFailure LastFailure();

    // What a failed upload means for the user and that nothing is lost, in the user's language:
    // one line per sentence. AStatusCode is the refusing server's status.
    static QString FailureText(TKWHttpFailure AFailure, int AStatusCode);
};
