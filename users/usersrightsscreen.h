// fusepas104 (menu 102, the login's F4): the supervisor's users-and-rights screen.
#pragma once

#include <QVector>

#include "shell/screen.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QWidget;

namespace ordavia {

class PasswordBox;
class Table;
class txtdata;

namespace users {

// The supervisor's users-and-rights screen: the user list, the detail panel
// of the pointed user and the 75 rights boxes. Users are added, never deleted;
// each save writes the panel over the row as stored.
class UsersRightsScreen : public Screen {
    Q_OBJECT
public:
    explicit UsersRightsScreen(QWidget* parent = nullptr);
    ~UsersRightsScreen() override;
    static void openScreen();

    QTableWidget* grid() const { return m_grid; }
    QCheckBox* rightBox(int index) const { return m_rights.value(index); }  // 1..75
    QCheckBox* columnBox() const { return m_columnBox; }  // inserting/deleting a period column, never stored
    QTabWidget* pages() const { return m_pages; }
    // The boxes as they stand, element 0 unused.
    QVector<bool> ticked() const;
    int pointedRecno() const;

protected:
    void closeRequested() override { done(Rejected); }
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QWidget* buildPanel();
    QWidget* buildRights();
    void fillGrid();
    void point(int row);
    void loadPanel();
    void showWorkGroup(bool signedIn);
    void statusChosen();
    void withdrawChosen();
    void setBoxes(const QVector<bool>& boxes);
    void save();
    void add();
    void refuseDelete();

    Table& m_login;
    int m_startRecno = 0;
    QTableWidget* m_grid;
    QVector<int> m_recnos;
    txtdata* m_name;
    txtdata* m_fullName;
    PasswordBox* m_password;
    txtdata* m_description;
    QRadioButton* m_works;
    QRadioButton* m_forbidden;
    QWidget* m_workGroup;
    QRadioButton* m_inUse;
    QRadioButton* m_notInUse;
    QWidget* m_signInPanel;
    txtdata* m_signInTime;
    txtdata* m_signInComputer;
    QTabWidget* m_pages;
    QVector<QCheckBox*> m_rights;
    QCheckBox* m_columnBox = nullptr;
    QString m_remembered[2];
    bool m_loading = false;
    bool m_acting = false;  // a save, an add or a delete shows its question or message
    bool m_leftForOwnMessage = false;
    bool m_first = true;
    QMetaObject::Connection m_focusWatch;
};

}  // namespace users
}  // namespace ordavia
