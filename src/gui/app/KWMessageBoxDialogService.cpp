/*
 * Provides the dialog service through Qt message boxes that do not block: open() is used, not
 * exec(). Execute builds one box per request, adds only the requested buttons in the fixed
 * ButtonLooks order, and reports the chosen button through the callback once the box finishes.
 * AskUploadZugang does the same with its own dialog. Both delete themselves when closed.
 */
#include "gui/app/KWMessageBoxDialogService.h"

#include "core/base/KWStyle.h"
#include "core/base/KWTranslateUtil.h"
#include "gui/app/KWUploadZugangDialog.h"

#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <map>

namespace {

struct TButtonLook
{
    TKWDialogButton Button;
    const char* Text;
    QMessageBox::ButtonRole Role;
};

// Order of the buttons in the box.
constexpr std::array<TButtonLook, 4> ButtonLooks{{
    {dbYes, "Ja", QMessageBox::YesRole},
    {dbNo, "Nein", QMessageBox::NoRole},
    {dbOK, "OK", QMessageBox::AcceptRole},
    {dbCancel, "Abbrechen", QMessageBox::RejectRole},
}};

QMessageBox::Icon IconOf(TKWDialogType AType)
{
    switch (AType) {
    case dtWarning:
        return QMessageBox::Warning;
    case dtError:
        return QMessageBox::Critical;
    case dtConfirmation:
        return QMessageBox::Question;
    case dtInformation:
        break;
    }
    return QMessageBox::Information;
}

// Closing the box without a button gives the most cautious answer it offers.
TKWDialogButton EscapeAnswer(TKWDialogButtons AButtons)
{
    // Checked from most to least cautious. Yes and No give No; OK and Cancel give Cancel; a set
    // with none of the four gives OK.
    for (TKWDialogButton Button : {dbCancel, dbNo, dbOK, dbYes})
        if (AButtons.testFlag(Button))
            return Button;
    return dbOK;
}

} // namespace

TKWMessageBoxDialogService::TKWMessageBoxDialogService(QWidget* AParent) : FParent(AParent) {}

void TKWMessageBoxDialogService::Execute(const TKWDialogRequest& ARequest,
                                         TKWDialogCallback ACallback)
{
    // A request with no buttons gets a single OK.
    const TKWDialogButtons Buttons = ARequest.Buttons ? ARequest.Buttons : TKWDialogButtons(dbOK);
    auto* Box = new QMessageBox(IconOf(ARequest.Type), QStringLiteral("qomvi"), ARequest.Text,
                                QMessageBox::NoButton, FParent);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    std::map<QAbstractButton*, TKWDialogButton> Answers;
    for (const TButtonLook& Look : ButtonLooks) {
        if (!Buttons.testFlag(Look.Button))
            continue;
        const QString Caption =
            ARequest.ButtonCaptions.value(Look.Button, KWTranslate(QString::fromUtf8(Look.Text)));
        QPushButton* Button = Box->addButton(Caption, Look.Role);
        Button->setMinimumSize(KWStyle::DialogButtonWidth, KWStyle::TouchTarget);
        Answers.emplace(Button, Look.Button);
        if (Look.Button == ARequest.DefaultButton)
            Box->setDefaultButton(Button);
        // Closing the box with Escape or the close control counts as this button.
        if (Look.Button == EscapeAnswer(Buttons))
            Box->setEscapeButton(Button);
    }
    QObject::connect(
        Box, &QMessageBox::finished, Box,
        [Box, Answers = std::move(Answers), Buttons, ACallback = std::move(ACallback)] {
            if (!ACallback)
                return;
            // clickedButton is null when the box closed without a button; a button not in the map
            // also falls back to the escape answer.
            const auto Found = Answers.find(Box->clickedButton());
            ACallback(Found != Answers.end() ? Found->second : EscapeAnswer(Buttons));
        });
    Box->open();
}

void TKWMessageBoxDialogService::AskUploadZugang(const TKWUploadZugangRequest& ARequest,
                                                 TKWUploadZugangCallback ACallback)
{
    auto* Dialog = new TKWUploadZugangDialog(ARequest, FParent);
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(Dialog, &QDialog::finished, Dialog,
                     [Dialog, ACallback = std::move(ACallback)] {
                         // A missing callback simply drops the answer.
                         if (ACallback)
                             ACallback(Dialog->Answer());
                     });
    Dialog->open();
}
