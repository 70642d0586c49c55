#pragma once

#include <QHash>
#include <QString>

class IKWPage;
class TKWDataManagement;

// Moving between the window's pages, without widgets: the shown page is asked whether it may be
// left, the visit is saved, the next page is entered. The window shows what it decides (which
// tab, which message).
class TKWNavigationController final
{
public:
    // Starts on the farm selection.
    explicit TKWNavigationController(TKWDataManagement& AVisits);
    TKWNavigationController(const TKWNavigationController&) = delete;
    TKWNavigationController& operator=(const TKWNavigationController&) = delete;

    void AddPage(const QString& APageId, IKWPage& APage);
    // The page of that id; nullptr for an id that names none of the window's pages.
    IKWPage* Page(const QString& APageId) const;
    // The shown page.
    const QString& PageId() const { return FPageId; }

    // Asks the shown page whether it may be left; when it may, the visit is saved (a save that
    // fails raises, and the page stays). False while a mandatory entry is missing.
    bool LeaveAndSave();
    // Makes APageId the shown page and enters it. Coming to the farm selection from another page
    // empties the visit document: the next visit starts from nothing.
    void Enter(const QString& APageId);
    // Saves while the shown page stays (window closing, platform asking): the page commits what
    // its editors hold, the visit is saved and the page is entered again, also when the save
    // fails. An entry its field cannot take costs nothing else: it raises after the save.
    void SaveState();

private:
    TKWDataManagement& FVisits;
    QHash<QString, IKWPage*> FPages;
    QString FPageId;
};
