#pragma once

#include "gui/app/KWDialogService.h"

#include <QPointer>

class QWidget;

// Shows each request in a window-modal message box (the upload access in its own dialog) over
// AParent and returns at once; the answer arrives when the user closes the box.
class TKWMessageBoxDialogService final : public TKWDialogService
{
public:
    explicit TKWMessageBoxDialogService(QWidget* AParent);

    void AskUploadZugang(const TKWUploadZugangRequest& ARequest,
                         TKWUploadZugangCallback ACallback) override;

protected:
    void Execute(const TKWDialogRequest& ARequest, TKWDialogCallback ACallback) override;

private:
    QPointer<QWidget> FParent;
};
