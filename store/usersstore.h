#pragma once

#include <QString>
#include <QVector>

namespace ordavia {

class Table;

// The rights boxes of a user: box n (1..75) stands for position n of `menupass`.
constexpr int kRightsCount = 75;
// The boxes nobody may change: the supervisor's own entries are never
// granted, and exit, help, the toolbar switch and about always are.
bool isFixedRight(int index);
bool fixedRightValue(int index);  // for a fixed index: ticked or not

// The boxes of a stored rights string: "1" ticks, anything else (a "0", a
// blank, a missing position) leaves unticked; the fixed ones take their value.
// Element 0 is unused.
QVector<bool> rightsBoxes(const QString& menupass);
// The stored form of the boxes: 75 digits, the fixed positions forced, then 25 blanks.
QString rightsString(const QVector<bool>& boxes);
// The two presets: the control level (every right but the supervisor's), and
// the key-and-print level (the same without the option, week and master editors).
QVector<bool> controlPreset();
QVector<bool> keyAndPrintPreset();

// Appends a new user under the login table's write lock: named "รายการใหม่",
// with the installation's initial password and the default rights, free and
// allowed to work. The new row becomes current; answers its record number.
int appendUser(Table& login);

// What the users-and-rights screen saves for the current row.
struct UserEdit {
    QString name;
    QString fullName;
    QString typedPassword;  // blank: the stored password stays
    QString description;
    bool forbidden = false;
    // The supervisor withdrew the in-use mark on the screen. The mark is
    // written only then or with a forbidden status; otherwise the row keeps
    // whatever mark it holds as stored.
    bool markWithdrawn = false;
    QVector<bool> rights;
};
enum class UserSave { Saved, SupervisorPassword };
// Writes the edit over the row as stored, under its write lock (no
// comparison with what the screen read). Refused when the password the row
// would hold is the supervisor password, as far as it can be known: a typed
// one, or one still held in the clear.
UserSave saveUser(Table& login, const UserEdit& edit, const QString& supervisor);

// The own-name-and-password save of the current row: the name and the new
// password hashed, the rest of the row as stored. Refused for the supervisor
// password.
UserSave saveOwnNameAndPassword(Table& login, const QString& name, const QString& password, const QString& supervisor);

// The show-users withdrawal: clears the mark of the current row and its
// `keypass`, whatever another computer wrote meanwhile.
void withdrawMarkNow(Table& login);

}  // namespace ordavia
