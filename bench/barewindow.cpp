// ordavia-bench-window PROGRAM_FOLDER
// The bare Qt Widgets program the program's start-up is timed against. It
// does the work the program's first window needs and nothing else: the
// window's place and size and its background picture read from the
// computer's own file (`local.db`, one row of `mysystem`, through SQLite's
// C API), and a main window with its empty status bar painted there, with
// the same first-paint probe as the program. No menu, toolbar or text: the
// program shows none before sign-in. No store, no Qt Sql, no program logic.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>
#include <cstdio>

#include "shell/firstwindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = QCoreApplication::arguments().value(1);
    sqlite3* db = nullptr;
    sqlite3_stmt* row = nullptr;
    const QByteArray file = QDir(folder).filePath(QStringLiteral("local.db")).toLocal8Bit();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT xleft, ytop, xwidth, yheight, picture2 FROM mysystem LIMIT 1", -1, &row,
                           nullptr) != SQLITE_OK ||
        sqlite3_step(row) != SQLITE_ROW) {
        std::fprintf(stderr, "ordavia-bench-window: no window in %s\n", file.constData());
        return 2;
    }
    const QRect geometry(sqlite3_column_int(row, 0), sqlite3_column_int(row, 1), sqlite3_column_int(row, 2),
                         sqlite3_column_int(row, 3));
    const QString picture =
        QDir(folder).filePath(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, 4))).trimmed());
    sqlite3_finalize(row);
    sqlite3_close(db);

    QMainWindow window;
    window.statusBar();
    auto* background = new QLabel;
    background->setScaledContents(true);
    background->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    if (QFileInfo(picture).isFile()) background->setPixmap(QPixmap(picture));
    window.setCentralWidget(background);
    window.move(geometry.topLeft());
    window.resize(geometry.size());
    ordavia::quitAtFirstWindowIfAsked(window);
    window.show();
    return QApplication::exec();
}
