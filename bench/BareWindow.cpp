// The floor of the start-up benchmark: a program that shows a bare Qt window of the main window's
// size and ends once its first frame is drawn, printing a line at that moment. With "--label"
// the window shows one line of text, so the floor also loads the fonts, as every window with
// text must.
#include "BenchFirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    if (QApplication::arguments().contains(QStringLiteral("--label")))
        (new QLabel(QStringLiteral("Betriebsauswahl"), &Window))->move(20, 20);
    KWBenchShowFirstFrame(Window);
    return 0;
}
