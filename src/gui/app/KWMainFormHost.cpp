/*
 * Make frees any earlier window and its services before building new ones; reset frees the window
 * before the services it refers to.
 */
#include "gui/app/KWMainFormHost.h"

void TKWMainFormHost::Make(const QString& ADatabasePath, TKWMainFormSetup ASetup,
                           const QString& ALanguage)
{
    reset();
    FServices = std::make_unique<TKWMainFormServices>(ADatabasePath, ALanguage);
    FForm = std::make_unique<TMainForm>(*FServices, std::move(ASetup));
}

void TKWMainFormHost::reset()
{
    FForm.reset();
    FServices.reset();
}
