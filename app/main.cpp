#include <QApplication>

#include "admin/admintargets.h"
#include "arranging/arrangingtargets.h"
#include "masters/masterstargets.h"
#include "printing/engine/reportoutput.h"
#include "printing/screens/printtargets.h"
#include "shell/desktopplatform.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/menutargets.h"
#include "shell/screen.h"
#include "shell/startup.h"
#include "users/userscreens.h"
#include "views/viewstargets.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(u"Ordavia"_s);
    // The program folder is the folder of the program, unless one is named.
    const QString programFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();

    ordavia::MainWindow window;
    auto platform = std::make_unique<ordavia::DesktopPlatform>();
    platform->setMainWindow(&window, [&window](const QString& text) { window.setNotice(text); });
    ordavia::setPlatform(std::move(platform));
    // Each library fills the shell's hooks with its screens before start-up.
    ordavia::installMenuAndToolbar();
    ordavia::installUserScreens();
    ordavia::registerMasterTargets();
    ordavia::registerAdminTargets();
    ordavia::registerArrangingTargets();
    ordavia::registerViewTargets();
    ordavia::registerPrintTargets();
    // The printer choice of the system menu belongs to the report engine.
    ordavia::registerMenuTarget(104, [] { ordavia::choosePrinter(ordavia::screenParent()); });

    ordavia::Startup startup(programFolder, window);
    if (!startup.run()) return 0;
    return app.exec();
}
