#pragma once

#include "KWUploadValidation.h"

#include <httplib.h>

// How the reading of a posted multipart form ended.
enum class TKWFormReading
{
    frComplete,     // every part was read
    frTooManyParts, // reading stopped at the part after the upload form's last field
    frMalformed     // the body is not a multipart form
};

// Reads the parts of a posted multipart form of ABodyLength bytes through the HTTP library, in
// the order they were sent, into AForm. Reading stops at the first part the upload form cannot
// have room for, so a form of a thousand parts costs no more than one of six.
TKWFormReading KWReadUploadForm(const httplib::ContentReader& AReader, std::uint64_t ABodyLength,
                                TKWUploadForm& AForm);
