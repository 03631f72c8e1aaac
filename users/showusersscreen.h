// fusepas105 (menu 101): shows every user and how this computer is set up.
#pragma once

#include <QVector>

#include "shell/screen.h"

class QTableWidget;

namespace ordavia {

class KeyButton;
class Table;

namespace users {

// Shows every user with status and in-use mark and how this computer is set
// up; whoever knows the supervisor password may withdraw a mark left behind.
class ShowUsersScreen : public Screen {
    Q_OBJECT
public:
    explicit ShowUsersScreen(QWidget* parent = nullptr);
    ~ShowUsersScreen() override;
    static void openScreen();

    QTableWidget* grid() const { return m_grid; }
    KeyButton* withdrawButton() const { return m_withdraw; }
    int rowOf(int recno) const { return int(m_recnos.indexOf(recno)); }

protected:
    void closeRequested() override { done(Rejected); }
    void showEvent(QShowEvent* e) override;

private:
    void refresh();
    void enterRow(int row);
    void withdraw();

    Table& m_login;
    int m_startRecno = 0;
    QTableWidget* m_grid;
    QVector<int> m_recnos;
    KeyButton* m_withdraw;
    bool m_busy = false;
    bool m_first = true;
    QMetaObject::Connection m_focusWatch;
};

}  // namespace users
}  // namespace ordavia
