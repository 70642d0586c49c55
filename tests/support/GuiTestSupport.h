#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <functional>

class IKWPage;
class QAbstractItemView;
class QModelIndex;
class QUrl;
class QWidget;

// Stands in for the desktop while it lives: the local files the program asks the desktop to
// show are listed here instead of opened in a viewer.
class TKWShownFiles final : public QObject
{
    Q_OBJECT

public:
    TKWShownFiles();
    ~TKWShownFiles() override;

    QStringList Files;

public Q_SLOTS:
    void Show(const QUrl& AUrl);
};

// Processes events until ACondition holds or ATimeoutMs have passed; returns ACondition().
bool WaitFor(const std::function<bool()>& ACondition, int ATimeoutMs);
// A left-button drag from AFrom to ATo (in AWidget's coordinates), as press, move and release.
void SendDrag(QWidget* AWidget, QPoint AFrom, QPoint ATo);
// A left-button click at APos (in AWidget's coordinates).
void SendClick(QWidget* AWidget, QPoint APos);
// A click (through QTest) in the middle of the row of AIndex.
void TapRow(QAbstractItemView* AView, const QModelIndex& AIndex);

// Shows AHost at ASize and waits until it is the active window, as the program's window is
// when a page is used; false when it never becomes active.
bool KWShowHost(QWidget& AHost, QSize ASize);
// What the main window does with a page it shows: lays it over its parent, initialises, shows
// and enters it.
void KWShowPage(QWidget& APage, IKWPage& AProtocol);
template <class TPage> TPage* KWShowPage(TPage* APage)
{
    KWShowPage(*APage, *APage);
    return APage;
}
