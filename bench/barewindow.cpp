// ordavia-bench-window WIDTH HEIGHT
// The bare Qt Widgets program the program's start-up is timed against: it
// paints what the program's first window shows before anyone has signed in
// (a main window of that size with its empty status bar and size grip, no
// menu, toolbar, text or picture yet), with the same first-paint probe as
// the program and nothing else: no store, no database, no program logic.
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include "shell/firstwindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QMainWindow window;
    window.statusBar();
    window.resize(args.value(1).toInt(), args.value(2).toInt());
    ordavia::quitAtFirstWindowIfAsked(window);
    window.show();
    return QApplication::exec();
}
