#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

class TKWDataStore;
class TKWMemTable;
class TKWPopup;

// The visit's comment in the shared popup: one text of the area "Kommentar", written as it is
// typed. It opens with the caret under the heading of the page it was opened on.
class TKWKommentarPopup final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWKommentarPopup)

public:
    TKWKommentarPopup(TKWPopup& APopup, TKWDataStore& AVisit, QObject* AParent);

    // Shows the comment in a field of about half of AWindowSize, the caret after the heading
    // whose first word occurs in APageTitle (as shown).
    void Show(const QString& APageTitle, const QSize& AWindowSize);
    // The field while it exists (it goes with the popup's next content).
    QPlainTextEdit* Feld() const { return FFeld; }

private:
    void Changed();
    TKWMemTable& Data() const;

    TKWPopup& FPopup;
    TKWDataStore& FVisit;
    QPointer<QPlainTextEdit> FFeld;
    // True while the field is filled from the visit, so the filling is not written back.
    bool FIsRefreshing = false;
};
