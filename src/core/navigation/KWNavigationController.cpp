#include "core/navigation/KWNavigationController.h"

#include "core/base/KWException.h"
#include "core/navigation/KWGuiUtil.h"
#include "core/navigation/KWPage.h"
#include "core/visit/KWDataManagement.h"

#include <QScopeGuard>

#include <exception>

TKWNavigationController::TKWNavigationController(TKWDataManagement& AVisits)
    : FVisits(AVisits), FPageId(KWPageBetriebsauswahl)
{
}

void TKWNavigationController::AddPage(const QString& APageId, IKWPage& APage)
{
    FPages.insert(APageId, &APage);
}

IKWPage* TKWNavigationController::Page(const QString& APageId) const
{
    return FPages.value(APageId);
}

bool TKWNavigationController::LeaveAndSave()
{
    if (!Page(FPageId)->Leave())
        return false;
    FVisits.SaveBetriebsbesuch();
    return true;
}

void TKWNavigationController::Enter(const QString& APageId)
{
    IKWPage* Shown = Page(APageId);
    if (!Shown)
        throw EKWException(QStringLiteral("Unknown page id '%1'").arg(APageId));
    if (APageId != FPageId && APageId == KWPageBetriebsauswahl)
        FVisits.ClearData();
    FPageId = APageId;
    Shown->Enter();
}

void TKWNavigationController::SaveState()
{
    // Committing may set aside a record the page started; the page takes it up again, also when
    // the save fails, so what is typed next lands in the record the page shows.
    IKWPage* Shown = Page(FPageId);
    const auto ReEnter = qScopeGuard([Shown] { Shown->Enter(); });
    std::exception_ptr Refused;
    try {
        Shown->CommitPendingEntries();
    } catch (const EKWEntryRefused&) {
        Refused = std::current_exception();
    }
    FVisits.SaveBetriebsbesuch();
    if (Refused)
        std::rethrow_exception(Refused);
}
