// frestore (menu 115): restore a backup of data version 6.03 to 6.10 into the data folder.
#pragma once

#include "shell/screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ordavia::admin {

// The restore screen. Opened by the dispatcher on the server after the
// supervisor password and the work-alone confirmation, with no work area
// open. F12 checks the chosen folder, asks, and restores all or nothing
// (restore.h); afterwards the data is open for shared use again and the
// folder is remembered in `address.bakrestore`. Answers "0" when nothing was
// restored, "1" after a restore, "2" after one of data version 6.03 to 6.05.
// The process's working folder is set back when the screen closes.
class frestore : public Screen {
    Q_OBJECT
public:
    explicit frestore(QWidget* parent = nullptr);
    ~frestore() override;
    static QString launch();

    QString result() const { return m_result; }

protected:
    void closeRequested() override;

private:
    void pickFolder();
    void restore();
    void finish(bool restored, bool remember);

    QString m_result = QStringLiteral("0");
    QString m_workingFolder;
    QLineEdit* m_box;
    QLabel* m_wait;
};

}  // namespace ordavia::admin
