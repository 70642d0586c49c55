#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>
#include <string>

struct TKWStoredUpload;

// The anonymised visit document of the ASequence-th upload of a visit: the test visit with its
// cows, the sequence number in one of its counts, so that the stored text tells which upload it
// is. The same text for the same number, every time.
std::string KWSoakUploadContent(int ASequence);

// The account of the uploads that several clients send at once: per visit the uploads sent and
// the last one the data store answered with 2xx. Each visit has one client, which sends its
// uploads one after the other, so the sequence numbers of a visit rise in the order they were
// sent. Safe to use from the clients' threads.
class TKWSoakUploadLedger
{
public:
    // The sequence number of the next upload of AVisitId, counted as sent from now on.
    int Send(const QString& AVisitId);
    // The data store answered the upload with 2xx.
    void Acknowledge(const QString& AVisitId, int ASequence);

    // Why AStored, what the data store holds for AVisitId after a kill, is not the last
    // acknowledged upload or one sent after it, exactly as sent; empty when it is.
    QString Check(const QString& AVisitId, const std::optional<TKWStoredUpload>& AStored) const;

    QStringList VisitIds() const;
    int Sent() const;
    int Acknowledged() const;

private:
    struct TVisit
    {
        int Sent = 0;
        int Acknowledged = 0;
    };
    mutable std::mutex FMutex;
    QHash<QString, TVisit> FVisits;
    int FSent = 0;
    int FAcknowledged = 0;
};
