// libFuzzer target for the data store's checks of a request: the head before any body byte is
// read, and the upload form. An input is a request head up to and with its blank line, then the
// form's fields, each "name=value", separated by NUL bytes (no value the store accepts holds
// one). Besides running free of undefined behaviour:
// - a head the check lets through is read alike by the HTTP library: the same method, body
//   length and path, and no transfer or content coding;
// - an accepted upload keeps exactly the bytes that were sent;
// - every document the program anonymises for an upload is accepted: the posted document is
//   read into a visit as the upload reads a stored one, anonymised, and posted as the program
//   posts it.
#include "FuzzSupport.h"

#include "core/base/KWException.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWVisitFolders.h"
#include "KWRequestHead.h"
#include "KWUploadValidation.h"

#include <httplib.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// A request as the library's server reads it from a connection that holds these bytes.
class TMemoryStream final : public httplib::Stream
{
public:
    explicit TMemoryStream(std::string_view AInput) : FInput(AInput) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* APtr, size_t ASize) override
    {
        const size_t Count = std::min(ASize, FInput.size());
        std::memcpy(APtr, FInput.data(), Count);
        FInput.remove_prefix(Count);
        return ssize_t(Count);
    }
    ssize_t write(const char*, size_t ASize) override { return ssize_t(ASize); }
    void get_remote_ip_and_port(std::string& AIp, int& APort) const override
    {
        AIp = "127.0.0.1";
        APort = 0;
    }
    void get_local_ip_and_port(std::string& AIp, int& APort) const override
    {
        get_remote_ip_and_port(AIp, APort);
    }
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    std::string_view FInput;
};

// The HTTP library's reading of a request head, stopped before routing reads any body.
class TLibraryHead final : public httplib::Server
{
public:
    TLibraryHead()
    {
        set_pre_routing_handler(
            [](const httplib::Request&, httplib::Response&) { return HandlerResponse::Handled; });
    }

    // The request as the library reads its head; nothing when the library refuses it.
    std::optional<httplib::Request> Read(std::string_view AHead)
    {
        TMemoryStream Stream(AHead);
        std::optional<httplib::Request> Seen;
        bool Closed = false;
        process_request(Stream, true, Closed, [&Seen](httplib::Request& ARequest) {
            Seen.emplace();
            Seen->method = ARequest.method;
            Seen->path = ARequest.path;
            Seen->headers = ARequest.headers;
        });
        return Seen;
    }
};

void CheckHead(std::string_view AHead)
{
    const TKWRequestHead Head = KWCheckRequestHead(AHead);
    if (Head.Status != 0) {
        if (Head.Reason.empty())
            std::abort();
        return;
    }
    static TLibraryHead Library;
    const std::optional<httplib::Request> Seen = Library.Read(AHead);
    if (!Seen)
        return; // the library is stricter, and refuses the request itself
    // The body length as the library reads it.
    const auto Length = Seen->get_header_value<std::uint64_t>("Content-Length");
    if (Seen->method != Head.Method || Length != Head.BodyLength ||
        Seen->has_header("Transfer-Encoding") || Seen->has_header("Content-Encoding"))
        std::abort();
    // The library decodes the path; a path without escapes reads the same.
    if (Head.Path.find('%') == std::string::npos && Seen->path != Head.Path)
        std::abort();
}

TKWUploadForm ReadForm(std::string_view AText)
{
    TKWUploadForm Form;
    for (;;) {
        const std::string_view Field = AText.substr(0, AText.find('\0'));
        const auto Equals = Field.find('=');
        Form.emplace_back(std::string(Field.substr(0, Equals)),
                          Equals == std::string_view::npos ? std::string()
                                                           : std::string(Field.substr(Equals + 1)));
        if (Field.size() == AText.size())
            return Form;
        AText.remove_prefix(Field.size() + 1);
    }
}

// The first field of that name, or null.
const std::string* FieldOf(const TKWUploadForm& AForm, std::string_view AName)
{
    for (const auto& [Name, Value] : AForm)
        if (Name == AName)
            return &Value;
    return nullptr;
}

bool Sent(const QString& AKept, const std::string* ASent)
{
    return ASent && AKept.toUtf8() == QByteArray::fromStdString(*ASent);
}

void CheckUpload(const TKWUploadForm& AForm)
{
    const TKWUploadVerdict Verdict = KWValidateUpload(AForm);
    if (Verdict.Status != 200) {
        if (Verdict.Reason.isEmpty())
            std::abort();
        return;
    }
    if (!Sent(Verdict.Upload.VisitId, FieldOf(AForm, "visitid")) ||
        !Sent(Verdict.Upload.DataName, FieldOf(AForm, "dataname")) ||
        !Sent(Verdict.Upload.DataContent, FieldOf(AForm, "datacontent")))
        std::abort();
}

// The form the program posts for the visit document, anonymised as the upload does it.
std::optional<TKWUploadForm> ProgramUpload(const std::string& ADocument)
{
    static TKWDataStore Store;
    Store.ClearData();
    try {
        Store.LoadFromJsonString(QString::fromStdString(ADocument), aBeratungBearbeiten);
    } catch (const EKWException&) {
        return std::nullopt; // no visit document: the program would not upload it
    }
    const QString& Uuid = TKWDataManagement::ExampleUUID;
    const QString& Timestamp = TKWDataManagement::ExampleTimestamp;
    const QString Composed = KWComposedName(Uuid, Timestamp);
    Store.SetKennung(TKWDataManagement::KennungAsJsonString(Uuid, Timestamp, QString()));
    Store.ClearPersonalInformation();
    return TKWUploadForm{
        {"action", "store"},
        {"configid", "Kvo2021"},
        {"visitid", Composed.toStdString()},
        {"dataname", "BeratungAnonym." + KWShortCode(Composed).toStdString() + ".json"},
        {"datacontent", Store.GetDataAsJsonText()},
    };
}

void CheckProgramUpload(const TKWUploadForm& AForm)
{
    const std::string* Document = FieldOf(AForm, "datacontent");
    if (!Document)
        return;
    const std::optional<TKWUploadForm> Upload = ProgramUpload(*Document);
    if (Upload && KWValidateUpload(*Upload).Status != 200)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    KWFuzzInitialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const std::string_view Input(reinterpret_cast<const char*>(AData), ASize);
    const auto HeadEnd = Input.find("\r\n\r\n");
    const std::string_view Head =
        HeadEnd == std::string_view::npos ? Input : Input.substr(0, HeadEnd + 4);
    CheckHead(Head);
    if (HeadEnd == std::string_view::npos)
        return 0;
    const TKWUploadForm Form = ReadForm(Input.substr(Head.size()));
    CheckUpload(Form);
    CheckProgramUpload(Form);
    return 0;
}
