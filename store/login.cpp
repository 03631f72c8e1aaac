/*
 * Signs users in and out through marks on their login rows, and decides whether a menu entry opens
 * at once, after a password, or not at all. signIn sets the mark that isInUse and gateOpening read
 * later; withdrawMark and clearOwnMark blank it again. Changes to a row go through updateRow,
 * whose callback checks the row and returns false to leave it unwritten. Passwords in an older
 * form are stored hashed anew along the way, when a mark is set or cleared or the supervisor's
 * password is accepted.
 */
#include "store/login.h"

#include "store/database.h"
#include "store/password.h"
#include "store/printrows.h"
#include "store/rowupdate.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Every write of a login row stores a clear password of older data hashed.
void hashClearPassword(Table& login) {
    // A blank password stays blank instead of becoming the hash of nothing. Trailing blanks are
    // cut before hashing, as signIn does with the typed password.
    const QString stored = login.readRow().text(u"cpassword"_s);
    if (isClearPassword(stored) && !isBlank(stored)) login.set(u"cpassword"_s, hashPassword(rtrim(stored)));
}

// The four fields go together: gateOpening reads both the mark and the computer, so neither may
// outlive the other.
void blankMark(Table& login) {
    login.set(u"keypass"_s, QString());
    login.set(u"nowuse"_s, QString());
    login.set(u"start_logi"_s, QString());
    login.set(u"login_from"_s, QString());
}

}  // namespace

QString inUseWord() { return u"กำลังใช้โปรแกรม"_s; }

QString forbiddenWord() { return u"ห้ามใช้"_s; }

bool isForbidden(const Table& login) { return login.text(u"unuse"_s) == forbiddenWord(); }

bool isInUse(const Table& login) { return login.text(u"nowuse"_s) == inUseWord(); }

bool hasRight(const Table& login, int rightsIndex) {
    const QString rights = login.text(u"menupass"_s);
    // Rights count from 1: with "1101", index 3 reads the third character and fails, index 4
    // passes, and index 5 lies past the end and is no right.
    return rightsIndex >= 1 && rightsIndex <= rights.size() && rights.at(rightsIndex - 1) == u'1';
}

bool isSupervisorPassword(const QString& typed, const QString& supervisor) {
    // A blank supervisor password matches nothing, so leaving it unset opens no gate.
    if (isBlank(supervisor) || isBlank(typed)) return false;
    return passwordMatches(rtrim(typed), supervisor);
}

SignIn signIn(Table& login, const QString& typed, const QString& supervisor, const QString& computer,
              const QDateTime& when) {
    SignIn why = SignIn::SignedIn;
    // Records the reason and returns false, so one return statement both explains the refusal and
    // stops the write.
    auto refuse = [&why](SignIn refusal) {
        why = refusal;
        return false;
    };
    const RowUpdate done = updateRow(login, RowBasis::AsRead, [&](Table& row) {
        if (isBlank(typed)) return refuse(SignIn::Blank);
        // Before the row's own password, so that a user whose password equals
        // the supervisor's can never sign in with it.
        if (isSupervisorPassword(typed, supervisor)) return refuse(SignIn::Supervisor);
        const QString stored = row.readRow().text(u"cpassword"_s);
        // Tested before the row's state, so that only someone who knows the password learns that
        // the user is forbidden or in use.
        if (!passwordMatches(typed, stored)) return refuse(SignIn::Wrong);
        if (isForbidden(row)) return refuse(SignIn::Forbidden);
        // The mark refuses a second sign-in even from the same computer; it has to be cleared
        // first.
        if (isInUse(row)) return refuse(SignIn::InUse);
        row.set(u"keypass"_s, QString());
        row.set(u"nowuse"_s, inUseWord());
        row.set(u"start_logi"_s, thaiDateTime(when));
        row.set(u"login_from"_s, computer);
        // The one moment the typed password is known to be right: a clear
        // one, or a hash of a lower cost than today's, is stored again at
        // today's cost.
        if (needsRehash(stored)) row.set(u"cpassword"_s, hashPassword(rtrim(typed)));
        return true;
    });
    // A row changed or gone overrides whatever the callback decided, since its sign-in was not
    // stored.
    if (done == RowUpdate::Changed || done == RowUpdate::Gone) return SignIn::Changed;
    return why;
}

Withdrawal canWithdraw(const Table& login) {
    // Forbidden comes first, so a row that is both forbidden and in use is not offered for
    // withdrawal. withdrawMark does not repeat this check.
    if (isForbidden(login)) return Withdrawal::Forbidden;
    return isInUse(login) ? Withdrawal::Allowed : Withdrawal::NotInUse;
}

bool withdrawMark(Table& login) {
    return updateRow(login, RowBasis::AsRead, [](Table& row) {
               blankMark(row);
               hashClearPassword(row);
               return true;
           }) == RowUpdate::Written;
}

void clearOwnMark(Table& login, const QString& computer) {
    if (login.eof()) return;
    updateRow(login, RowBasis::Stored, [&computer](Table& row) {
        // Only a mark set from this computer is cleared. Without the blank test, a computer
        // without a name could match rows whose login_from is empty.
        if (row.text(u"login_from"_s) != fit(computer, 50) || isBlank(computer)) return false;
        blankMark(row);
        hashClearPassword(row);
        return true;
    });
}

GateOpening gateOpening(Table& login, int rightsIndex, const QString& computer) {
    // Read again first, so that a mark withdrawn or a user forbidden from another computer counts
    // now.
    login.reread();
    if (isForbidden(login)) return GateOpening::Forbidden;
    const bool holdsLoginHere = !isBlank(computer) && login.text(u"login_from"_s) == fit(computer, 50);
    // Any text in unuse, not just the forbidden word, keeps the gate from opening without a
    // password.
    if (holdsLoginHere && isBlank(login.text(u"unuse"_s)) && isInUse(login) && hasRight(login, rightsIndex))
        return GateOpening::Open;
    return GateOpening::AskPassword;
}

GateAnswer gatePassword(Table& login, const QString& typed, const QString& supervisor, int rightsIndex) {
    login.reread();
    const int current = login.recno();
    if (isBlank(typed)) return GateAnswer::Blank;
    if (isSupervisorPassword(typed, supervisor)) return GateAnswer::Supervisor;
    GateAnswer answer = GateAnswer::NotFound;
    // The typed password alone picks the user: the first row it matches decides, even when a later
    // row with the same password would have the right.
    for (bool more = login.first(); more; more = login.next()) {
        const QString stored = login.text(u"cpassword"_s);
        if (isBlank(stored) || !passwordMatches(typed, stored)) continue;
        answer = isForbidden(login)             ? GateAnswer::ForbiddenUser
                 : hasRight(login, rightsIndex) ? GateAnswer::Granted
                                                : GateAnswer::NoRight;
        break;
    }
    // The search moved the table, so the caller's row is restored, or the first one when that row
    // cannot be reached.
    if (!login.go(current)) login.first();
    return answer;
}

QString rehashSupervisor(Database& data, const QString& typed, const QString& stored) {
    if (!needsRehash(stored) || isBlank(stored) || !isSupervisorPassword(typed, stored)) return stored;
    // Hashed before the update starts, so that the costly step does not run under the write lock.
    const QString fresh = hashPassword(rtrim(typed));
    // The prompt never waits: when another computer is writing, the next
    // accepted prompt tries again.
    Table openKv(data, u"open_kv"_s);
    QString now = stored;
    updateRow(
        openKv, RowBasis::Stored,
        [&](Table& row) {
            // Another computer may have changed it meanwhile: that one stands.
            now = row.text(u"password"_s);
            // Returns what the row holds now, so the caller goes on with the other computer's
            // password and not with the one it passed in.
            if (now != stored) return false;
            row.set(u"password"_s, fresh);
            now = fresh;
            return true;
        },
        WriteTransaction::Mode::TryOnce);
    return now;
}

bool opens(GateAnswer answer) { return answer == GateAnswer::Supervisor || answer == GateAnswer::Granted; }

}  // namespace ordavia
