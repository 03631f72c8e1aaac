#include "shell/mainwindow.h"

#include "store/session.h"
#include "store/storeerror.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(u"Ordavia"_s);
    // The program folder is the folder of the program, unless one is named.
    const QString programFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    try {
        ordavia::openLocal(programFolder);
        ordavia::openData(QDir(programFolder).filePath(u"DATA"_s));
    } catch (const ordavia::StoreError& e) {
        QMessageBox::critical(nullptr, u" "_s, QString::number(e.code()) + u' ' + e.message());
        return 1;
    }
    ordavia::MainWindow window;
    window.show();
    const int rc = app.exec();
    ordavia::resetSession();
    return rc;
}
