#include <QApplication>

#include "app/programscreens.h"
#include "shell/desktopplatform.h"
#include "shell/firstwindow.h"
#include "shell/fonts.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/runstate.h"
#include "shell/startup.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(u"Ordavia"_s);
    ordavia::useScreenFonts();
    // The program folder is the folder of the program, unless one is named.
    const QString programFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    // The single-copy lock is tried while the main window is built.
    auto singleCopy = std::make_unique<ordavia::SingleCopyLock>(programFolder);

    ordavia::MainWindow window;
    // A start-up timing ends here; the lock goes with the program, as at an exit.
    ordavia::quitAtFirstWindowIfAsked(window, [] { ordavia::runState().singleCopy.reset(); });
    auto platform = std::make_unique<ordavia::DesktopPlatform>();
    platform->setMainWindow(&window, [&window](const QString& text) { window.setNotice(text); });
    ordavia::setPlatform(std::move(platform));
    // Each library fills the shell's hooks with its screens before start-up.
    ordavia::installMenuAndToolbar();
    ordavia::registerProgramScreens();

    ordavia::Startup startup(programFolder, window, std::move(singleCopy));
    if (!startup.run()) return 0;
    return app.exec();
}
