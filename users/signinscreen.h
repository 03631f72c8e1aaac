// fusepas101 (at start-up): the login screen, a password cell per user.
#pragma once

#include <QVector>

#include "shell/screen.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace ordavia {

class PasswordBox;
class Table;

// How long the login screen waits before it answers a wrong password: nothing
// for the first two in a row, then one second, doubling up to eight.
int wrongPasswordDelay(int failuresInRow);

// The login screen: the user list with a password cell per row. Leaving a
// row's cell with the right password signs that user in (the in-use mark) and
// closes the screen with true; every other way out answers false.
class SignInScreen : public Screen {
    Q_OBJECT
public:
    explicit SignInScreen(QWidget* parent = nullptr);
    ~SignInScreen() override;
    static bool ask();

    bool signedIn() const { return m_signedIn; }
    QTableWidget* grid() const { return m_grid; }
    PasswordBox* passwordCell(int row) const;
    int rowOf(int recno) const { return int(m_recnos.indexOf(recno)); }
    QCheckBox* showTyped() const { return m_showTyped; }
    QPushButton* withdrawButton() const { return m_withdraw; }
    QLineEdit* geometryBox(int i) const { return m_geometry[i]; }  // left, top, width, height
    QLabel* schoolLine() const { return m_schoolLine; }
    // Stands on the current row again, refreshed, with the focus in its cell.
    void activated();

protected:
    void closeRequested() override {}
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildPanel(QGridLayout* layout);
    void buildGeometry(QGridLayout* layout);
    void fillGrid();
    void enterRow(int row);
    // True when the user answered a wrong password with "ลองใหม่".
    bool signInTest(int row);
    void signedInAs();
    void withdraw();
    void supervisorScreen();
    void changeMode();
    void geometryLeft(int box);
    void storeAsSeen();
    void positionScreen();
    void showGeometry();
    void applyGeometry();
    void afterScreen();
    void focusChanged(QWidget* from, QWidget* to);
    int cellRow(const QWidget* w) const;

    Table& m_login;
    Table& m_mysystem;
    QTableWidget* m_grid;
    QVector<int> m_recnos;
    QCheckBox* m_showTyped;
    QPushButton* m_withdraw;
    QPushButton* m_cancel = nullptr;
    QLineEdit* m_geometry[4];
    QString m_remembered[4];
    QLabel* m_schoolLine;
    int m_row = 0;
    int m_failures = 0;
    bool m_busy = false;
    bool m_signedIn = false;
    bool m_first = true;
    QMetaObject::Connection m_focusWatch;
};

}  // namespace ordavia
