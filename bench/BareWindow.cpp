// The floor of the start-up benchmark: a program that shows a bare Qt window of the main window's
// size and ends once its first frame is drawn, printing a line at that moment.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.resize(1280, 800);
    Window.show();
    QImage Frame(Window.size(), QImage::Format_ARGB32_Premultiplied);
    Window.render(&Frame);
    std::cout << "shown" << std::endl;
    return 0;
}
