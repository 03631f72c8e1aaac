#pragma once

#include <QMainWindow>

class QLabel;

namespace ordavia {

// The program's main window: the background picture, the text written on it
// (the long-job notice) and, once a user has signed in, the main menu and
// the toolbar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // A picture over the whole window, stretched to fill it; a file that does
    // not exist shows none.
    void setBackground(const QString& file);
    QString background() const { return m_backgroundFile; }
    // Text written on the window near its middle; empty clears it.
    void setNotice(const QString& text);
    QString notice() const;
    // Left, top, width and height as the settings store them.
    void place(const QRect& geometry);

    // The seam of the main menu and the toolbar: start-up calls it after a
    // user has signed in, and the menu's library installs them here
    // (ScreenHooks::installMainMenu). Shut-down takes them away again.
    void installMainMenu();
    void removeMainMenu();
    // Whether a main menu stands in the window.
    bool hasMainMenu() const { return menuWidget() != nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* m_picture;
    QLabel* m_notice;
    QString m_backgroundFile;
};

}  // namespace ordavia
