#pragma once

#include <QMainWindow>

namespace ordavia {

// The program's main window: the background picture, the long-job notice
// and, once a user has signed in, the menu bar and toolbar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace ordavia
