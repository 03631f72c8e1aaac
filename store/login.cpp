#include "store/login.h"

#include "store/database.h"
#include "store/password.h"
#include "store/printrows.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Every write of a login row stores a clear password of older data hashed.
void hashClearPassword(Table& login)
{
    const QString stored = login.readRow().text(u"cpassword"_s);
    if (isClearPassword(stored) && !isBlank(stored))
        login.set(u"cpassword"_s, hashPassword(rtrim(stored)));
}

void blankMark(Table& login)
{
    login.set(u"keypass"_s, QString());
    login.set(u"nowuse"_s, QString());
    login.set(u"start_logi"_s, QString());
    login.set(u"login_from"_s, QString());
}

}  // namespace

QString inUseWord()
{
    return u"กำลังใช้โปรแกรม"_s;
}

QString forbiddenWord()
{
    return u"ห้ามใช้"_s;
}

bool isForbidden(const Table& login)
{
    return login.text(u"unuse"_s) == forbiddenWord();
}

bool isInUse(const Table& login)
{
    return login.text(u"nowuse"_s) == inUseWord();
}

bool hasRight(const Table& login, int rightsIndex)
{
    const QString rights = login.text(u"menupass"_s);
    return rightsIndex >= 1 && rightsIndex <= rights.size() && rights.at(rightsIndex - 1) == u'1';
}

bool isSupervisorPassword(const QString& typed, const QString& supervisor)
{
    if (isBlank(supervisor) || isBlank(typed))
        return false;
    return passwordMatches(rtrim(typed), supervisor);
}

SignIn signIn(Table& login, const QString& typed, const QString& supervisor, const QString& computer,
              const QDateTime& when)
{
    WriteTransaction lock(login.database());
    if (!login.unchangedSinceRead()) {
        login.discard();
        return SignIn::Changed;
    }
    auto refuse = [&login](SignIn why) {
        login.discard();
        return why;
    };
    if (isBlank(typed))
        return refuse(SignIn::Blank);
    // Before the row's own password, so that a user whose password equals the
    // supervisor's can never sign in with it.
    if (isSupervisorPassword(typed, supervisor))
        return refuse(SignIn::Supervisor);
    const QString stored = login.readRow().text(u"cpassword"_s);
    if (!passwordMatches(typed, stored))
        return refuse(SignIn::Wrong);
    if (isForbidden(login))
        return refuse(SignIn::Forbidden);
    if (isInUse(login))
        return refuse(SignIn::InUse);
    login.set(u"keypass"_s, QString());
    login.set(u"nowuse"_s, inUseWord());
    login.set(u"start_logi"_s, thaiDateTime(when));
    login.set(u"login_from"_s, computer);
    // The one moment the typed password is known to be right: a clear one,
    // or a hash of a lower cost than today's, is stored again at today's cost.
    if (needsRehash(stored))
        login.set(u"cpassword"_s, hashPassword(rtrim(typed)));
    login.write();
    lock.commit();
    return SignIn::SignedIn;
}

Withdrawal canWithdraw(const Table& login)
{
    if (isForbidden(login))
        return Withdrawal::Forbidden;
    return isInUse(login) ? Withdrawal::Allowed : Withdrawal::NotInUse;
}

bool withdrawMark(Table& login)
{
    WriteTransaction lock(login.database());
    if (!login.unchangedSinceRead()) {
        login.discard();
        return false;
    }
    blankMark(login);
    hashClearPassword(login);
    login.write();
    lock.commit();
    return true;
}

void clearOwnMark(Table& login, const QString& computer)
{
    if (login.eof())
        return;
    WriteTransaction lock(login.database());
    login.reread();
    if (login.text(u"login_from"_s) != fit(computer, 50) || isBlank(computer))
        return;
    blankMark(login);
    hashClearPassword(login);
    login.write();
    lock.commit();
}

GateOpening gateOpening(Table& login, int rightsIndex, const QString& computer)
{
    login.reread();
    if (isForbidden(login))
        return GateOpening::Forbidden;
    const bool holdsLoginHere = !isBlank(computer) && login.text(u"login_from"_s) == fit(computer, 50);
    if (holdsLoginHere && isBlank(login.text(u"unuse"_s)) && isInUse(login) && hasRight(login, rightsIndex))
        return GateOpening::Open;
    return GateOpening::AskPassword;
}

GateAnswer gatePassword(Table& login, const QString& typed, const QString& supervisor, int rightsIndex)
{
    login.reread();
    const int current = login.recno();
    if (isBlank(typed))
        return GateAnswer::Blank;
    if (isSupervisorPassword(typed, supervisor))
        return GateAnswer::Supervisor;
    GateAnswer answer = GateAnswer::NotFound;
    for (bool more = login.first(); more; more = login.next()) {
        const QString stored = login.text(u"cpassword"_s);
        if (isBlank(stored) || !passwordMatches(typed, stored))
            continue;
        answer = isForbidden(login)             ? GateAnswer::ForbiddenUser
                 : hasRight(login, rightsIndex) ? GateAnswer::Granted
                                                : GateAnswer::NoRight;
        break;
    }
    if (!login.go(current))
        login.first();
    return answer;
}

QString rehashSupervisor(Database& data, const QString& typed, const QString& stored)
{
    if (!needsRehash(stored) || isBlank(stored) || !isSupervisorPassword(typed, stored))
        return stored;
    const QString fresh = hashPassword(rtrim(typed));
    // The prompt never waits: when another computer is writing, the next
    // accepted prompt tries again.
    WriteTransaction w(data, WriteTransaction::Mode::TryOnce);
    if (!w.granted())
        return stored;
    Table openKv(data, u"open_kv"_s);
    if (openKv.eof() || openKv.text(u"password"_s) != stored)
        return openKv.eof() ? stored : openKv.text(u"password"_s);
    openKv.set(u"password"_s, fresh);
    openKv.write();
    w.commit();
    return fresh;
}

bool opens(GateAnswer answer)
{
    return answer == GateAnswer::Supervisor || answer == GateAnswer::Granted;
}

}  // namespace ordavia
