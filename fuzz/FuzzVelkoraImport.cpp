// libFuzzer target for the import of the udder-health report: whatever bytes the downloaded
// file holds, reading it is free of undefined behaviour, finds the file read or empty, and
// leaves every figure a number of animals of a herd.
#include "FuzzSupport.h"

#include "core/charts/KWVelkoraImport.h"
#include "core/data/KWDataStoreErfassung.h"
#include "core/data/KWMemTable.h"

#include <QFile>

#include <cstdlib>

namespace {

const char* const cFigures[] = {"Gesund",       "ErstMastitis", "NeuInLaktation",
                                "NeuInTrocken", "Heilung",      "Chronisch"};

bool IsAnimals(const TKWField& AField)
{
    return AField.AsInteger() >= 0 && AField.AsInteger() <= KWVelkoraMaxAnimals;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    KWFuzzInitialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    static TKWDataStoreErfassung Store;
    static const QString Path = KWFuzzScratchPath(KWVelkoraReportName);
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly) ||
        File.write(reinterpret_cast<const char*>(AData), qint64(ASize)) != qint64(ASize))
        std::abort();
    File.close();

    Store.ClearData();
    TKWMemTable& Velkora = Store.GetData(QStringLiteral("Velkora"));
    const TKWVelkoraLoad Result =
        KWLoadVelkoraReport(Path, Velkora, QDateTime(QDate(2026, 3, 4), QTime(10, 30)));
    if (Result != vlGeladen && Result != vlLeer)
        std::abort();
    for (const char* Figure : cFigures)
        for (const char* Kind : {".Anzahl", ".Gesamt"})
            if (!IsAnimals(
                    Velkora.FieldByName(QStringLiteral("Dunavis.%1%2")
                                            .arg(QLatin1String(Figure), QLatin1String(Kind)))))
                std::abort();
    return 0;
}
