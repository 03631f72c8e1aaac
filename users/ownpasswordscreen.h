// fusepas106 (menu 103): the signed-in user changes his own name and password.
#pragma once

#include "shell/screen.h"

class QCheckBox;

namespace ordavia {

class KeyButton;
class PasswordBox;
class Table;
class txtdata;

namespace users {

// The signed-in user changes his own name and password, after typing the old password.
class OwnPasswordScreen : public Screen {
    Q_OBJECT
public:
    explicit OwnPasswordScreen(QWidget* parent = nullptr);
    ~OwnPasswordScreen() override;
    static void openScreen();

    txtdata* oldName() const { return m_oldName; }
    txtdata* newName() const { return m_newName; }
    PasswordBox* oldPassword() const { return m_old; }
    PasswordBox* newPassword() const { return m_new; }
    PasswordBox* confirmation() const { return m_confirm; }
    KeyButton* okButton() const { return m_ok; }

protected:
    void closeRequested() override { done(Rejected); }
    void showEvent(QShowEvent* e) override;

private:
    void oldPasswordLeft();
    void save();
    void emptyNewBoxes();

    Table& m_login;
    txtdata* m_oldName;
    txtdata* m_newName;
    PasswordBox* m_old;
    PasswordBox* m_new;
    PasswordBox* m_confirm;
    KeyButton* m_ok;
    KeyButton* m_cancel;
    QString m_rememberedName;
    bool m_busy = false;
    QMetaObject::Connection m_focusWatch;
};

}  // namespace users
}  // namespace ordavia
