// fmenupa (before a menu entry): the rights gate, lets the user in or asks for a password.
#pragma once

#include <optional>

#include "shell/screen.h"

namespace ordavia {

class PasswordBox;

// The rights gate of a menu entry, for the rights index in `sele_menu`: opens
// at once for a user who holds the right and the login on this computer,
// refuses a forbidden user, and otherwise asks for the supervisor password
// or the password of a user who holds the right.
class RightsGate : public Screen {
    Q_OBJECT
public:
    explicit RightsGate(QWidget* parent = nullptr);
    static bool ask();

    PasswordBox* box() const { return m_box; }

protected:
    void closeRequested() override {}

private:
    // Tests the entry; `leaving`: because the focus left the box.
    void test(bool leaving);

    PasswordBox* m_box;
    bool m_testing = false;
    std::optional<QString> m_refused;  // the entry as it stood when refused
};

// The gate for one rights index (1..75): writes it to `sele_menu` and asks.
bool rightsGate(int rightsIndex);

}  // namespace ordavia
