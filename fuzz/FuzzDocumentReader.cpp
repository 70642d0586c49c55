// libFuzzer target for the reader of visit documents: whatever bytes arrive, reading them as a
// stored visit and as the base of a follow-up visit is free of undefined behaviour and either
// refuses them with a reason or gives a visit whose recordings, normalised and written as the
// program saves them, read back to the same text. The evaluation is read here but not written:
// a save recomputes and writes all indicators, which costs milliseconds per run and is left to
// fuzz_document_round_trip.
#include "FuzzSupport.h"

#include "core/base/KWJsonReader.h"
#include "core/base/KWJsonWriter.h"
#include "core/data/KWDataStoreErfassung.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWVisitRepair.h"

#include <cstdlib>
#include <string_view>

namespace {

// The recordings normalised as the program opens a visit, then as the program saves them.
std::string NormaliseAndWriteRecordings(TKWDataStore& AStore)
{
    TKWVisitRepair::NormalizeDataFields(AStore);
    TKWJsonWriter Writer;
    AStore.DataStoreErfassung().WriteJson(Writer);
    return Writer.TakeText();
}

// Reads the document as a stored visit and as the base of a follow-up visit, a stored visit first
// (a follow-up prunes the document it reads); aborts when the recordings do not read back.
void CheckRecordings(TKWDataStore& AStore, TKWJson& ADocument)
{
    for (const TKWAction Action : {aBeratungBearbeiten, aFolgeberatung}) {
        AStore.ClearData();
        try {
            AStore.LoadFromJson(ADocument, Action);
        } catch (const EKWException&) {
            return; // refused with a reason: a proper outcome
        }
        const std::string Written = NormaliseAndWriteRecordings(AStore);
        TKWJson Again = KWParseJson(Written);
        AStore.ClearData();
        AStore.DataStoreErfassung().LoadFromJson(Again, aBeratungBearbeiten);
        if (NormaliseAndWriteRecordings(AStore) != Written)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    KWFuzzInitialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    static TKWDataStore Store;
    TKWJson Document;
    try {
        Document = KWParseJson(std::string_view(reinterpret_cast<const char*>(AData), ASize));
    } catch (const EKWException&) {
        return 0; // refused with a reason: a proper outcome
    }
    CheckRecordings(Store, Document);
    // Emptied after every run, so that a run frees what it allocated: libFuzzer repeats a run
    // that ends with more allocations than it freed to look for a leak, which cost a fifth of
    // the time.
    Store.ClearData();
    return 0;
}
