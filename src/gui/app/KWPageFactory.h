#pragma once

#include "core/base/KWUtils.h"
#include "core/engine/KWDataStoreAuswertung.h"

#include <QString>

#include <functional>

class IKWPage;
class QWidget;
class TKWDataManagement;
class TKWDataStore;
class TKWMemTable;
class TKWDialogService;
class TKWPopup;
class TKWStopWatchLayout;
class TKWTooltipLabel;

// What the window does for its pages when they ask: carry out a browser action (its result
// text, empty on success) and show the open visit's report.
struct TKWWindowActions
{
    std::function<QString(TKWAction AAction)> BetriebsauswahlAction;
    std::function<void()> ShowBericht;
};

// What the main window hands to the pages it creates; everything lives as long as the window.
// The tables and lists it gives out are emptied between visits, never re-created, so pages may
// keep references to them.
struct TKWPageContext
{
    TKWDataManagement& DataManagement;
    TKWDialogService& Dialogs;
    TKWPopup& Popup;
    TKWTooltipLabel& TooltipLabel;
    // Empty where nobody carries them out (a page shown on its own).
    TKWWindowActions Actions{};

    // The one visit document of the run.
    TKWDataStore& Visit() const;
    // A recording area table by area name.
    TKWMemTable& Area(const char* AName) const;
    // The indicators of an evaluation key.
    const TKWIndikatorList& Indikatoren(const QString& AKey) const;
};

// A page object: the widget the window shows and the page protocol it follows (one object);
// the walking page also offers its stopwatch (made once the page is initialised) and its quick
// editor, which the window's tool buttons open over any page.
struct TKWPageObject
{
    QWidget* Widget = nullptr;
    IKWPage* Page = nullptr;
    std::function<TKWStopWatchLayout*()> MakeStopWatch{};
    std::function<QWidget*()> QuickEditor{};
};

template <class TPage> TKWPageObject KWPageObject(TPage* APage)
{
    return {APage, APage};
}

// Creates the page object of a catalogue page as a child of AParent; Init is the caller's.
using TKWPageFactory = std::function<TKWPageObject(
    const QString& APageId, const TKWPageContext& AContext, QWidget* AParent)>;

// The program's pages, made from the page objects table; an id that names no page raises
// EKWException.
TKWPageObject KWCreatePage(const QString& APageId, const TKWPageContext& AContext,
                           QWidget* AParent);
