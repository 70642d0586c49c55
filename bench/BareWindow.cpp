// The floor of the start-up benchmark: a program that shows a bare Qt window of the main window's
// size and ends once its first frame is drawn, printing a line at that moment.
#include "BenchFirstFrame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    KWBenchShowFirstFrame(Window);
    return 0;
}
