#pragma once

#include <QLineEdit>

class QCheckBox;

namespace ordavia {

// A password box: up to 8 characters of any kind, each shown as "*" until
// its "แสดงอักษรที่คีย์" box is ticked.
class PasswordBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordBox(QWidget* parent = nullptr);
    void showTyped(bool on);
    // Eight "*" for a stored password that stays while nothing is typed. The
    // box itself stays empty, so that typing anywhere in it is taken.
    void showStoredMask();
};

// The check box "แสดงอักษรที่คีย์", which Tab skips and a click does not take
// the focus from the password box.
QCheckBox* showTypedBox(QWidget* parent);

}  // namespace ordavia
