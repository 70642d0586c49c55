#pragma once

#include <QString>

#include <optional>

// A store of secrets outside the program's own files, such as the desktop's keyring. It may not
// answer at all (no keyring runs); callers then keep the secret elsewhere.
class TKWKeyring
{
public:
    virtual ~TKWKeyring() = default;

    // The secret kept under AName; none when it keeps none or does not answer.
    virtual std::optional<QString> Read(const QString& AName) = 0;
    // Whether it keeps ASecret under AName now.
    virtual bool Write(const QString& AName, const QString& ASecret) = 0;
    virtual void Remove(const QString& AName) = 0;
};
