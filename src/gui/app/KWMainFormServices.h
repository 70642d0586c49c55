#pragma once

#include <QString>

#include <memory>

class TKWDataManagement;

// What the main window works with for the whole run, made before the window and freed after it,
// so that every page the window owns goes while the visit's tables still exist: the dictionary
// of the language, the shared marker pictures, the code lists and the visit management with its
// database (visit folders in the data folder are imported and the database's state reported
// when it is made). Its making and freeing are the window's first and last log lines.
class TKWMainFormServices final
{
public:
    // ADatabasePath is the local database file of farms and visits; ALanguage the dictionary
    // ("EN"), empty for every text as written (German).
    TKWMainFormServices(const QString& ADatabasePath, const QString& ALanguage);
    ~TKWMainFormServices();
    TKWMainFormServices(const TKWMainFormServices&) = delete;
    TKWMainFormServices& operator=(const TKWMainFormServices&) = delete;

    TKWDataManagement& DataManagement() const { return *FDataManagement; }

private:
    std::unique_ptr<TKWDataManagement> FDataManagement;
};
