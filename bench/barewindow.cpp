// ordavia-bench-window WIDTH HEIGHT
// The bare Qt Widgets program the program's start-up is timed against: one
// plain window of the main window's size, shown, with the same first-paint
// probe as the program.
#include <QApplication>
#include <QWidget>

#include "shell/firstwindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QWidget window;
    window.resize(args.value(1).toInt(), args.value(2).toInt());
    ordavia::quitAtFirstWindowIfAsked(window);
    window.show();
    return QApplication::exec();
}
