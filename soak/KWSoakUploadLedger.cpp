/*
 * Builds the upload documents of a soak run and keeps, per visit, how many uploads were sent and
 * which sequence number was last acknowledged, so that a stored upload can be checked after a
 * kill. KWSoakUploadContent writes the sequence number into the test visit document, and
 * SequenceOf reads it back from the stored text. Clients call Send before an upload and
 * Acknowledge after a 2xx answer. Check then requires the stored number to lie between the
 * acknowledged and the sent one, and the text to equal a fresh KWSoakUploadContent of that number.
 * One mutex guards the map and both totals.
 */
#include "KWSoakUploadLedger.h"

#include "core/base/KWJsonReader.h"
#include "DataStoreTestForms.h"
#include "KWDataStoreStorage.h"

namespace {

constexpr int cCows = 120;

// The sequence number a stored document carries, 0 when it carries none.
int SequenceOf(const QString& AContent)
{
    try {
        const TKWJson Document = KWParseJson(AContent);
        // Whatever exception the parse or the lookups along the path throw is turned into 0.
        return Document.at("Erfassung").at("AufenthaltsortKuehe").at("LiegenBox").get<int>();
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

std::string KWSoakUploadContent(int ASequence)
{
    TKWJson Document = TestVisitDocument();
    TKWJson& Erfassung = Document["Erfassung"];
    Erfassung["AufenthaltsortKuehe"]["LiegenBox"] = ASequence;
    // As many cows as a herd's recording holds, so that an upload is of a real upload's size.
    TKWJson& Cows = Erfassung["SauberkeitTechnopathien"] = TKWJson::array();
    // SauberkeitFlanke also depends on the sequence, so documents of different numbers differ in
    // more than the one count.
    for (int Cow = 1; Cow <= cCows; ++Cow)
        Cows.push_back({{"Kuhnummer", Cow},
                        {"SauberkeitEuter", Cow % 4},
                        {"SauberkeitFlanke", (Cow + ASequence) % 4},
                        {"TechnopathienTarsus", Cow % 3},
                        {"TechnopathienCarpus", (Cow * 7) % 3}});
    return Document.dump();
}

int TKWSoakUploadLedger::Send(const QString& AVisitId)
{
    const std::lock_guard Lock(FMutex);
    ++FSent;
    // Per-visit numbers start at 1, since a new TVisit holds Sent 0; FSent counts across all
    // visits.
    return ++FVisits[AVisitId].Sent;
}

void TKWSoakUploadLedger::Acknowledge(const QString& AVisitId, int ASequence)
{
    const std::lock_guard Lock(FMutex);
    ++FAcknowledged;
    // The value is overwritten, not compared, so the last call for a visit wins.
    FVisits[AVisitId].Acknowledged = ASequence;
}

QString TKWSoakUploadLedger::Check(const QString& AVisitId,
                                   const std::optional<TKWStoredUpload>& AStored) const
{
    const std::lock_guard Lock(FMutex);
    const TVisit Visit = FVisits.value(AVisitId);
    if (!AStored)
        return Visit.Acknowledged > 0
                   ? QStringLiteral("%1: upload %2 was answered 2xx, nothing is stored")
                         .arg(AVisitId)
                         .arg(Visit.Acknowledged)
                   : QString();
    const int Stored = SequenceOf(AStored->DataContent);
    // Example: Sent 5 and Acknowledged 3 accept a stored 3, 4 or 5; a stored 2 means an
    // acknowledged upload was lost, and a 6 was never sent.
    if (Stored < Visit.Acknowledged || Stored > Visit.Sent)
        return QStringLiteral("%1: holds upload %2, but upload %3 was answered 2xx and %4 were "
                              "sent")
            .arg(AVisitId)
            .arg(Stored)
            .arg(Visit.Acknowledged)
            .arg(Visit.Sent);
    // The range alone does not prove the text: it must equal exactly what was built for that
    // number and carry the test data name.
    if (AStored->DataContent != QString::fromStdString(KWSoakUploadContent(Stored)) ||
        AStored->DataName != QLatin1String(cTestDataName))
        return QStringLiteral("%1: upload %2 is not stored as it was sent")
            .arg(AVisitId)
            .arg(Stored);
    return QString();
}

QStringList TKWSoakUploadLedger::VisitIds() const
{
    const std::lock_guard Lock(FMutex);
    return FVisits.keys();
}

int TKWSoakUploadLedger::Sent() const
{
    const std::lock_guard Lock(FMutex);
    return FSent;
}

int TKWSoakUploadLedger::Acknowledged() const
{
    const std::lock_guard Lock(FMutex);
    return FAcknowledged;
}
