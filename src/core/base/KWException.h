#pragma once

#include <QString>
#include <stdexcept>

// The one base of every exception the program raises for programming and data errors.
class EKWException : public std::runtime_error
{
public:
    explicit EKWException(const QString& AMessage);
    QString Message() const;
};

// A typed entry that its field cannot take. The message is meant for the user: it names the row
// as shown and the values the field takes, in the user's language.
class EKWEntryRefused final : public EKWException
{
public:
    using EKWException::EKWException;
};
