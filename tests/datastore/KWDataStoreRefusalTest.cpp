// What the real data store program on 127.0.0.1 refuses: bodies without a declared length or
// with an encoding, oversized request heads, clients too slow to finish a request, forms that are
// not the five fields in their order, upload forms whose names or documents could be read two
// ways, and documents with members the program never writes; and how a client that waits to be
// told to send its body is served.
#include "DataStoreTestConnection.h"
#include "DataStoreTestForms.h"
#include "KWDataStoreStorage.h"
#include "support/DataStoreServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QStorageInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using TSeconds = std::chrono::duration<double>;

// The default boundary of both MultipartBody and UploadHead, so a head and a body built with the
// defaults agree.
const std::string cBoundary = "qomvi-test-boundary";

// Writes each field as one part, in the form's order, then the closing delimiter. For example, a
// form with the single field a=1 gives "--qomvi-test-boundary", CRLF, the Content-Disposition line
// for name "a", a blank line, "1", CRLF, and then "--qomvi-test-boundary--" with CRLF.
std::string MultipartBody(const TKWUploadForm& AForm, const std::string& ABoundary = cBoundary)
{
    std::string Body;
    for (const auto& [Name, Value] : AForm)
        Body += "--" + ABoundary + "\r\nContent-Disposition: form-data; name=\"" + Name +
                "\"\r\n\r\n" + Value + "\r\n";
    return Body + "--" + ABoundary + "--\r\n";
}

// Each line in AFields must already end in CRLF. The final CRLF added here is the blank line that
// ends the head, so a body can be appended directly.
std::string UploadHead(const std::string& AFields, const std::string& ABoundary = cBoundary)
{
    return "POST /qomvi/datastore HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: multipart/form-data; boundary=" +
           ABoundary + "\r\n" + AFields + "\r\n";
}

// The declared length is the body's size in bytes exactly as it will be sent.
std::string LengthField(const std::string& ABody)
{
    return "Content-Length: " + std::to_string(ABody.size()) + "\r\n";
}

// The request of a form whose body declares its length.
std::string FormRequest(const TKWUploadForm& AForm, const std::string& ABoundary = cBoundary)
{
    // The body is built first because its size goes into the head.
    const std::string Body = MultipartBody(AForm, ABoundary);
    return UploadHead(LengthField(Body), ABoundary) + Body;
}

// Starts the program on a database in its own temporary folder. StoredUploads then reads that same
// file directly.
class KWDataStoreRefusalTest : public ::testing::Test
{
protected:
    int Start(const QStringList& AArguments = {})
    {
        // Uploads without a token: the access rules have tests of their own.
        return FServer.Start(QStringLiteral(QOMVI_DATASTORE_EXE),
                             FFolder.filePath(QStringLiteral("datastore.s3db")),
                             AArguments + QStringList{QStringLiteral("--open")});
    }

    // Opens the database next to the running server and returns the count TKWDataStoreStorage
    // reports. Tests use it to prove that a refused request left nothing behind.
    int StoredUploads() const
    {
        return TKWDataStoreStorage(FFolder.filePath(QStringLiteral("datastore.s3db"))).Count();
    }

    QTemporaryDir FFolder;
    TDataStoreServerProcess FServer;
};

// One raw request, the status it must get, and a piece of text the answer body must contain.
struct TFramingCase
{
    const char* Name;
    // The raw request for the body of a valid upload form.
    std::function<std::string(const std::string&)> Request;
    // 200 is the only status under which the case expects a stored upload.
    int Status;
    // A substring, so the check does not depend on the rest of the reason's wording.
    const char* ReasonPart;
};

void PrintTo(const TFramingCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

// Shared by two instantiations: the framing of the body ("Uploads") and the fields of the form
// ("Forms").
class KWDataStoreFramingTest : public KWDataStoreRefusalTest,
                               public ::testing::WithParamInterface<TFramingCase>
{
};

// The connection stays open after the request: an answer must not wait for the client to stop
// sending, and a refused body must not be stored.
TEST_P(KWDataStoreFramingTest, AnswersWhileTheClientKeepsTheConnectionOpen)
{
    const int Port = Start();
    ASSERT_NE(Port, 0);
    TDataStoreTestConnection Connection(Port);

    ASSERT_TRUE(Connection.Send(GetParam().Request(MultipartBody(TestUploadForm()))));
    // The connection is never closed by the client. An answer that came only once the client
    // stopped sending would miss this five-second wait.
    Connection.WaitForAnswer(5s);

    EXPECT_EQ(Connection.Status(), GetParam().Status) << Connection.Received();
    EXPECT_NE(Connection.Body().find(GetParam().ReasonPart), std::string::npos)
        << Connection.Received();
    // Exactly one row after a 200 and none after any refusal: a refused body must never be half
    // stored.
    EXPECT_EQ(StoredUploads(), GetParam().Status == 200 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Uploads, KWDataStoreFramingTest,
    ::testing::Values(
        TFramingCase{
            "WithLength",
            [](const std::string& ABody) { return UploadHead(LengthField(ABody)) + ABody; }, 200,
            "stored"},
        TFramingCase{"Chunked",
                     [](const std::string& ABody) {
                         // One chunk, its size in hexadecimal, then the zero-size last chunk. A
                         // body of 300 bytes, for example, is announced as "12c". It is refused
                         // with 411 although the length is fully framed.
                         return UploadHead("Transfer-Encoding: chunked\r\n") +
                                QByteArray::number(qsizetype(ABody.size()), 16).toStdString() +
                                "\r\n" + ABody + "\r\n0\r\n\r\n";
                     },
                     411, "Transfer-Encoding"},
        // The body is never read, so it need not really be compressed.
        TFramingCase{"Gzip",
                     [](const std::string& ABody) {
                         // A correct Content-Length is present, so the 415 comes from the encoding
                         // alone.
                         return UploadHead("Content-Encoding: gzip\r\n" + LengthField(ABody)) +
                                ABody;
                     },
                     415, "Content-Encoding"},
        TFramingCase{"WithoutLength",
                     [](const std::string& ABody) { return UploadHead("") + ABody; }, 411,
                     "Content-Length required"},
        TFramingCase{"HeadOver32KiB",
                     [](const std::string& ABody) {
                         // The 40 KiB of padding alone exceeds the 32 KiB limit on the head,
                         // whatever else the request holds.
                         return UploadHead("X-Padding: " + std::string(40 * 1024, 'a') + "\r\n" +
                                           LengthField(ABody)) +
                                ABody;
                     },
                     431, "32 KiB"},
        TFramingCase{"ManyHeaderFields",
                     [](const std::string& ABody) {
                         // Together with Host, Content-Type and Content-Length this makes 203
                         // header fields, more than twice the limit of 100.
                         std::string Fields = LengthField(ABody);
                         for (int I = 0; I < 200; ++I)
                             Fields += "X-Field-" + std::to_string(I) + ": a\r\n";
                         return UploadHead(Fields) + ABody;
                     },
                     431, "100 header fields"},
        // What a client that takes the server for HTTPS sends first: its TLS handshake.
        TFramingCase{"TlsHandshake",
                     [](const std::string&) { return std::string("\x16\x03\x01\x02\x00\x01", 6); },
                     400, "not an HTTP request"},
        TFramingCase{
            "BoundaryOf70Characters",
            [](const std::string&) { return FormRequest(TestUploadForm(), std::string(70, 'b')); },
            200, "stored"},
        TFramingCase{
            "BoundaryOf71Characters",
            [](const std::string&) { return FormRequest(TestUploadForm(), std::string(71, 'b')); },
            400, "longer than 70 characters"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Returns a copy of the valid form with one change applied, so each case differs from a good
// upload in one way only.
TKWUploadForm FormWith(const std::function<void(TKWUploadForm&)>& AChange)
{
    TKWUploadForm Form = TestUploadForm();
    AChange(Form);
    return Form;
}

// A client that waits to be told to send its body ("Expect: 100-continue") is told once, when
// its body is let in, and then answered.
TEST_F(KWDataStoreRefusalTest, TellsAClientThatWaitsToSendItsBody)
{
    const int Port = Start();
    ASSERT_NE(Port, 0);
    TDataStoreTestConnection Connection(Port);
    const std::string Body = MultipartBody(TestUploadForm());
    const std::string Continue = "HTTP/1.1 100 Continue\r\n\r\n";
    // Until the text received holds AText.
    const auto WaitFor = [&Connection](const std::string& AText) {
        // Each wait gives up after five seconds, and also as soon as the connection closes.
        const auto Until = std::chrono::steady_clock::now() + 5s;
        while (Connection.IsOpen() && Connection.Received().find(AText) == std::string::npos &&
               std::chrono::steady_clock::now() < Until) {
            Connection.ServerHasSpoken();
            std::this_thread::sleep_for(10ms);
        }
    };

    // Only the head is sent. The body is held back until the server answers 100 Continue.
    ASSERT_TRUE(Connection.Send(UploadHead(LengthField(Body) + "Expect: 100-continue\r\n")));
    WaitFor(Continue);
    // Nothing but the interim answer may have arrived. A final answer at this point would mean the
    // server replied before reading the body.
    ASSERT_EQ(Connection.Received(), Continue);
    ASSERT_TRUE(Connection.Send(Body));
    // The final answer's text names the stored visit, which marks the end of the exchange.
    WaitFor(std::string("stored ") + cTestVisitId);

    // What follows the one 100 Continue must be the final 200 alone, without a second interim
    // answer.
    const std::string Answer = Connection.Received().substr(Continue.size());
    EXPECT_TRUE(Answer.starts_with("HTTP/1.1 200 ")) << Connection.Received();
    EXPECT_EQ(Answer.find("100 Continue"), std::string::npos) << Connection.Received();
    EXPECT_EQ(StoredUploads(), 1);
}

// The form is the five fields in the order the program sends them, each once, and nothing else.
INSTANTIATE_TEST_SUITE_P(
    Forms, KWDataStoreFramingTest,
    ::testing::Values(
        TFramingCase{"FieldsOutOfOrder",
                     [](const std::string&) {
                         // Swapping the second and third fields puts "visitid" where the reason
                         // says "configid" is expected.
                         return FormRequest(
                             FormWith([](TKWUploadForm& AForm) { std::swap(AForm[1], AForm[2]); }));
                     },
                     400, "field \"visitid\" out of order: expected \"configid\""},
        TFramingCase{"OwnerAsAPartOfItsOwn",
                     [](const std::string&) {
                         return FormRequest(FormWith([](TKWUploadForm& AForm) {
                             // Inserts an unknown field before the fifth, making six fields.
                             AForm.insert(AForm.begin() + 4, {"betriebsinhaber", "Hans Muster"});
                         }));
                     },
                     400, "unknown field \"betriebsinhaber\""},
        // Reading stops at the sixth part.
        TFramingCase{"ThousandParts",
                     [](const std::string&) {
                         return FormRequest(FormWith([](TKWUploadForm& AForm) {
                             // 5 + 995 gives 1000 parts. The refusal at the sixth part shows the
                             // rest are never read.
                             for (int I = 0; I < 995; ++I)
                                 AForm.emplace_back("datacontent", "{}");
                         }));
                     },
                     400, "more than 5 parts"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Returns a reference, so each case plants its member straight into the document.
TKWJson& Farm(TKWJson& ADocument)
{
    return ADocument["Erfassung"]["Betriebsdaten"];
}

// A member shaped like a valid indicator, so that in the cases using it only the member's place is
// wrong.
TKWJson Indicator()
{
    return {{"Wert", 3}, {"Bewertung", ""}, {"Schwachstelle", false}};
}

struct THostileCase
{
    const char* Name;
    // Changes an otherwise valid visit document in exactly one place.
    std::function<void(TKWJson&)> Plant;
    // The path the refusal names, as the reason writes it.
    const char* Path;
};

void PrintTo(const THostileCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class KWDataStoreAllowListTest : public KWDataStoreRefusalTest,
                                 public ::testing::WithParamInterface<THostileCase>
{
};

// The document is checked against the members the program writes: personal data under a member
// it never writes is refused wherever it hides and however its name is disguised.
TEST_P(KWDataStoreAllowListTest, RefusesAMemberTheDocumentDoesNotHaveByItsPath)
{
    const int Port = Start();
    ASSERT_NE(Port, 0);
    httplib::Client Client("127.0.0.1", Port);
    Client.set_read_timeout(10);
    TKWJson Document = TestVisitDocument();
    // The member is planted before the form is built, so it travels inside "datacontent".
    GetParam().Plant(Document);

    const httplib::Result Result =
        Client.Post("/qomvi/datastore", MultipartForm(TestUploadForm(Document)));

    ASSERT_TRUE(Result) << httplib::to_string(Result.error());
    EXPECT_EQ(Result->status, 422);
    // The body is only the fixed prefix and the path, with each name quoted and joined by dots.
    EXPECT_EQ(Result->body, std::string("member not in the visit document: ") + GetParam().Path);
    EXPECT_EQ(StoredUploads(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Members, KWDataStoreAllowListTest,
    ::testing::Values(
        THostileCase{"NestedInTheFarmData",
                     [](TKWJson& ADocument) {
                         Farm(ADocument)["Kontakt"] = {{"EMail", "hof@example.org"}};
                     },
                     R"("Erfassung"."Betriebsdaten"."Kontakt")"},
        THostileCase{"FarmDataAtTheTop",
                     [](TKWJson& ADocument) {
                         ADocument["Betriebsdaten"] = {{"Betriebsinhaber", "Hans Muster"}};
                     },
                     R"("Betriebsdaten")"},
        THostileCase{"EMailInAnotherArea",
                     [](TKWJson& ADocument) {
                         ADocument["Erfassung"]["HaltungManagement"]["EMail"] = "hof@example.org";
                     },
                     R"("Erfassung"."HaltungManagement"."EMail")"},
        THostileCase{
            "OwnerInTheIdentification",
            [](TKWJson& ADocument) { ADocument["Kennung"]["Betriebsinhaber"] = "Hans Muster"; },
            R"("Kennung"."Betriebsinhaber")"},
        THostileCase{"HyphenatedName",
                     [](TKWJson& ADocument) { Farm(ADocument)["E-Mail"] = "hof@example.org"; },
                     R"("Erfassung"."Betriebsdaten"."E-Mail")"},
        THostileCase{"LowerCaseName",
                     [](TKWJson& ADocument) { Farm(ADocument)["betriebsinhaber"] = "Hans Muster"; },
                     R"("Erfassung"."Betriebsdaten"."betriebsinhaber")"},
        THostileCase{"TrailingBlank",
                     [](TKWJson& ADocument) { Farm(ADocument)["EMail "] = "hof@example.org"; },
                     R"("Erfassung"."Betriebsdaten"."EMail ")"},
        THostileCase{
            "SoftHyphen",
            [](TKWJson& ADocument) { Farm(ADocument)["Betriebs\u00ADinhaber"] = "Hans Muster"; },
            R"("Erfassung"."Betriebsdaten"."Betriebs\u00adinhaber")"},
        THostileCase{"ZeroWidthSpace",
                     [](TKWJson& ADocument) { Farm(ADocument)["EMail\u200B"] = "hof@example.org"; },
                     R"("Erfassung"."Betriebsdaten"."EMail\u200b")"},
        THostileCase{"Nul",
                     [](TKWJson& ADocument) {
                         // The length 6 keeps the trailing NUL in the name; a plain literal would
                         // end before it.
                         Farm(ADocument)[std::string("EMail\0", 6)] = "hof@example.org";
                     },
                     R"("Erfassung"."Betriebsdaten"."EMail\u0000")"},
        // A Greek capital epsilon in place of the "E".
        THostileCase{"LookAlikeLetter",
                     [](TKWJson& ADocument) { Farm(ADocument)["\u0395Mail"] = "hof@example.org"; },
                     R"("Erfassung"."Betriebsdaten"."\u0395Mail")"},
        THostileCase{
            "LongName",
            [](TKWJson& ADocument) {
                // A name of 100000 letters. The expected path shows the reason cuts a long name
                // short and marks the cut with "...".
                Farm(ADocument)[std::string(100000, 'E')] = "hof@example.org";
            },
            R"("Erfassung"."Betriebsdaten"."EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE"...)"},
        THostileCase{"UnknownArea",
                     [](TKWJson& ADocument) {
                         ADocument["Erfassung"]["Notizen"] = {{"Text", "Herr Huber anrufen"}};
                     },
                     R"("Erfassung"."Notizen")"},
        THostileCase{"SecondCommentField",
                     [](TKWJson& ADocument) {
                         ADocument["Erfassung"]["Kommentar"]["Kommentar2"] = "Herr Huber";
                     },
                     R"("Erfassung"."Kommentar"."Kommentar2")"},
        THostileCase{"MemberOfTheSecondCow",
                     [](TKWJson& ADocument) {
                         // Only the second array element carries the extra member, and the path
                         // names it by index [1].
                         ADocument["Erfassung"]["SauberkeitTechnopathien"] = TKWJson::array(
                             {{{"Kuhnummer", 1}}, {{"Kuhnummer", 2}, {"Besitzer", "Hans Muster"}}});
                     },
                     R"("Erfassung"."SauberkeitTechnopathien"[1]."Besitzer")"},
        THostileCase{"NoteOfAnIndicator",
                     [](TKWJson& ADocument) {
                         TKWJson Hinterhand = Indicator();
                         Hinterhand["Anmerkung"] = "Huber anrufen";
                         // "Hinterhand" is itself a valid indicator here; only the added
                         // "Anmerkung" is foreign.
                         ADocument["Auswertung"]["Sauberkeit"]["Hinterhand"] = Hinterhand;
                     },
                     R"("Auswertung"."Sauberkeit"."Hinterhand"."Anmerkung")"},
        // "LiegenBox" is an indicator, but of another evaluation page.
        THostileCase{"IndicatorOfAnotherPage",
                     [](TKWJson& ADocument) {
                         ADocument["Auswertung"]["Sauberkeit"]["LiegenBox"] = Indicator();
                     },
                     R"("Auswertung"."Sauberkeit"."LiegenBox")"},
        THostileCase{"NoteOfTheEvaluation",
                     [](TKWJson& ADocument) { ADocument["Auswertung"]["Notiz"] = "Huber"; },
                     R"("Auswertung"."Notiz")"},
        THostileCase{"MemberBesideTheThree",
                     [](TKWJson& ADocument) { ADocument["Anhang"] = "Hans Muster"; },
                     R"("Anhang")"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The parameter chooses the transport: true for HTTPS with a certificate made by the test, false
// for plain HTTP.
class KWDataStoreSlowClientTest : public KWDataStoreRefusalTest,
                                  public ::testing::WithParamInterface<bool>
{
protected:
    // Twelve clients, each holding one connection that never finishes its request.
    static constexpr int cSlowClients = 12;
    // Passed as --request-timeout in seconds. The cut times are checked against it: more than 1.5
    // s and less than 5 s.
    static constexpr int cRequestTimeout = 2;

    // A health check and an upload as a normal client makes them; the time both took.
    std::optional<TSeconds> ServeNormalClient(int APort) const
    {
        // The time also counts connecting (and the TLS handshake under HTTPS), not only the two
        // requests.
        const auto Begin = std::chrono::steady_clock::now();
        httplib::Client Client((GetParam() ? "https://127.0.0.1:" : "http://127.0.0.1:") +
                               std::to_string(APort));
        Client.enable_server_certificate_verification(false);
        Client.set_read_timeout(10);
        const httplib::Result Health = Client.Get("/qomvi/datastore/health");
        const httplib::Result Upload =
            Client.Post("/qomvi/datastore", MultipartForm(TestUploadForm()));
        // Any failed or non-200 reply counts as not served, and the test reports it as such.
        if (!Health || Health->status != 200 || !Upload || Upload->status != 200)
            return std::nullopt;
        return std::chrono::steady_clock::now() - Begin;
    }
};

// Each slow client sends one byte of a request head every 200 ms and never finishes it. More of
// them than the HTTP library has workers of its own once starved everyone, for ever.
TEST_P(KWDataStoreSlowClientTest, ServesOthersAndCutsTheSlowOnesAtTheDeadline)
{
    QStringList Arguments = {"--request-timeout", QString::number(cRequestTimeout)};
    if (GetParam()) {
        const QString Cert = FFolder.filePath(QStringLiteral("cert.pem"));
        const QString Key = FFolder.filePath(QStringLiteral("key.pem"));
        if (!MakeTestCertificate(Cert, Key))
            GTEST_SKIP() << "the openssl command is needed to make a certificate";
        Arguments << "--cert" << Cert << "--key" << Key;
    }
    const int Port = Start(Arguments);
    ASSERT_NE(Port, 0);
    // The line after "X-Slow:" never ends. At one byte per 200 ms, the roughly 1050 bytes would
    // take over 200 s, far beyond the 8 s loop, so no slow client can ever finish.
    const std::string Head = "GET /qomvi/datastore/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " +
                             std::string(1000, 'a');
    std::vector<std::unique_ptr<TDataStoreTestConnection>> Slow;
    // All twelve connections are opened before Begin, so each cut is timed from about when they
    // connected.
    for (int I = 0; I < cSlowClients; ++I)
        Slow.push_back(std::make_unique<TDataStoreTestConnection>(Port, GetParam()));
    const auto Begin = std::chrono::steady_clock::now();
    std::vector<std::optional<TSeconds>> CutAfter(cSlowClients);
    bool NormalTried = false;
    std::optional<TSeconds> NormalTook;

    // At most 8 s, about 40 rounds of one byte per still-open client.
    for (std::size_t Byte = 0; std::chrono::steady_clock::now() - Begin < 8s; ++Byte) {
        for (int I = 0; I < cSlowClients; ++I) {
            // A client the server has answered is neither polled nor sent to again.
            if (CutAfter[I])
                continue;
            // The moment the server first writes to a client is taken as the moment it was cut.
            if (Slow[I]->ServerHasSpoken())
                CutAfter[I] = std::chrono::steady_clock::now() - Begin;
            else
                Slow[I]->Send(Head.substr(Byte, 1));
        }
        if (std::all_of(CutAfter.begin(), CutAfter.end(), [](const auto& A) { return A; }))
            break;
        // Tried once, after 600 ms, well before the 2 s deadline. The assertion proves all twelve
        // are still held, so the service cannot be explained by slots freed by cuts.
        if (!NormalTried && std::chrono::steady_clock::now() - Begin > 600ms) {
            ASSERT_TRUE(
                std::none_of(CutAfter.begin(), CutAfter.end(), [](const auto& A) { return A; }));
            NormalTried = true;
            NormalTook = ServeNormalClient(Port);
        }
        std::this_thread::sleep_for(200ms);
    }

    ASSERT_TRUE(NormalTried);
    ASSERT_TRUE(NormalTook) << "the normal client was not served";
    EXPECT_LT(NormalTook->count(), 1.0);
    for (int I = 0; I < cSlowClients; ++I) {
        ASSERT_TRUE(CutAfter[I]) << "slow client " << I << " was never cut";
        EXPECT_GT(CutAfter[I]->count(), cRequestTimeout - 0.5) << "slow client " << I;
        EXPECT_LT(CutAfter[I]->count(), cRequestTimeout + 3.0) << "slow client " << I;
        // The cut must be a 408 answer, not a bare close.
        EXPECT_EQ(Slow[I]->Status(), 408) << Slow[I]->Received();
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, KWDataStoreSlowClientTest, ::testing::Values(false, true),
                         [](const auto& AInfo) { return AInfo.param ? "Https" : "Http"; });

// "$" also matches before a final line feed: such a name gave one visit a second row.
TEST_F(KWDataStoreRefusalTest, RefusesNamesWithAFinalLineFeed)
{
    const int Port = Start();
    ASSERT_NE(Port, 0);
    httplib::Client Client("127.0.0.1", Port);
    Client.set_read_timeout(10);
    const httplib::Result First = Client.Post("/qomvi/datastore", MultipartForm(TestUploadForm()));
    ASSERT_TRUE(First);
    ASSERT_EQ(First->status, 200) << First->body;

    // Each field is tried on its own with an otherwise valid form.
    for (const std::string Field : {"visitid", "dataname"}) {
        TKWUploadForm Form = TestUploadForm();
        // A line feed at the end of a value that was accepted unchanged in the first upload.
        FormField(Form, Field) += "\n";
        const httplib::Result Result = Client.Post("/qomvi/datastore", MultipartForm(Form));
        ASSERT_TRUE(Result) << Field;
        EXPECT_EQ(Result->status, 400) << Field;
        EXPECT_NE(Result->body.find("\"" + Field + "\""), std::string::npos) << Result->body;
    }
    // Only the first upload was stored; neither variant added a second row for the visit.
    EXPECT_EQ(StoredUploads(), 1);
}

// A privacy check that took the last "Betriebsinhaber" saw it empty while the stored text kept
// the first; one that took the first would be fooled the other way round.
TEST_F(KWDataStoreRefusalTest, RefusesADocumentWithARepeatedMember)
{
    const int Port = Start();
    ASSERT_NE(Port, 0);
    httplib::Client Client("127.0.0.1", Port);
    Client.set_read_timeout(10);
    TKWUploadForm Form = TestUploadForm();
    // Written as raw text, so the repeated member reaches the server exactly as sent.
    FormField(Form, "datacontent") =
        R"({"Erfassung":{"Betriebsdaten":{"Betriebsinhaber":"","Betriebsinhaber":"Hof Muster"}}})";

    const httplib::Result Result = Client.Post("/qomvi/datastore", MultipartForm(Form));

    ASSERT_TRUE(Result) << httplib::to_string(Result.error());
    EXPECT_EQ(Result->status, 400);
    EXPECT_NE(Result->body.find("\"Betriebsinhaber\" occurs more than once"), std::string::npos)
        << Result->body;
    EXPECT_EQ(StoredUploads(), 0);
}

// While the disk is nearly full, uploads are refused before they could fill it; the server
// itself goes on answering.
TEST_F(KWDataStoreRefusalTest, RefusesUploadsWhileFreeSpaceIsBelowTheMinimum)
{
    // Free bytes on the disk that holds the database folder, measured before the server starts.
    const qint64 Free = QStorageInfo(FFolder.path()).bytesAvailable();
    ASSERT_GT(Free, 0);
    // The minimum is one GiB above what is free now, so free space stays below it. For example,
    // with 50 GiB free the minimum becomes 51 GiB.
    const int Port = Start({"--min-free", QString::number(Free + 1024 * 1024 * 1024)});
    ASSERT_NE(Port, 0);
    httplib::Client Client("127.0.0.1", Port);
    Client.set_read_timeout(10);

    const httplib::Result Upload = Client.Post("/qomvi/datastore", MultipartForm(TestUploadForm()));
    // Asked after the refused upload, to show the server still answers.
    const httplib::Result Health = Client.Get("/qomvi/datastore/health");

    ASSERT_TRUE(Upload) << httplib::to_string(Upload.error());
    EXPECT_EQ(Upload->status, 507);
    EXPECT_EQ(Upload->body, "not enough free disk space to store uploads");
    ASSERT_TRUE(Health) << httplib::to_string(Health.error());
    EXPECT_EQ(Health->status, 200);
    // The 507 refusal came before anything was written to the database.
    EXPECT_EQ(StoredUploads(), 0);
}

} // namespace
