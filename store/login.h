#pragma once

#include <QDateTime>
#include <QString>

namespace ordavia {

class Database;
class Table;

// The words a login row carries: the first field of the in-use mark and the
// status of a forbidden user.
QString inUseWord();      // "กำลังใช้โปรแกรม"
QString forbiddenWord();  // "ห้ามใช้"

// Tests of the current row of a login table as it was read.
bool isForbidden(const Table& login);
bool isInUse(const Table& login);
bool hasRight(const Table& login, int rightsIndex);  // position rightsIndex of `menupass` is "1"

// True when `typed` is the supervisor password that `supervisor` holds (a
// salted hash, or an older clear text); blanks after the typed characters do
// not count. When no supervisor password is set, nothing matches.
bool isSupervisorPassword(const QString& typed, const QString& supervisor);

// The sign-in test of the current login row, run under the row's write lock
// (one write transaction that waits until granted), so that two computers
// signing the same user in at once cannot both win: the second finds the row
// changed. The typed text never reaches the table; every outcome but
// SignedIn throws the row's buffered changes away.
enum class SignIn {
    Changed,     // another computer changed the row since it was read
    Blank,       // nothing typed
    Supervisor,  // the supervisor password was typed
    Forbidden,   // right password, user forbidden
    InUse,       // right password, the row carries the in-use mark
    Wrong,       // no match
    SignedIn,    // the in-use mark is written (and a clear password hashed)
};
SignIn signIn(Table& login, const QString& typed, const QString& supervisor, const QString& computer,
              const QDateTime& when);

// Withdrawal of a left-behind in-use mark on the current row.
enum class Withdrawal { Forbidden, NotInUse, Allowed };
Withdrawal canWithdraw(const Table& login);
// Clears the mark under the row's write lock; false (and the buffer thrown
// away) when another computer changed the row since it was read.
bool withdrawMark(Table& login);

// At exit: clears the current row's in-use mark, when it still names this
// computer (a mark another computer took over since is left alone).
void clearOwnMark(Table& login, const QString& computer);

// The rights gate. On opening (the row re-read first): a forbidden user is
// refused, a user who holds the right and the login on this computer passes,
// anyone else is asked for a password.
enum class GateOpening { Forbidden, Open, AskPassword };
GateOpening gateOpening(Table& login, int rightsIndex, const QString& computer);
// A password typed into the gate: the first row of the user list whose
// password matches decides. The table stands on the current user's row again
// afterwards.
enum class GateAnswer { Blank, Supervisor, Granted, ForbiddenUser, NoRight, NotFound };
GateAnswer gatePassword(Table& login, const QString& typed, const QString& supervisor, int rightsIndex);
bool opens(GateAnswer answer);

// After the supervisor prompt accepted `typed`: when the supervisor password
// `stored` (as the session holds it) is held in the clear or at a lower cost
// than today's, stores it again hashed at today's cost in `open_kv`, unless
// another computer changed it meanwhile or holds the data for writing (tried
// once, never waited for). Answers the supervisor password as now stored.
QString rehashSupervisor(Database& data, const QString& typed, const QString& stored);

}  // namespace ordavia
