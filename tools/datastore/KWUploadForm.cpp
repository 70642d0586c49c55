#include "KWUploadForm.h"

TKWFormReading KWReadUploadForm(const httplib::ContentReader& AReader, std::uint64_t ABodyLength,
                                TKWUploadForm& AForm)
{
    const bool Complete = AReader(
        [&](const httplib::MultipartFormData& APart) {
            AForm.emplace_back(APart.name, std::string());
            // The document, the last field, gets room for the whole body, so that it is never
            // copied while it grows; the room it does not fill is never touched.
            if (AForm.size() == cUploadFormFields.size())
                AForm.back().second.reserve(std::size_t(ABodyLength));
            return AForm.size() <= cUploadFormFields.size();
        },
        [&](const char* AData, std::size_t ALength) {
            AForm.back().second.append(AData, ALength);
            return true;
        });
    if (Complete)
        return TKWFormReading::frComplete;
    return AForm.size() > cUploadFormFields.size() ? TKWFormReading::frTooManyParts
                                                   : TKWFormReading::frMalformed;
}
