/*
 * Shows a stretched picture with a line of text over it, and leaves the menu and the exit to other
 * parts of the shell. Installing and removing the menu go through the screen hooks and do nothing
 * while those are empty. A close request is granted once the run state says the program has ended;
 * until then it becomes a call of menuExit().
 */
#include "shell/mainwindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>

#include "shell/fonts.h"
#include "shell/hooks.h"
#include "shell/menuexit.h"
#include "shell/runstate.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(u"Ordavia 6.10"_s);
    setFont(thaiFont(u"angsanaUPC"_s, 14));
    auto* centre = new QWidget(this);
    auto* grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(centre);
    m_picture->setScaledContents(true);
    // Keeps the picture's own size out of the layout, so a large picture does not stop the window
    // from being made smaller.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_notice = new QLabel(centre);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setFont(thaiFont(u"angsanaUPC"_s, 24));
    m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The notice lies over the picture in the same cell.
    grid->addWidget(m_picture, 0, 0);
    grid->addWidget(m_notice, 0, 0);
    setCentralWidget(centre);
    // The first call creates the status bar.
    statusBar();
}

void MainWindow::setBackground(const QString& file) {
    // Kept even if the file is missing, so background() tells what was asked for, not what is
    // shown.
    m_backgroundFile = file;
    if (QFileInfo(file).isFile())
        m_picture->setPixmap(QPixmap(file));
    else
        m_picture->clear();
}

void MainWindow::setNotice(const QString& text) { m_notice->setText(text); }

QString MainWindow::notice() const { return m_notice->text(); }

void MainWindow::place(const QRect& geometry) {
    move(geometry.topLeft());
    resize(geometry.size());
}

void MainWindow::installMainMenu() {
    if (screenHooks().installMainMenu) screenHooks().installMainMenu();
}

void MainWindow::removeMainMenu() {
    if (screenHooks().removeMainMenu) screenHooks().removeMainMenu();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The window's own close box is the exit of the main menu, open screens
    // or not.
    if (runState().ended) {
        e->accept();
        return;
    }
    // Refused first, so the window stays while menuExit() deals with the request.
    e->ignore();
    menuExit();
}

}  // namespace ordavia
