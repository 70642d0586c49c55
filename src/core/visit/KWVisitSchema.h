#pragma once

#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// What a member of the visit document holds.
enum class TKWSchemaKind
{
    skObject,  // an object of the listed members
    skRecords, // an array of objects of the listed members, one per record
    skTexts,   // an array of texts
    skValue    // one text, number, true, false or null
};

// What a member may still carry once its visit leaves the device.
enum class TKWPrivacy
{
    pvKept,       // everything: it names no one
    pvEmptied,    // nothing: it names or reaches a person
    pvShortened,  // its first KWRegionLength characters: the region
    pvWithoutNote // each entry without its note: the chosen measures
};

// The characters of the region an anonymised visit keeps.
constexpr qsizetype KWRegionLength = 2;

// One member of the visit document and, for an object or records, the members it may hold.
struct TKWSchemaMember
{
    std::string Name;
    TKWSchemaKind Kind = TKWSchemaKind::skValue;
    TKWPrivacy Privacy = TKWPrivacy::pvKept;
    std::vector<TKWSchemaMember> Members;

    // The member of that name, or null.
    const TKWSchemaMember* Find(std::string_view AName) const;
};

// A member that is not sent as recorded, by its path from the document's root.
struct TKWPersonalMember
{
    QStringList Path;
    TKWPrivacy Privacy;
};

// The visit document, the whole of it: "Erfassung" with every recording area and its fields,
// "Auswertung" with every evaluation key, its indicators and their members and the chosen causes
// and measures, and "Kennung". Its shape is read from what the program's own writer writes for a
// visit with a record in every area, so a check against it never refuses what the program
// writes; KWPersonalMembers marks the members that are not sent as recorded.
const TKWSchemaMember& KWVisitSchema();

// The members the anonymiser empties, shortens or strips before an upload, and that the data
// store's check refuses to find filled: the farm's owner, address, telephone, e-mail,
// registration and entrepreneur numbers, the advisor and the barn's name, the free-text comment
// (where names and telephone numbers turn up), the region, the notes of the chosen measures and
// those of the review of the previous visit's measures.
const std::vector<TKWPersonalMember>& KWPersonalMembers();
