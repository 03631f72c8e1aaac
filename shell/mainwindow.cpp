#include "shell/mainwindow.h"

#include <QLabel>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(u"Ordavia โปรแกรมจัดตารางสอน"_s);
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    statusBar();
    resize(1017, 712);
}

}  // namespace ordavia
