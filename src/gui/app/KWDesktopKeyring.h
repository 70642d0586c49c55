#pragma once

#include "core/data/KWKeyring.h"

// The desktop's keyring (the secret service, or the wallet of the desktop) through QtKeychain.
// Each call waits for the keyring, which may first ask the user to unlock it, but never longer
// than a timeout; a keyring that does not answer in time, or none at all, keeps nothing.
class TKWDesktopKeyring final : public TKWKeyring
{
public:
    // Secrets are filed under the service name AService.
    explicit TKWDesktopKeyring(QString AService = QStringLiteral("qomvi"));

    std::optional<QString> Read(const QString& AName) override;
    bool Write(const QString& AName, const QString& ASecret) override;
    void Remove(const QString& AName) override;

private:
    QString FService;
};
