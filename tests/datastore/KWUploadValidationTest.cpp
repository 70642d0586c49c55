#include "KWUploadValidation.h"

#include "DataStoreTestForms.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TFormChange = std::function<void(TKWUploadForm&)>;

TFormChange SetField(const char* AName, const std::string& AValue)
{
    return [=](TKWUploadForm& AForm) { FormField(AForm, AName) = AValue; };
}

TFormChange RemoveField(const char* AName)
{
    return [=](TKWUploadForm& AForm) { RemoveFormField(AForm, AName); };
}

TFormChange AddPart(std::size_t AIndex, const char* AName, const std::string& AValue)
{
    return [=](TKWUploadForm& AForm) { AForm.insert(AForm.begin() + AIndex, {AName, AValue}); };
}

TFormChange SwapParts(std::size_t AFirst, std::size_t ASecond)
{
    return [=](TKWUploadForm& AForm) { std::swap(AForm[AFirst], AForm[ASecond]); };
}

TFormChange ChangeDocument(const std::function<void(TKWJson&)>& AChange)
{
    return [=](TKWUploadForm& AForm) {
        TKWJson Document = TestVisitDocument();
        AChange(Document);
        SetField("datacontent", Document.dump())(AForm);
    };
}

TFormChange SetFarmField(const char* AName, const TKWJson& AValue)
{
    return ChangeDocument(
        [=](TKWJson& ADocument) { ADocument["Erfassung"]["Betriebsdaten"][AName] = AValue; });
}

TFormChange SetMassnahmen(const TKWJson& AValue)
{
    return ChangeDocument(
        [=](TKWJson& ADocument) { ADocument["Auswertung"]["Massnahmen"] = AValue; });
}

TFormChange SetVisitId(const std::string& AValue)
{
    return SetField("visitid", AValue);
}

TFormChange SetDataName(const std::string& AValue)
{
    return SetField("dataname", AValue);
}

TFormChange SetContent(const std::string& AValue)
{
    return SetField("datacontent", AValue);
}

const char* const cUuid = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";

struct TValidationCase
{
    const char* Name;
    TFormChange Change;
    int Status;
    const char* ReasonPart;
};

void PrintTo(const TValidationCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class KWUploadValidationTest : public ::testing::TestWithParam<TValidationCase>
{
};

TEST_P(KWUploadValidationTest, AnswersWithStatusAndReason)
{
    TKWUploadForm Form = TestUploadForm();
    GetParam().Change(Form);
    const TKWUploadVerdict Verdict = KWValidateUpload(Form);
    EXPECT_EQ(Verdict.Status, GetParam().Status) << Verdict.Reason.toStdString();
    if (GetParam().Status == 200)
        EXPECT_TRUE(Verdict.Reason.isEmpty());
    else
        EXPECT_TRUE(Verdict.Reason.contains(QString::fromUtf8(GetParam().ReasonPart)))
            << Verdict.Reason.toStdString();
}

const auto Unchanged = [](TKWUploadForm&) {};

INSTANTIATE_TEST_SUITE_P(
    Accepted, KWUploadValidationTest,
    ::testing::Values(
        TValidationCase{"AnonymisedDocument", Unchanged, 200, ""},
        TValidationCase{"PersonalFieldsNull", ChangeDocument([](TKWJson& ADocument) {
                            for (const char* Name :
                                 {"Betriebsinhaber", "AdresseBetrieb", "TelefonHandy", "EMail",
                                  "HITNummer", "UnternehmerNr", "Region"})
                                ADocument["Erfassung"]["Betriebsdaten"][Name] = nullptr;
                        }),
                        200, ""},
        TValidationCase{"PersonalFieldsAbsent", ChangeDocument([](TKWJson& ADocument) {
                            ADocument["Erfassung"]["Betriebsdaten"] = {{"GesamtzahlKuehe", 80}};
                        }),
                        200, ""},
        TValidationCase{"NoFarmData", ChangeDocument([](TKWJson& ADocument) {
                            ADocument["Erfassung"].erase("Betriebsdaten");
                        }),
                        200, ""},
        TValidationCase{"RegionOneCharacter", SetFarmField("Region", "N"), 200, ""},
        TValidationCase{"RegionEmpty", SetFarmField("Region", ""), 200, ""},
        // Two characters that take four bytes in UTF-8: the length is counted in characters.
        TValidationCase{"RegionTwoUmlauts", SetFarmField("Region", "ÖÜ"), 200, ""},
        // A priority is no personal data; neither is a measure stored without any "|".
        TValidationCase{
            "MeasuresWithoutNotes",
            SetMassnahmen(TKWJson::array({"Liegefläche verlängern|1|", "Einstreumenge erhöhen||",
                                          "Liegebox verbreitern|2", "Schwanzquast kürzen"})),
            200, ""},
        TValidationCase{"NoEvaluation",
                        ChangeDocument([](TKWJson& ADocument) { ADocument.erase("Auswertung"); }),
                        200, ""},
        TValidationCase{"DataNameLowerCaseHex", SetDataName("BeratungAnonym.0a1b2c3d.json"), 200,
                        ""},
        TValidationCase{"VisitIdOnLeapDay", SetVisitId(std::string(cUuid) + ".2024-02-29-23-59-59"),
                        200, ""}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    PersonalData, KWUploadValidationTest,
    ::testing::Values(
        TValidationCase{"Betriebsinhaber", SetFarmField("Betriebsinhaber", "Hans Muster"), 422,
                        "\"Betriebsinhaber\""},
        TValidationCase{"AdresseBetrieb", SetFarmField("AdresseBetrieb", "Dorfstr. 1"), 422,
                        "\"AdresseBetrieb\""},
        TValidationCase{"TelefonHandy", SetFarmField("TelefonHandy", "0171 1234567"), 422,
                        "\"TelefonHandy\""},
        TValidationCase{"EMail", SetFarmField("EMail", "hof@example.org"), 422, "\"EMail\""},
        TValidationCase{"HITNummer", SetFarmField("HITNummer", "276000912345678"), 422,
                        "\"HITNummer\""},
        TValidationCase{"UnternehmerNr", SetFarmField("UnternehmerNr", "12345"), 422,
                        "\"UnternehmerNr\""},
        TValidationCase{"OnlyABlank", SetFarmField("Betriebsinhaber", " "), 422,
                        "\"Betriebsinhaber\""},
        TValidationCase{"NumberInsteadOfText", SetFarmField("HITNummer", 276000912345678), 422,
                        "\"HITNummer\""},
        TValidationCase{"RegionThreeCharacters", SetFarmField("Region", "NIE"), 422, "\"Region\""},
        TValidationCase{"RegionNumber", SetFarmField("Region", 123), 422, "\"Region\""},
        TValidationCase{"MeasureNoteOnlyABlank",
                        SetMassnahmen(TKWJson::array({"Liegefläche verlängern|1| "})), 422,
                        "personal data in \"Auswertung\".\"Massnahmen\"[0]: a note"},
        TValidationCase{"MeasureNoteHoldingASeparator",
                        SetMassnahmen(TKWJson::array({"Liegefläche verlängern|1|",
                                                      "Einstreumenge erhöhen||A|B"})),
                        422, "personal data in \"Auswertung\".\"Massnahmen\"[1]: a note"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    MalformedForm, KWUploadValidationTest,
    ::testing::Values(
        TValidationCase{"MissingAction", RemoveField("action"), 400, "missing field \"action\""},
        TValidationCase{"MissingConfigId", RemoveField("configid"), 400,
                        "missing field \"configid\""},
        TValidationCase{"MissingVisitId", RemoveField("visitid"), 400, "missing field \"visitid\""},
        TValidationCase{"MissingDataName", RemoveField("dataname"), 400,
                        "missing field \"dataname\""},
        TValidationCase{"MissingDataContent", RemoveField("datacontent"), 400,
                        "missing field \"datacontent\""},
        // Which of two values would be checked and which stored is not to be guessed.
        TValidationCase{"VisitIdTwice",
                        AddPart(3, "visitid", std::string(cUuid) + ".2022-01-01-00-00-00"), 400,
                        "field \"visitid\" given more than once"},
        TValidationCase{"FieldsOutOfOrder", SwapParts(1, 2), 400,
                        "field \"visitid\" out of order: expected \"configid\""},
        TValidationCase{"ExtraPartBetweenFields", AddPart(2, "betriebsinhaber", "Hans Muster"), 400,
                        "unknown field \"betriebsinhaber\""},
        TValidationCase{"SixthPartAtTheEnd", AddPart(5, "datacontent", "{}"), 400,
                        "more than 5 parts"},
        TValidationCase{"ThousandParts",
                        [](TKWUploadForm& AForm) {
                            for (int I = 0; I < 995; ++I)
                                AForm.emplace_back(std::to_string(I), "y");
                        },
                        400, "more than 5 parts"},
        TValidationCase{"NoParts", [](TKWUploadForm& AForm) { AForm.clear(); }, 400,
                        "missing field \"action\""},
        TValidationCase{"WrongAction", SetField("action", "load"), 400, "\"action\""},
        TValidationCase{"WrongConfigId", SetField("configid", "Kvo2020"), 400, "\"configid\""},
        TValidationCase{"ContentNotUtf8",
                        SetContent("{\"Erfassung\": {\"Kommentar\": {\"Kommentar\": \"\xff\"}}}"),
                        400, "not JSON"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    MalformedNames, KWUploadValidationTest,
    ::testing::Values(
        TValidationCase{"VisitIdLowerCase",
                        SetVisitId("3f2504e0-4f89-41d3-9a0c-0305e82c3301.2021-12-14-10-30-00"), 400,
                        "\"visitid\""},
        TValidationCase{"VisitIdWithBraces",
                        SetVisitId("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}.2021-12-14-10-30-00"),
                        400, "\"visitid\""},
        TValidationCase{"VisitIdWithoutTimestamp", SetVisitId(cUuid), 400, "\"visitid\""},
        TValidationCase{"VisitIdRawTimestamp",
                        SetVisitId(std::string(cUuid) + ".2021-12-14 10:30:00"), 400,
                        "\"visitid\""},
        TValidationCase{"VisitIdMonth13", SetVisitId(std::string(cUuid) + ".2021-13-14-10-30-00"),
                        400, "\"visitid\""},
        TValidationCase{"VisitIdHour24", SetVisitId(std::string(cUuid) + ".2021-12-14-24-00-00"),
                        400, "\"visitid\""},
        TValidationCase{"VisitIdTrailingText", SetVisitId(std::string(cTestVisitId) + "/../x"), 400,
                        "\"visitid\""},
        TValidationCase{"VisitIdFinalLineFeed", SetVisitId(std::string(cTestVisitId) + "\n"), 400,
                        "\"visitid\""},
        TValidationCase{"DataNameFinalLineFeed", SetDataName(std::string(cTestDataName) + "\n"),
                        400, "\"dataname\""},
        TValidationCase{"DataNameFullVisit", SetDataName("BeratungVoll.json"), 400, "\"dataname\""},
        TValidationCase{"DataNameSevenDigits", SetDataName("BeratungAnonym.0A1B2C3.json"), 400,
                        "\"dataname\""},
        TValidationCase{"DataNameNineDigits", SetDataName("BeratungAnonym.0A1B2C3D4.json"), 400,
                        "\"dataname\""},
        TValidationCase{"DataNameNotHex", SetDataName("BeratungAnonym.0A1B2C3G.json"), 400,
                        "\"dataname\""},
        TValidationCase{"DataNameWithoutExtension", SetDataName("BeratungAnonym.0A1B2C3D"), 400,
                        "\"dataname\""},
        TValidationCase{"DataNameWithFolder", SetDataName("../BeratungAnonym.0A1B2C3D.json"), 400,
                        "\"dataname\""}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    MalformedDocument, KWUploadValidationTest,
    ::testing::Values(
        TValidationCase{"NotJson", SetContent("Betriebsinhaber=Hans"), 400, "not JSON"},
        TValidationCase{"TruncatedJson", SetContent("{\"Erfassung\": {"), 400, "not JSON"},
        TValidationCase{"TrailingText", SetContent(R"({"Erfassung": {}} x)"), 400, "not JSON"},
        TValidationCase{"Array", SetContent("[]"), 400, "the document is not an object"},
        TValidationCase{"Text", SetContent("\"Erfassung\""), 400, "the document is not an object"},
        TValidationCase{"EmptyObject", SetContent("{}"), 400, "no \"Erfassung\" object"},
        TValidationCase{"ErfassungNotObject", SetContent("{\"Erfassung\": []}"), 400,
                        "\"Erfassung\" is not an object"},
        // An array of farm records could hide personal data from the field checks.
        TValidationCase{"FarmDataArray",
                        SetContent(R"({"Erfassung": {"Betriebsdaten": [{"EMail": "a@b.de"}]}})"),
                        400, "\"Erfassung\".\"Betriebsdaten\" is not an object"},
        TValidationCase{"CommentArray", ChangeDocument([](TKWJson& ADocument) {
                            ADocument["Erfassung"]["Kommentar"] =
                                TKWJson::array({TKWJson::object({{"Kommentar", "Tel. 0171"}})});
                        }),
                        400, "\"Kommentar\" is not an object"},
        TValidationCase{"CowsAsOneObject", ChangeDocument([](TKWJson& ADocument) {
                            ADocument["Erfassung"]["SauberkeitTechnopathien"] = {{"Kuhnummer", 1}};
                        }),
                        400, "\"SauberkeitTechnopathien\" is not an array of records"},
        TValidationCase{"CowNotAnObject", ChangeDocument([](TKWJson& ADocument) {
                            ADocument["Erfassung"]["SauberkeitTechnopathien"] =
                                TKWJson::array({{{"Kuhnummer", 1}}, TKWJson::array({"Hans"})});
                        }),
                        400, "\"SauberkeitTechnopathien\"[1] is not an object"},
        TValidationCase{"EvaluationArray", ChangeDocument([](TKWJson& ADocument) {
                            ADocument["Auswertung"] = TKWJson::array();
                        }),
                        400, "\"Auswertung\" is not an object"},
        TValidationCase{"MeasuresObject",
                        SetMassnahmen(TKWJson::object({{"Liegefläche verlängern", "Tel. 0171"}})),
                        400, "\"Massnahmen\" is not an array of texts"},
        TValidationCase{
            "MeasureNotText",
            SetMassnahmen(TKWJson::array({TKWJson::object({{"Anmerkung", "Tel. 0171"}})})), 400,
            "\"Massnahmen\"[0] is not a text"},
        TValidationCase{"MeasureNumber", SetMassnahmen(TKWJson::array({171234567})), 400,
                        "\"Massnahmen\"[0] is not a text"},
        TValidationCase{"FieldHoldingAnObject",
                        SetFarmField("Rasse", TKWJson::object({{"EMail", "hof@example.org"}})), 400,
                        "\"Betriebsdaten\".\"Rasse\" is not a single value"},
        TValidationCase{"FieldHoldingAnArray",
                        SetFarmField("Rasse", TKWJson::array({"hof@example.org"})), 400,
                        "\"Betriebsdaten\".\"Rasse\" is not a single value"},
        // Refused at the first level the document does not have, however deep it goes on.
        TValidationCase{"NestedDeeply",
                        SetContent(std::string(R"({"Erfassung": {"Betriebsdaten": {"Rasse": )")
                                       .append(100000, '[')
                                       .append(100000, ']')
                                       .append("}}}")),
                        400, "\"Rasse\" is not a single value"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// A reader that takes the first of two equal names and one that takes the last would see
// different documents: every repeated name refuses the document, wherever it stands.
INSTANTIATE_TEST_SUITE_P(
    RepeatedMembers, KWUploadValidationTest,
    ::testing::Values(
        TValidationCase{"OwnerFilledAfterAnEmptyOwner",
                        SetContent(R"({"Erfassung":{"Betriebsdaten":{"Betriebsinhaber":"",)"
                                   R"("Betriebsinhaber":"Hof Muster"}}})"),
                        400, "\"Betriebsinhaber\" occurs more than once"},
        TValidationCase{"EmptyFarmDataAfterFullOnes",
                        SetContent(R"({"Erfassung":{"Betriebsdaten":{"Rasse":"HF"},)"
                                   R"("Betriebsdaten":{}}})"),
                        400, "\"Erfassung\".\"Betriebsdaten\" occurs more than once"},
        TValidationCase{"EmptyRecordingAfterFullOne",
                        SetContent(R"({"Erfassung":{"Betriebsdaten":{"Rasse":"HF"}},)"
                                   R"("Erfassung":{}})"),
                        400, "member \"Erfassung\" occurs more than once"},
        TValidationCase{
            "RepeatedOutsideTheFarmData",
            SetContent(R"({"Erfassung":{},"Auswertung":{"Ursachen":[],"Ursachen":[]}})"), 400,
            "\"Auswertung\".\"Ursachen\" occurs more than once"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(KWUploadValidation, AcceptedUploadKeepsTheTextsAsSent)
{
    TKWJson Document = TestVisitDocument();
    Document["Auswertung"]["Massnahmen"] = TKWJson::array({"Einstreumenge erhöhen|2|"});
    // Spacing that a parse and re-dump would lose: the stored text must be the sent text.
    const std::string Content = "  " + Document.dump(2) + "\n";
    TKWUploadForm Form = TestUploadForm();
    SetContent(Content)(Form);

    const TKWUploadVerdict Verdict = KWValidateUpload(Form);

    ASSERT_EQ(Verdict.Status, 200) << Verdict.Reason.toStdString();
    EXPECT_EQ(Verdict.Upload.VisitId, QString::fromLatin1(cTestVisitId));
    EXPECT_EQ(Verdict.Upload.DataName, QString::fromLatin1(cTestDataName));
    EXPECT_EQ(Verdict.Upload.DataContent.toStdString(), Content);
}

} // namespace
