/*
 * Sets up the run-wide state in a fixed order: log line, dictionary, shared pictures, code lists,
 * then data management. Visit folders are then imported and the stored visits straightened. The
 * destructor frees the data management first, waits for pending screenshots, then closes the code
 * lists and the dictionary.
 */
#include "gui/app/KWMainFormServices.h"

#include "core/base/KWTranslateUtil.h"
#include "core/base/KWUtils.h"
#include "core/engine/KWCode.h"
#include "core/visit/KWDataManagement.h"
#include "core/visit/KWVisitImport.h"
#include "core/visit/KWVisitRepair.h"
#include "gui/app/KWDesktopKeyring.h"
#include "gui/app/KWScreenshotWriter.h"
#include "render/KWUtilsRender.h"

TKWMainFormServices::TKWMainFormServices(const QString& ADatabasePath, const QString& ALanguage)
{
    KWLog(QStringLiteral("*** MainForm created ***"));
    TKWTranslateUtil::Open(ALanguage);
    KWLoadSharedBitmaps();
    TCodes::Init();
    FDataManagement =
        std::make_unique<TKWDataManagement>(ADatabasePath, std::make_unique<TKWDesktopKeyring>());
    TKWVisitImport(FDataManagement->DBUtil()).ImportBetriebsbesuche();
    // Runs after the import, so visits just imported are straightened as well.
    TKWVisitRepair::StraightenBetriebsbesuche(FDataManagement->DBUtil());
}

TKWMainFormServices::~TKWMainFormServices()
{
    FDataManagement.reset();
    // The last page's picture may still be on its way into the visit folder.
    KWFinishScreenshots();
    TCodes::Terminate();
    TKWTranslateUtil::Close();
    KWLog(QStringLiteral("*** MainForm destroyed ***"));
}
