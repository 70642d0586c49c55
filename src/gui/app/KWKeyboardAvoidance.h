#pragma once

#include <QObject>
#include <QRect>

class QScrollArea;
class QWidget;

// Keeps the focused field of the pages above the on-screen keyboard: while a keyboard covers
// it, the page area moves up until the field sits right above the keyboard, and grows by the
// keyboard's height so that it can move that far. Follows the platform's keyboard and the
// focus by itself.
class TKWKeyboardAvoidance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWKeyboardAvoidance)

public:
    // AWindow is the window, APageArea the scroll area that shows APages, the pages' widget.
    TKWKeyboardAvoidance(QWidget& AWindow, QScrollArea& APageArea, QWidget& APages);

    // On-screen keyboard shown at ABounds (screen coordinates), and hidden.
    void KeyBoardShown(const QRect& ABounds);
    void KeyBoardHidden();
    // How far the page area is moved up.
    int Offset() const;
    // Back to the unmoved page area, as when a new page is shown.
    void Reset();

private:
    void Recompute();

    QWidget& FWindow;
    QScrollArea& FPageArea;
    QWidget& FPages;
    // The on-screen keyboard in window coordinates; empty while none is shown.
    QRect FKBBounds;
};
