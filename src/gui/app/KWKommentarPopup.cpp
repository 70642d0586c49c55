/*
 * Shows the visit's comment in a text field inside the shared popup and writes every edit straight
 * back into the comment table. Show builds a fresh field on each call, fills it from the table,
 * puts the caret on the line that KWKommentarCaretLine picks, and only then connects textChanged
 * to Changed. Changed turns the field's lines back into CR LF text and stores the whole text
 * through Edit, SetAsString and Post.
 */
#include "gui/app/KWKommentarPopup.h"

#include "core/base/KWStyle.h"
#include "core/base/KWTranslateUtil.h"
#include "core/data/KWMemTable.h"
#include "core/navigation/KWNavigation.h"
#include "core/visit/KWDataStore.h"
#include "gui/widgets/KWPopup.h"
#include "render/KWUtilsRender.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

const QString Kommentar = QStringLiteral("Kommentar");

// Lines of a text edit's document, one per block.
QStringList Lines(const QPlainTextEdit& AEdit)
{
    QStringList Result;
    // Each block of a plain text document is one line between line breaks, so an empty document
    // still yields one empty line.
    for (QTextBlock Block = AEdit.document()->begin(); Block.isValid(); Block = Block.next())
        Result.append(Block.text());
    return Result;
}

// The stored comment separates its lines with CR LF.
QString StoredText(const QPlainTextEdit& AEdit)
{
    return Lines(AEdit).join(QStringLiteral("\r\n"));
}

} // namespace

TKWKommentarPopup::TKWKommentarPopup(TKWPopup& APopup, TKWDataStore& AVisit, QObject* AParent)
    : QObject(AParent), FPopup(APopup), FVisit(AVisit)
{
}

void TKWKommentarPopup::Show(const QString& APageTitle, const QSize& AWindowSize)
{
    // Deleting a null QPointer does nothing. A field left from an earlier Show goes before the new
    // one is made, so only one field is ever connected to Changed.
    delete FFeld;
    FFeld = new QPlainTextEdit(&FPopup);
    FFeld->setObjectName(QStringLiteral("KommentarFeld"));
    FFeld->setAccessibleName(KWTranslate(Kommentar));
    QFont Font = KWScaledFont(FFeld->font(), KWStyle::KommentarFontFactor);
    Font.setBold(true);
    FFeld->setFont(Font);
    FFeld->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FFeld->hide();

    FIsRefreshing = true;
    QString Text = Data().FieldByName(Kommentar).AsString();
    // Stored CR LF pairs become single line breaks, which StoredText reverses: "a\r\nb" shows as
    // two lines and is stored again as "a\r\nb".
    FFeld->setPlainText(Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The title is lower-cased before it is matched against the lines.
    const int Line = KWKommentarCaretLine(Lines(*FFeld), APageTitle.toLower());
    FFeld->setTextCursor(QTextCursor(FFeld->document()->findBlockByNumber(Line)));
    FIsRefreshing = false;
    connect(FFeld, &QPlainTextEdit::textChanged, this, &TKWKommentarPopup::Changed);

    FFeld->resize(AWindowSize.width() - 100, AWindowSize.height() / 2 - 100);
    FPopup.SetCaption(Kommentar);
    FPopup.SetContent(FFeld, paTop);
    FPopup.Show();
    // The page's heading stays in sight above the caret.
    FFeld->centerCursor();
}

void TKWKommentarPopup::Changed()
{
    // FFeld is a QPointer and turns null once the popup's next content has deleted the field.
    if (FIsRefreshing || !FFeld)
        return;
    TKWMemTable& Table = Data();
    // Each keystroke rewrites the whole comment, not just the changed line.
    Table.Edit();
    Table.FieldByName(Kommentar).SetAsString(StoredText(*FFeld));
    Table.Post();
}

TKWMemTable& TKWKommentarPopup::Data() const
{
    return FVisit.GetDataErfassung(Kommentar);
}
