#pragma once

#include "gui/app/KWMain.h"
#include "gui/app/KWMainFormServices.h"

#include <memory>

// A main window with its services, made and freed in the order the program needs: the services
// first, the window over them, the window freed first. The tour's window, and the windows of
// tests and benchmarks, which make them again and again. Used like a pointer to the window.
class TKWMainFormHost
{
public:
    TKWMainFormHost() = default;
    ~TKWMainFormHost() { reset(); }
    TKWMainFormHost(const TKWMainFormHost&) = delete;
    TKWMainFormHost& operator=(const TKWMainFormHost&) = delete;

    // A new window over the database ADatabasePath with the dictionary of ALanguage (empty:
    // German as written); an earlier one and its services go first, as the program never has
    // two.
    void Make(const QString& ADatabasePath, TKWMainFormSetup ASetup,
              const QString& ALanguage = QString());
    void reset();

    TMainForm* get() const { return FForm.get(); }
    TMainForm* operator->() const { return FForm.get(); }
    TMainForm& operator*() const { return *FForm; }
    explicit operator bool() const { return FForm != nullptr; }

private:
    std::unique_ptr<TKWMainFormServices> FServices;
    std::unique_ptr<TMainForm> FForm;
};
