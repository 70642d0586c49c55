#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The parts of a posted upload form as received, in their order: name and raw value. A careless
// or hostile client may send a part twice, out of order or one too many, so the form keeps them
// as they came.
using TKWUploadForm = std::vector<std::pair<std::string, std::string>>;

// The fields of the upload form, in the order the program sends them; a form holds these and
// nothing else.
inline constexpr std::array<std::string_view, 5> cUploadFormFields = {
    "action", "configid", "visitid", "dataname", "datacontent"};

// What the data store keeps of an accepted upload.
struct TKWUpload
{
    QString VisitId;
    QString DataName;
    QString DataContent;
};

// The answer to one upload form: the HTTP status, the reason of a refusal and, when the form is
// accepted (status 200), the upload to store.
struct TKWUploadVerdict
{
    int Status = 200;
    QString Reason;
    TKWUpload Upload;
};

// Checks the form and the visit document it carries. A form that is not the five fields in their
// order, a field value of the wrong form, or a document that is not JSON, repeats a member name
// or does not have the shape of the visit document (KWVisitSchema) is refused with 400. A member
// the visit document does not have, at any depth, is refused with 422 naming its path, and so is
// a personal member that still holds something (KWPersonalMembers): paths are written as
// "Erfassung"."Betriebsdaten"."EMail", each name as a JSON string in ASCII, an element of an
// array by its index. The document is read as a stream and never held as a tree, so checking
// costs little memory beyond the form itself.
TKWUploadVerdict KWValidateUpload(const TKWUploadForm& AForm);
