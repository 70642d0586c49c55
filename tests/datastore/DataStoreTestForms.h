#pragma once

#include "core/base/KWJson.h"
#include "KWUploadValidation.h"

#include <httplib.h>

// A visit name, file name and anonymised visit document as the application uploads them.
extern const char* const cTestVisitId;
extern const char* const cTestDataName;

// An anonymised visit document: emptied personal fields, a two-letter region, no comment and a
// chosen measure without its note.
TKWJson TestVisitDocument();
// A visit as large as the program makes them, with every field of every area filled (the personal
// ones too), ACows cows, causes, a measure with a note, a rating and the identification; as the
// program uploads it when AAnonymised.
std::string GeneratedVisitDocument(int ACows, bool AAnonymised);
// The complete upload form for cTestVisitId with the given document.
TKWUploadForm TestUploadForm(const TKWJson& ADocument = TestVisitDocument());
// The form as an HTTP client posts it.
httplib::MultipartFormDataItems MultipartForm(const TKWUploadForm& AForm);
// The value of the form's first part of that name; the part must be there.
std::string& FormField(TKWUploadForm& AForm, const std::string& AName);
void RemoveFormField(TKWUploadForm& AForm, const std::string& AName);
