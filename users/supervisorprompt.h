// fopass (before a supervisor's job): asks for the supervisor password.
#pragma once

#include "shell/screen.h"

class QLabel;

namespace ordavia {

class PasswordBox;

// The supervisor prompt: true when the supervisor password was typed. It is
// never shown: no key reveals it.
class SupervisorPrompt : public Screen {
    Q_OBJECT
public:
    explicit SupervisorPrompt(QWidget* parent = nullptr);
    static bool ask();

    PasswordBox* box() const { return m_box; }
    QPushButton* okButton() const { return m_ok; }

protected:
    void closeRequested() override { done(Rejected); }

private:
    void test();
    bool keptInBox() const;
    void storeAtTodaysCost(const QString& typed);

    PasswordBox* m_box;
    QPushButton* m_ok;
    bool m_testing = false;
};

}  // namespace ordavia
