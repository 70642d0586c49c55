// Writes the seeds and dictionary entries that come from the program's own documents into the
// fuzz folder given as argument, replacing those written before:
//   build-fuzz/fuzz/fuzz_seeds fuzz
// Run it when the visit document changes. The other seeds and dictionary entries are written by
// hand beside them.
#include "FuzzSupport.h"

#include "core/base/KWJsonReader.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWExampleVisit.h"
#include "core/visit/KWVisitFolders.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <set>

namespace {

// Records kept of a list area in a seed of its own: the fuzzer makes more.
constexpr std::size_t cSeedRecords = 2;

void Write(const QString& APath, const std::string& AContent)
{
    QFile File(APath);
    if (!File.open(QIODevice::WriteOnly) ||
        File.write(AContent.data(), qint64(AContent.size())) != qint64(AContent.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(APath));
        std::exit(1);
    }
}

TKWJson FirstRecords(const TKWJson& AArea)
{
    if (!AArea.is_array() || AArea.size() <= cSeedRecords)
        return AArea;
    return TKWJson(AArea.begin(), AArea.begin() + cSeedRecords);
}

void CollectNames(const TKWJson& AValue, std::set<std::string>& ANames)
{
    if (AValue.is_object())
        for (const auto& [Name, Member] : AValue.items()) {
            ANames.insert(Name);
            CollectNames(Member, ANames);
        }
    else if (AValue.is_array())
        for (const TKWJson& Item : AValue)
            CollectNames(Item, ANames);
}

// The example visit for the round trip, and small documents for both document targets: the
// recordings with at most cSeedRecords records per list area, each area alone, and the
// evaluation's parts that are not recomputed. A run of the whole visit takes milliseconds.
void WriteDocumentSeeds(const QDir& AFuzzFolder, const TKWJson& AVisit)
{
    Write(AFuzzFolder.filePath(QStringLiteral("corpus/document_round_trip/example-visit.json")),
          AVisit.dump());
    const QDir Small(AFuzzFolder.filePath(QStringLiteral("corpus/document")));
    TKWJson Recordings = TKWJson::object();
    for (const auto& [Area, Value] : AVisit.at("Erfassung").items()) {
        Recordings[Area] = FirstRecords(Value);
        Write(Small.filePath(QStringLiteral("area-%1.json").arg(QString::fromStdString(Area))),
              TKWJson{{"Erfassung", {{Area, Recordings[Area]}}}}.dump());
    }
    Write(Small.filePath(QStringLiteral("recordings.json")),
          TKWJson{{"Erfassung", Recordings}}.dump());
    TKWJson Auswertung = TKWJson::object();
    for (const char* Key : {"Velkora", "Ursachen", "Massnahmen"})
        Auswertung[Key] = AVisit.at("Auswertung").at(Key);
    Write(Small.filePath(QStringLiteral("evaluation.json")),
          TKWJson{{"Erfassung", TKWJson::object()}, {"Auswertung", Auswertung}}.dump());
}

void WriteDictionary(const QString& APath, const std::string& AHead, const TKWJson& AVisit)
{
    std::set<std::string> Names;
    CollectNames(AVisit, Names);
    std::string Text = AHead + "# Every member name of the example visit\n";
    for (const std::string& Name : Names)
        Text += TKWJson(TKWJson(Name).dump()).dump() + "\n";
    Write(APath, Text);
}

// A request as the fuzz target of the data store reads it: the head, then the form's fields
// separated by NUL bytes.
std::string Request(const std::string& ADocument)
{
    const QString Composed =
        KWComposedName(TKWDataManagement::ExampleUUID, TKWDataManagement::ExampleTimestamp);
    const std::string Fields[] = {
        "action=store",
        "configid=Kvo2021",
        "visitid=" + Composed.toStdString(),
        "dataname=BeratungAnonym." + KWShortCode(Composed).toStdString() + ".json",
        "datacontent=" + ADocument,
    };
    std::string Form;
    for (const std::string& Field : Fields)
        Form += (Form.empty() ? "" : std::string(1, '\0')) + Field;
    return "POST /qomvi/datastore HTTP/1.1\r\nHost: localhost:8443\r\n"
           "Content-Type: multipart/form-data; boundary=qomvi\r\nContent-Length: " +
           std::to_string(Form.size()) + "\r\n\r\n" + Form;
}

// Uploads of the example visit as it is (refused: personal data) and anonymised, and of a small
// anonymised document.
void WriteRequestSeeds(const QDir& ACorpus, TKWDataStore& AStore)
{
    Write(ACorpus.filePath(QStringLiteral("upload-personal.txt")),
          Request(AStore.GetDataAsJsonText()));
    AStore.ClearPersonalInformation();
    Write(ACorpus.filePath(QStringLiteral("upload-anonymised.txt")),
          Request(AStore.GetDataAsJsonText()));
    TKWJson Farm = KWParseJson(AStore.GetDataAsJsonText());
    Farm["Erfassung"] = {{"Betriebsdaten", Farm.at("Erfassung").at("Betriebsdaten")}};
    Farm["Auswertung"] = {{"Massnahmen", Farm.at("Auswertung").at("Massnahmen")}};
    Write(ACorpus.filePath(QStringLiteral("upload-farm.txt")), Request(Farm.dump()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FUZZ_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir Folder(QString::fromLocal8Bit(argv[1]));
    KWFuzzInitialize(&argc, &argv);
    TKWDataStore Store;
    KWFillExampleVisit(Store);
    Store.SetKennung(TKWDataManagement::KennungAsJsonString(
        TKWDataManagement::ExampleUUID, TKWDataManagement::ExampleTimestamp, QString()));
    const TKWJson Visit = KWParseJson(Store.GetDataAsJsonText());
    WriteDocumentSeeds(Folder, Visit);
    WriteDictionary(Folder.filePath(QStringLiteral("dict/document.dict")),
                    "# JSON\n\"{\"\n\"}\"\n\"[\"\n\"]\"\n\":\"\n\",\"\n\"\\\"\"\n\"null\"\n"
                    "\"true\"\n\"false\"\n\"-10\"\n\"1e308\"\n\"\\\\u0000\"\n",
                    Visit);
    WriteRequestSeeds(QDir(Folder.filePath(QStringLiteral("corpus/datastore_request"))), Store);
    return 0;
}
