#pragma once

#include "shell/screen.h"

namespace ordavia {

// The exit screen: leave, stay, or (on the server) back the data up and
// leave. Answers true to leave.
class fexit : public Screen {
    Q_OBJECT
public:
    explicit fexit(QWidget* parent = nullptr);
    static bool ask();

    QPushButton* exitButton() const { return m_exit; }
    QPushButton* stayButton() const { return m_stay; }
    QPushButton* backupButton() const { return m_backup; }

protected:
    void closeRequested() override { done(Accepted); }

private:
    QPushButton* m_exit;
    QPushButton* m_stay;
    QPushButton* m_backup;
};

}  // namespace ordavia
