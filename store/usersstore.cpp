/*
 * Moves user rows of the login table between the screens and storage: rights boxes to and from the
 * `menupass` string, new users, and saves of name, password, status and in-use mark. Conversions
 * in both directions pass through `forced`, so the fixed boxes hold their set value whatever the
 * screen or the row says. `saveUser` and `withdrawMarkNow` do their work inside an `updateRow`
 * callback, on the row as stored, and on the way replace a password still held in the clear with
 * its hash.
 */
#include "store/usersstore.h"

#include "store/database.h"
#include "store/login.h"
#include "store/password.h"
#include "store/rowupdate.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

void clearMark(Table& login) {
    login.set(u"nowuse"_s, QString());
    login.set(u"start_logi"_s, QString());
    login.set(u"login_from"_s, QString());
}

QVector<bool> allTicked() {
    // One element more than there are rights, so that box n sits at index n.
    QVector<bool> boxes(kRightsCount + 1, true);
    boxes[0] = false;
    return boxes;
}

QVector<bool> forced(QVector<bool> boxes) {
    // A short list is filled up with unticked boxes and a long one cut, so the loop stays in
    // range: an empty list comes out with only 18 and 73 to 75 ticked.
    boxes.resize(kRightsCount + 1);
    for (int n = 1; n <= kRightsCount; ++n)
        if (isFixedRight(n)) boxes[n] = fixedRightValue(n);
    return boxes;
}

// The row's password after a save is known only when it is typed or held in the clear.
bool wouldBeSupervisor(const QString& typed, const QString& stored, const QString& supervisor) {
    if (!isBlank(typed)) return isSupervisorPassword(typed, supervisor);
    return isClearPassword(stored) && isSupervisorPassword(rtrim(stored), supervisor);
}

}  // namespace

bool isFixedRight(int index) {
    switch (index) {
        case 2:
        case 13:
        case 15:
        case 16:
        case 17:
        case 18:
        case 73:
        case 74:
        case 75:
            return true;
        default:
            return false;
    }
}

bool fixedRightValue(int index) { return index == 18 || index >= 73; }

QVector<bool> rightsBoxes(const QString& menupass) {
    QVector<bool> boxes(kRightsCount + 1, false);
    // Position n is character n - 1. For "01" the loop ticks box 2, and `forced` unticks it again,
    // since 2 is fixed as not ticked.
    for (int n = 1; n <= kRightsCount && n <= menupass.size(); ++n) boxes[n] = menupass.at(n - 1) == u'1';
    return forced(boxes);
}

QString rightsString(const QVector<bool>& boxes) {
    const QVector<bool> b = forced(boxes);
    QString s;
    for (int n = 1; n <= kRightsCount; ++n) s += b[n] ? u'1' : u'0';
    return s + QString(25, u' ');
}

QVector<bool> controlPreset() { return forced(allTicked()); }

QVector<bool> keyAndPrintPreset() {
    QVector<bool> boxes = controlPreset();
    // None of 5 to 10 is a fixed box, so `rightsString` leaves them unticked.
    for (int n = 5; n <= 10; ++n) boxes[n] = false;
    return boxes;
}

int appendUser(Table& login) {
    // An exception before the commit rolls the append back; if an outer write transaction was
    // joined, that one decides.
    WriteTransaction lock(login.database());
    Table openKv(login.database(), u"open_kv"_s);
    const int recno = login.append({{u"cusername"_s, u"รายการใหม่"_s},
                                    {u"cpassword"_s, openKv.text(u"userpass"_s)},
                                    {u"menupass"_s, rightsString(controlPreset())}});
    lock.commit();
    login.requery();
    login.go(recno);
    return recno;
}

UserSave saveUser(Table& login, const UserEdit& edit, const QString& supervisor) {
    UserSave answer = UserSave::Saved;
    updateRow(login, RowBasis::Stored, [&](Table& row) {
        const QString stored = row.text(u"cpassword"_s);
        // Checked before the first `set`, so a refusal changes no field; `answer` carries the
        // reason out of the callback.
        if (wouldBeSupervisor(edit.typedPassword, stored, supervisor)) {
            answer = UserSave::SupervisorPassword;
            return false;
        }
        row.set(u"cusername"_s, edit.name);
        // A typed password wins; otherwise a stored one in the clear is hashed without its
        // trailing blanks, and one that is blank or already hashed stays.
        if (!isBlank(edit.typedPassword))
            row.set(u"cpassword"_s, hashPassword(edit.typedPassword));
        else if (isClearPassword(stored) && !isBlank(stored))
            row.set(u"cpassword"_s, hashPassword(rtrim(stored)));
        row.set(u"fullname"_s, edit.fullName);
        row.set(u"desc"_s, edit.description);
        row.set(u"unuse"_s, edit.forbidden ? forbiddenWord() : QString());
        if (edit.forbidden || edit.markWithdrawn) clearMark(row);
        row.set(u"menupass"_s, rightsString(edit.rights));
        return true;
    });
    return answer;
}

UserSave saveOwnNameAndPassword(Table& login, const QString& name, const QString& password, const QString& supervisor) {
    if (isSupervisorPassword(password, supervisor)) return UserSave::SupervisorPassword;
    updateRow(login, {{u"cusername"_s, name}, {u"cpassword"_s, hashPassword(password)}});
    return UserSave::Saved;
}

void withdrawMarkNow(Table& login) {
    updateRow(login, RowBasis::Stored, [](Table& row) {
        row.set(u"keypass"_s, QString());
        clearMark(row);
        const QString stored = row.text(u"cpassword"_s);
        if (isClearPassword(stored) && !isBlank(stored)) row.set(u"cpassword"_s, hashPassword(rtrim(stored)));
        return true;
    });
}

}  // namespace ordavia
