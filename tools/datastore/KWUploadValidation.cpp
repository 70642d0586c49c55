#include "KWUploadValidation.h"

#include "core/base/KWJson.h"
#include "core/visit/KWDataStore.h"
#include "core/visit/KWVisitSchema.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace {

constexpr int cStatusAccepted = 200;
constexpr int cStatusMalformed = 400;
constexpr int cStatusNotAllowed = 422;
// Names from the client are shown this long at most.
constexpr std::size_t cShownNameLength = 60;

TKWUploadVerdict Refuse(int AStatus, const QString& AReason)
{
    return {AStatus, AReason, {}};
}

// A name as a JSON string in ASCII: blanks, control characters and look-alike letters show.
QString Quoted(const std::string& AName)
{
    const std::string Shown = AName.substr(0, cShownNameLength);
    // A cut through a character, or a name that is no UTF-8, shows a replacement character.
    const QString Text = QString::fromStdString(
        TKWJson(Shown).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
    return Shown.size() < AName.size() ? Text + QStringLiteral("...") : Text;
}

// Why the parts are not the five fields in their order, or empty text.
QString FormReason(const TKWUploadForm& AForm)
{
    const auto IsField = [&](const std::string& AName, std::size_t AFrom, std::size_t ATo) {
        return std::find(cUploadFormFields.begin() + AFrom, cUploadFormFields.begin() + ATo,
                         AName) != cUploadFormFields.begin() + ATo;
    };
    for (std::size_t I = 0; I < AForm.size(); ++I) {
        const std::string& Name = AForm[I].first;
        if (I >= cUploadFormFields.size())
            return QStringLiteral("more than %1 parts").arg(cUploadFormFields.size());
        if (Name == cUploadFormFields[I])
            continue;
        if (!IsField(Name, 0, cUploadFormFields.size()))
            return QStringLiteral("unknown field %1").arg(Quoted(Name));
        if (IsField(Name, 0, I))
            return QStringLiteral("field %1 given more than once").arg(Quoted(Name));
        const std::string Expected(cUploadFormFields[I]);
        const bool Later = std::any_of(AForm.begin() + I, AForm.end(),
                                       [&](const auto& APart) { return APart.first == Expected; });
        return Later ? QStringLiteral("field %1 out of order: expected %2")
                           .arg(Quoted(Name), Quoted(Expected))
                     : QStringLiteral("missing field %1").arg(Quoted(Expected));
    }
    if (AForm.size() < cUploadFormFields.size())
        return QStringLiteral("missing field %1")
            .arg(Quoted(std::string(cUploadFormFields[AForm.size()])));
    return QString();
}

// Composed visit name: the farm's UUID (upper-case, no braces), a point and the visit's
// timestamp written as yyyy-mm-dd-hh-nn-ss, which must be a real date and time. Names match as
// whole texts: a "$" would also match before a final line feed, and a visit would get a second key.
bool IsVisitId(const QString& AValue)
{
    static const QRegularExpression Pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\."
                       "([0-9]{4}-[0-9]{2}-[0-9]{2})-([0-9]{2}-[0-9]{2}-[0-9]{2})")));
    const QRegularExpressionMatch Match = Pattern.match(AValue);
    return Match.hasMatch() &&
           QDate::fromString(Match.captured(1), QStringLiteral("yyyy-MM-dd")).isValid() &&
           QTime::fromString(Match.captured(2), QStringLiteral("HH-mm-ss")).isValid();
}

bool IsDataName(const QString& AValue)
{
    static const QRegularExpression Pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("BeratungAnonym\\.[0-9A-Fa-f]{8}\\.json")));
    return Pattern.match(AValue).hasMatch();
}

// Why the four short fields are not what the program sends, or empty text.
QString FieldReason(const TKWUploadForm& AForm)
{
    if (AForm[0].second != "store")
        return QStringLiteral("field \"action\" is not \"store\"");
    if (AForm[1].second != "Kvo2021")
        return QStringLiteral("field \"configid\" is not \"Kvo2021\"");
    if (!IsVisitId(QString::fromStdString(AForm[2].second)))
        return QStringLiteral("field \"visitid\" is not a visit name (UUID.yyyy-mm-dd-hh-nn-ss)");
    if (!IsDataName(QString::fromStdString(AForm[3].second)))
        return QStringLiteral("field \"dataname\" is not \"BeratungAnonym.\" + 8 hexadecimal "
                              "digits + \".json\"");
    return QString();
}

// Follows the parser's events through the visit document's schema and stops at the first
// member the schema does not have, the first value of the wrong shape and the first personal
// member that still holds something. Every object and array it opens is one the schema has, so
// the nesting stays as shallow as the document's.
class TSchemaCheck
{
public:
    explicit TSchemaCheck(const TKWSchemaMember& ADocument) : FDocument(ADocument) {}

    int Status() const { return FStatus; }
    const QString& Reason() const { return FReason; }

    bool null() { return Scalar(nullptr); }
    bool boolean(bool) { return Scalar(nullptr, false); }
    bool number_integer(TKWJson::number_integer_t) { return Scalar(nullptr, false); }
    bool number_unsigned(TKWJson::number_unsigned_t) { return Scalar(nullptr, false); }
    bool number_float(TKWJson::number_float_t, const std::string&)
    {
        return Scalar(nullptr, false);
    }
    bool string(std::string& AValue) { return Scalar(&AValue); }
    bool binary(TKWJson::binary_t&) { return Scalar(nullptr, false); }

    bool start_object(std::size_t)
    {
        const TKWSchemaMember* Schema = Slot();
        const bool Record = !FFrames.empty() && FFrames.back().Array;
        if (Schema->Kind != (Record ? TKWSchemaKind::skRecords : TKWSchemaKind::skObject))
            return Mismatch();
        FFrames.push_back(
            {Schema, false, std::vector<bool>(Schema->Members.size()), {}, nullptr, 0});
        return true;
    }

    bool key(std::string& AName)
    {
        TFrame& Object = FFrames.back();
        Object.Key = std::move(AName);
        const auto& Members = Object.Schema->Members;
        const auto Found =
            std::find_if(Members.begin(), Members.end(),
                         [&](const TKWSchemaMember& A) { return A.Name == Object.Key; });
        if (Found == Members.end())
            return Refuse(cStatusNotAllowed,
                          QStringLiteral("member not in the visit document: %1").arg(Path()));
        const std::size_t Index = std::size_t(Found - Members.begin());
        if (Object.Given[Index])
            return Refuse(cStatusMalformed,
                          QStringLiteral("member %1 occurs more than once").arg(Path()));
        Object.Given[Index] = true;
        Object.Next = &*Found;
        return true;
    }

    bool end_object()
    {
        if (FFrames.size() == 1 && !FFrames.back().Given.at(ErfassungIndex()))
            return Refuse(cStatusMalformed,
                          QStringLiteral("field \"datacontent\" is not a visit document: "
                                         "no \"Erfassung\" object"));
        FFrames.pop_back();
        return true;
    }

    bool start_array(std::size_t)
    {
        const TKWSchemaMember* Schema = Slot();
        const bool InArray = !FFrames.empty() && FFrames.back().Array;
        if (InArray ||
            (Schema->Kind != TKWSchemaKind::skRecords && Schema->Kind != TKWSchemaKind::skTexts))
            return Mismatch();
        FFrames.push_back({Schema, true, {}, {}, nullptr, 0});
        return true;
    }

    bool end_array()
    {
        FFrames.pop_back();
        return true;
    }

    bool parse_error(std::size_t APosition, const std::string&,
                     const nlohmann::detail::exception& AError)
    {
        return Refuse(cStatusMalformed, QStringLiteral("field \"datacontent\": not JSON at byte "
                                                       "%1: %2")
                                            .arg(APosition)
                                            .arg(QString::fromUtf8(AError.what())));
    }

private:
    // An open object, with the members given so far and the name and schema of the last, or an
    // open array with the number of its elements so far.
    struct TFrame
    {
        const TKWSchemaMember* Schema;
        bool Array;
        std::vector<bool> Given;
        std::string Key;
        const TKWSchemaMember* Next;
        std::size_t Elements;
    };

    // The schema of the value that comes next: the document's, a member's, or for an element of
    // an array the array's.
    const TKWSchemaMember* Slot()
    {
        if (FFrames.empty())
            return &FDocument;
        TFrame& Frame = FFrames.back();
        if (!Frame.Array)
            return Frame.Next;
        ++Frame.Elements;
        return Frame.Schema;
    }

    // A text (AText), null (ANothing) or another single value.
    bool Scalar(const std::string* AText, bool ANothing = true)
    {
        const TKWSchemaMember* Schema = Slot();
        const bool Element = !FFrames.empty() && FFrames.back().Array;
        if (Element ? Schema->Kind != TKWSchemaKind::skTexts || !AText
                    : Schema->Kind != TKWSchemaKind::skValue)
            return Mismatch();
        const bool Nothing = AText ? AText->empty() : ANothing;
        switch (Schema->Privacy) {
        case TKWPrivacy::pvKept:
            return true;
        case TKWPrivacy::pvEmptied:
            return Nothing ||
                   Refuse(cStatusNotAllowed, QStringLiteral("personal data in %1").arg(Path()));
        case TKWPrivacy::pvShortened:
            // Counted as the program cuts it.
            return Nothing || (AText && QString::fromStdString(*AText).size() <= KWRegionLength) ||
                   Refuse(cStatusNotAllowed,
                          QStringLiteral("personal data in %1: more than %2 characters")
                              .arg(Path())
                              .arg(KWRegionLength));
        case TKWPrivacy::pvWithoutNote: {
            const QString Massnahme = AText ? QString::fromStdString(*AText) : QString();
            return TKWDataStore::MassnahmeOhneAnmerkung(Massnahme) == Massnahme ||
                   Refuse(cStatusNotAllowed,
                          QStringLiteral("personal data in %1: a note").arg(Path()));
        }
        }
        return true;
    }

    // The value where the schema wants another shape.
    bool Mismatch()
    {
        const TKWSchemaMember* Schema = nullptr;
        QString Expected = QStringLiteral("an object");
        if (!FFrames.empty() && FFrames.back().Array) {
            Schema = FFrames.back().Schema;
            Expected = Schema->Kind == TKWSchemaKind::skRecords ? QStringLiteral("an object")
                                                                : QStringLiteral("a text");
        } else if (!FFrames.empty()) {
            Schema = FFrames.back().Next;
            Expected = Schema->Kind == TKWSchemaKind::skObject    ? QStringLiteral("an object")
                       : Schema->Kind == TKWSchemaKind::skRecords ? QStringLiteral("an array of "
                                                                                   "records")
                       : Schema->Kind == TKWSchemaKind::skTexts   ? QStringLiteral("an array of "
                                                                                     "texts")
                                                                  : QStringLiteral("a single "
                                                                                     "value");
        }
        const QString Where = FFrames.empty() ? QStringLiteral("the document") : Path();
        return Refuse(cStatusMalformed,
                      QStringLiteral("field \"datacontent\" is not a visit document: %1 is not %2")
                          .arg(Where, Expected));
    }

    QString Path() const
    {
        QString Text;
        for (const TFrame& Frame : FFrames) {
            if (Frame.Array)
                Text += QStringLiteral("[%1]").arg(Frame.Elements - 1);
            else
                Text += (Text.isEmpty() ? QString() : QStringLiteral(".")) + Quoted(Frame.Key);
        }
        return Text;
    }

    std::size_t ErfassungIndex() const
    {
        return std::size_t(FDocument.Find("Erfassung") - FDocument.Members.data());
    }

    bool Refuse(int AStatus, const QString& AReason)
    {
        FStatus = AStatus;
        FReason = AReason;
        return false;
    }

    const TKWSchemaMember& FDocument;
    std::vector<TFrame> FFrames;
    int FStatus = cStatusAccepted;
    QString FReason;
};

} // namespace

TKWUploadVerdict KWValidateUpload(const TKWUploadForm& AForm)
{
    QString Reason = FormReason(AForm);
    if (Reason.isEmpty())
        Reason = FieldReason(AForm);
    if (!Reason.isEmpty())
        return Refuse(cStatusMalformed, Reason);
    const std::string& Content = AForm[4].second;
    TSchemaCheck Check(KWVisitSchema());
    if (!TKWJson::sax_parse(Content.data(), Content.data() + Content.size(), &Check))
        return Refuse(Check.Status(), Check.Reason());
    return {cStatusAccepted,
            QString(),
            {QString::fromStdString(AForm[2].second), QString::fromStdString(AForm[3].second),
             QString::fromStdString(Content)}};
}
