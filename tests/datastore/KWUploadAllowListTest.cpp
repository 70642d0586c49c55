// The upload check and the program's anonymiser read one schema of the visit document: every
// member the anonymiser empties is refused once it holds something again, and every document the
// program writes and anonymises passes.
#include "KWUploadValidation.h"

#include "core/engine/KWCode.h"
#include "core/engine/KWDataStoreAuswertung.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWExampleVisit.h"
#include "core/visit/KWVisitSchema.h"
#include "DataStoreTestForms.h"

#include <gtest/gtest.h>

namespace {

// The document the program uploads for its example visit, whose recordings and measures hold
// an advisor, a barn, a comment and notes, here with a reviewed measure of the previous visit
// and its note.
TKWJson AnonymisedExampleVisit()
{
    TCodes::Init();
    TKWDataStore Store;
    KWFillExampleVisit(Store);
    Store.DataStoreAuswertung().MassnahmenRueckblick().push_back(
        {"Liegeboxen einstreuen", "teilweise", "Herr Huber streut nur im Nordstall"});
    Store.ClearPersonalInformation();
    return TKWJson::parse(Store.GetDataAsJsonText());
}

TEST(KWUploadAllowList, EveryMemberTheAnonymiserEmptiesIsRefusedOnceFilledAgain)
{
    const TKWJson Anonymised = AnonymisedExampleVisit();
    ASSERT_EQ(KWValidateUpload(TestUploadForm(Anonymised)).Status, 200);

    for (const TKWPersonalMember& Personal : KWPersonalMembers()) {
        TKWJson Filled = Anonymised;
        TKWJson* Member = &Filled;
        std::string Path;
        for (const QString& Name : Personal.Path) {
            if (Member->is_array()) {
                Member = &(*Member)[0];
                Path += "[0]";
            }
            Member = &(*Member)[Name.toStdString()];
            Path += (Path.empty() ? "\"" : ".\"") + Name.toStdString() + "\"";
        }
        switch (Personal.Privacy) {
        case TKWPrivacy::pvEmptied:
            *Member = "Herr Huber, 0171 1234567";
            break;
        case TKWPrivacy::pvShortened:
            *Member = "D-49377";
            break;
        case TKWPrivacy::pvWithoutNote:
            ASSERT_GE(Member->size(), 2u);
            (*Member)[1] = (*Member)[1].get<std::string>() + "Huber anrufen";
            Path += "[1]";
            break;
        case TKWPrivacy::pvKept:
            FAIL() << Path;
        }
        const TKWUploadVerdict Verdict = KWValidateUpload(TestUploadForm(Filled));
        EXPECT_EQ(Verdict.Status, 422) << Path;
        EXPECT_TRUE(Verdict.Reason.startsWith(QString::fromStdString("personal data in " + Path)))
            << Verdict.Reason.toStdString();
    }
}

TEST(KWUploadAllowList, TheAnonymisedDocumentsOfGeneratedVisitsPass)
{
    for (const int Cows : {0, 1, 40, 600}) {
        TKWUploadForm Form = TestUploadForm();
        FormField(Form, "datacontent") = GeneratedVisitDocument(Cows, true);
        const TKWUploadVerdict Verdict = KWValidateUpload(Form);
        EXPECT_EQ(Verdict.Status, 200) << Cows << " cows: " << Verdict.Reason.toStdString();

        // Not anonymised, the same visit is refused: the generated visits do hold personal data.
        FormField(Form, "datacontent") = GeneratedVisitDocument(Cows, false);
        EXPECT_EQ(KWValidateUpload(Form).Status, 422) << Cows << " cows";
    }
}

} // namespace
