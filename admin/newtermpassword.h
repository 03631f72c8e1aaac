// fnewpass (inside newdata, menu 117): the new supervisor password, typed twice.
#pragma once

#include "shell/platform.h"
#include "shell/screen.h"

namespace ordavia {
class txtdata;
class cdprint;
}  // namespace ordavia

namespace ordavia::admin {

// A new start sets a new supervisor password rather than leaving the data
// with none: the user types it twice, masked; an empty one or two entries
// that differ are refused with a message and the screen stays. "ตกลง F12"
// closes it accepted, "ยกเลิก Esc" and the close box rejected.
class fnewpass : public Screen {
    Q_OBJECT
public:
    explicit fnewpass(QWidget* parent = nullptr);
    // The password as typed (blanks before and after removed), or a null
    // string when the user cancelled.
    static QString ask();

    txtdata* firstBox() const { return m_first; }
    txtdata* secondBox() const { return m_second; }
    QString password() const { return m_password; }

protected:
    void closeRequested() override { done(Rejected); }

private:
    void confirm();

    txtdata* m_first;
    txtdata* m_second;
    cdprint* m_ok;
    QString m_password;
};

// What the screen tells: the empty entry and the entries that differ.
Message emptyPasswordMessage();
Message differentPasswordsMessage();

}  // namespace ordavia::admin
