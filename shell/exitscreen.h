// fexit (the exit bar, Alt+F4): leave, stay, or back the data up and leave.
#pragma once

#include "shell/screen.h"

namespace ordavia {

// The exit screen: leave, stay, or (on the server) back the data up and
// leave. Answers true to leave.
class ExitScreen : public Screen {
    Q_OBJECT
public:
    enum Choice { Stay = Rejected, Leave = Accepted, BackupAndLeave };

    explicit ExitScreen(QWidget* parent = nullptr);
    // Asks, and on the backup button backs up at once: true to leave.
    static bool ask();
    // Asks only: the backup, when chosen, is the caller's to run (after the
    // screens still open have closed and saved what they save).
    static Choice choose();

    QPushButton* exitButton() const { return m_exit; }
    QPushButton* stayButton() const { return m_stay; }
    QPushButton* backupButton() const { return m_backup; }

protected:
    void closeRequested() override { done(Accepted); }

private:
    bool m_backupLater = false;
    QPushButton* m_exit;
    QPushButton* m_stay;
    QPushButton* m_backup;
};

}  // namespace ordavia
