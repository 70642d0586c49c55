#include "KWRequestHead.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view cLineEnd = "\r\n";
constexpr std::string_view cHeadEnd = "\r\n\r\n";
// The methods whose requests carry a body, as the HTTP library reads them.
const std::string_view cBodyMethods[] = {"POST", "PUT", "PATCH", "PRI"};
// Longer than any method the HTTP library serves; only this much of a beginning is looked at.
constexpr std::size_t cMethodLookahead = 16;

bool IsTokenChar(char AChar)
{
    return std::isalnum(static_cast<unsigned char>(AChar)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(AChar) != std::string_view::npos;
}

bool IsToken(std::string_view AText)
{
    return !AText.empty() && std::all_of(AText.begin(), AText.end(), IsTokenChar);
}

bool IsName(std::string_view AText, std::string_view AName)
{
    return std::equal(AText.begin(), AText.end(), AName.begin(), AName.end(), [](char A, char B) {
        return std::tolower(static_cast<unsigned char>(A)) ==
               std::tolower(static_cast<unsigned char>(B));
    });
}

std::string_view Trim(std::string_view AText)
{
    const auto First = AText.find_first_not_of(" \t");
    if (First == std::string_view::npos)
        return {};
    return AText.substr(First, AText.find_last_not_of(" \t") - First + 1);
}

// The lines of the head without the blank line that ends it. A bare CR or LF, or a NUL, would
// let this reading and the HTTP library's see different fields, so such a head has no lines.
std::vector<std::string_view> HeadLines(std::string_view AHead)
{
    if (AHead.size() < cHeadEnd.size() || AHead.substr(AHead.size() - cHeadEnd.size()) != cHeadEnd)
        return {};
    AHead.remove_suffix(cHeadEnd.size());
    std::vector<std::string_view> Lines;
    for (;;) {
        const auto End = AHead.find(cLineEnd);
        const std::string_view Line = AHead.substr(0, End);
        if (Line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            return {};
        Lines.push_back(Line);
        if (End == std::string_view::npos)
            return Lines;
        AHead.remove_prefix(End + cLineEnd.size());
    }
}

// A target in origin form ("/path?query") of visible ASCII characters, as every client of the
// store sends it. The HTTP library reads any other target under another path than the one checked
// and logged here: it drops a fragment, trims blanks and tabs, and takes the query for the path
// when the path before "?" is empty.
bool IsOriginForm(std::string_view ATarget)
{
    return ATarget.starts_with('/') && ATarget.find('#') == std::string_view::npos &&
           std::all_of(ATarget.begin(), ATarget.end(), [](char AChar) {
               const auto Code = static_cast<unsigned char>(AChar);
               return Code > 0x20 && Code < 0x7F;
           });
}

// Method and path from "METHOD TARGET HTTP/x.y"; false when the line has another form.
bool ReadRequestLine(std::string_view ALine, TKWRequestHead& AHead)
{
    const auto FirstBlank = ALine.find(' ');
    if (FirstBlank == std::string_view::npos)
        return false;
    const auto SecondBlank = ALine.find(' ', FirstBlank + 1);
    if (SecondBlank == std::string_view::npos ||
        ALine.find(' ', SecondBlank + 1) != std::string_view::npos)
        return false;
    const std::string_view Method = ALine.substr(0, FirstBlank);
    const std::string_view Target = ALine.substr(FirstBlank + 1, SecondBlank - FirstBlank - 1);
    if (!IsToken(Method) || !IsOriginForm(Target) ||
        !ALine.substr(SecondBlank + 1).starts_with("HTTP/"))
        return false;
    AHead.Method = std::string(Method);
    AHead.Path = std::string(Target.substr(0, Target.find('?')));
    return true;
}

// The boundary of a multipart form as the HTTP library reads it: everything after the first
// "boundary=", without enclosing quotes. It must be boundary characters only, so that no other
// reader could take a parameter after it for part of it.
bool IsMultipartBoundary(std::string_view AContentType)
{
    constexpr std::string_view Key = "boundary=";
    const auto Start = AContentType.find(Key);
    if (Start == std::string_view::npos)
        return false;
    std::string_view Boundary = AContentType.substr(Start + Key.size());
    if (Boundary.size() >= 2 && Boundary.front() == '"' && Boundary.back() == '"')
        Boundary = Boundary.substr(1, Boundary.size() - 2);
    const auto IsBoundaryChar = [](char AChar) {
        return std::isalnum(static_cast<unsigned char>(AChar)) ||
               std::string_view("'()+_,-./:=? ").find(AChar) != std::string_view::npos;
    };
    return !Boundary.empty() && Boundary.size() <= cMaxMultipartBoundaryLength &&
           Boundary.back() != ' ' && std::all_of(Boundary.begin(), Boundary.end(), IsBoundaryChar);
}

std::optional<std::uint64_t> ReadLength(std::string_view AValue)
{
    std::uint64_t Length = 0;
    const auto [End, Error] = std::from_chars(AValue.data(), AValue.data() + AValue.size(), Length);
    if (AValue.empty() || Error != std::errc() || End != AValue.data() + AValue.size())
        return std::nullopt;
    return Length;
}

TKWRequestHead Refuse(TKWRequestHead AHead, int AStatus, std::string AReason)
{
    AHead.Status = AStatus;
    AHead.Reason = std::move(AReason);
    return AHead;
}

} // namespace

TKWRequestHead KWCheckRequestHead(std::string_view AHead)
{
    TKWRequestHead Head;
    const std::vector<std::string_view> Lines = HeadLines(AHead);
    if (Lines.empty())
        return Refuse(Head, 400, "malformed request head");
    if (!ReadRequestLine(Lines.front(), Head))
        return Refuse(Head, 400, "malformed request line");
    if (Lines.size() - 1 > cMaxRequestHeaderFields)
        return Refuse(Head, 431,
                      "more than " + std::to_string(cMaxRequestHeaderFields) + " header fields");

    int LengthFields = 0;
    int TypeFields = 0;
    std::optional<std::uint64_t> Length;
    std::string_view Type;
    bool Continue = false;
    bool OtherExpectation = false;
    bool TransferEncoding = false;
    bool ContentEncoding = false;
    for (auto Line = Lines.begin() + 1; Line != Lines.end(); ++Line) {
        const auto Colon = Line->find(':');
        const std::string_view Name = Line->substr(0, Colon);
        if (Colon == std::string_view::npos || !IsToken(Name))
            return Refuse(Head, 400, "malformed header field");
        const std::string_view Value = Trim(Line->substr(Colon + 1));
        if (IsName(Name, "Content-Length")) {
            ++LengthFields;
            Length = ReadLength(Value);
        } else if (IsName(Name, "Content-Type")) {
            ++TypeFields;
            Type = Value;
        } else if (IsName(Name, "Expect")) {
            (IsName(Value, "100-continue") ? Continue : OtherExpectation) = true;
        }
        TransferEncoding = TransferEncoding || IsName(Name, "Transfer-Encoding");
        ContentEncoding = ContentEncoding || IsName(Name, "Content-Encoding");
    }

    if (TransferEncoding)
        return Refuse(Head, 411, "Transfer-Encoding refused: send the body with Content-Length");
    if (ContentEncoding)
        return Refuse(Head, 415, "Content-Encoding refused: send the body unencoded");
    if (LengthFields > 1 || (LengthFields == 1 && !Length))
        return Refuse(Head, 400, "malformed Content-Length");
    if (TypeFields > 1)
        return Refuse(Head, 400, "more than one Content-Type");
    // The HTTP library takes a form for multipart exactly when its type starts so.
    if (Type.starts_with("multipart/form-data") && !IsMultipartBoundary(Type))
        return Refuse(Head, 400,
                      "multipart boundary missing, longer than " +
                          std::to_string(cMaxMultipartBoundaryLength) +
                          " characters or not made of boundary characters");
    if (OtherExpectation)
        return Refuse(Head, 417, "only the expectation \"100-continue\" is met");
    const bool CarriesBody = std::find(std::begin(cBodyMethods), std::end(cBodyMethods),
                                       Head.Method) != std::end(cBodyMethods);
    if (CarriesBody && !Length)
        return Refuse(Head, 411, "Content-Length required");
    Head.BodyLength = Length.value_or(0);
    Head.ExpectsContinue = Continue && Head.BodyLength > 0;
    return Head;
}

bool KWCanBeginRequest(std::string_view ABegin)
{
    const std::string_view Method = ABegin.substr(0, std::min(ABegin.find(' '), cMethodLookahead));
    return !ABegin.starts_with(' ') && std::all_of(Method.begin(), Method.end(), IsTokenChar);
}
