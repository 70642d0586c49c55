// libFuzzer target for the whole round trip of a visit document: whatever bytes arrive, reading
// them either refuses them with a reason or gives a visit, and the visit, normalised and written
// as the program saves it (with the evaluation, recomputed), reads back to the same text. That
// holds for a stored visit and for a follow-up visit based on it. Every save writes all
// indicators, so a run costs milliseconds; fuzz_document_reader covers the reading faster.
#include "FuzzSupport.h"

#include "core/base/KWJsonReader.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWVisitRepair.h"

#include <cstdlib>
#include <string_view>

namespace {

// The visit the document gives, normalised as the program opens it, as the program saves it.
std::string LoadAndWrite(TKWDataStore& AStore, TKWJson& ADocument, TKWAction AAction)
{
    AStore.ClearData();
    AStore.LoadFromJson(ADocument, AAction);
    TKWVisitRepair::NormalizeDataFields(AStore);
    return AStore.GetDataAsJsonText();
}

// Reads the document as a stored visit and as the base of a follow-up visit, a stored visit first
// (a follow-up prunes the document it reads); aborts when the visit does not read back.
void CheckRoundTrips(TKWDataStore& AStore, TKWJson& ADocument)
{
    for (const TKWAction Action : {aBeratungBearbeiten, aFolgeberatung}) {
        std::string Written;
        try {
            Written = LoadAndWrite(AStore, ADocument, Action);
        } catch (const EKWException&) {
            return; // refused with a reason: a proper outcome
        }
        TKWJson Again = KWParseJson(Written);
        if (LoadAndWrite(AStore, Again, aBeratungBearbeiten) != Written)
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
    CheckRoundTrips(Store, Document);
    // Emptied after every run, so that a run frees what it allocated: libFuzzer repeats a run
    // that ends with more allocations than it freed to look for a leak.
    Store.ClearData();
    return 0;
}
