/*
 * Hashes passwords and checks typed ones against what is stored, whether a hash or an older clear
 * text. A stored hash is split into its rounds, salt and key; the typed text is derived again with
 * that same salt and cost, and the two keys are compared. The derivation itself is done by a
 * module reached through ProgramModule.
 */
#include "store/password.h"

#include <QRandomGenerator>
#include <QStringList>

#include "store/passwordmodule.h"
#include "store/programmodule.h"
#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

const QString kScheme = u"pbkdf2-sha256"_s;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A damaged or hostile stored hash must not hold a check for minutes.
constexpr int kMostRounds = 10'000'000;

// 0 means no override, so passwordRounds falls back to kPasswordRounds.
int g_testRounds = 0;

QByteArray derive(const QString& password, const QByteArray& salt, int rounds) {
    const QByteArray utf8 = password.toUtf8();
    // The buffer starts with undefined bytes; any result but 1 from the module throws, so a key it
    // did not fill is never returned.
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    const auto pbkdf2 = ProgramModule::entryAs<Pbkdf2Entry>(QString::fromLatin1(kPasswordModule), kPbkdf2Entry);
    if (pbkdf2(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
               int(salt.size()), rounds, reinterpret_cast<unsigned char*>(key.data()), kKeyBytes) != 1)
        throw StoreError(StoreError::InputOutput, u"คำนวณรหัสผ่านไม่ได้"_s);
    return key;
}

// Every byte compared, wherever the first difference lies, so that the time
// a check takes tells nothing of how much of the key was right.
bool sameKey(const QByteArray& a, const QByteArray& b) {
    // The early return reveals only a length, which parse has already fixed at kKeyBytes for a
    // stored key.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

struct Parsed {
    int rounds = 0;
    QByteArray salt;
    QByteArray key;
};

// The parts of a stored hash; rounds 0 when it is not a well-formed one.
Parsed parse(const QString& stored) {
    Parsed p;
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme) return p;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    p.salt = QByteArray::fromHex(parts[2].toLatin1());
    p.key = QByteArray::fromHex(parts[3].toLatin1());
    // `rounds` is set only when every part passes, while salt and key may hold bytes even after a
    // failure. Callers must therefore test `rounds` before using them.
    if (ok && rounds > 0 && rounds <= kMostRounds && !p.salt.isEmpty() && p.key.size() == kKeyBytes) p.rounds = rounds;
    return p;
}

}  // namespace

int passwordRounds() { return g_testRounds > 0 ? g_testRounds : kPasswordRounds; }

void setPasswordRoundsForTests(int rounds) { g_testRounds = qMax(0, rounds); }

QString hashPassword(const QString& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The generator fills 32-bit words, so 16 bytes take 4 of them; kSaltBytes must stay a
    // multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    const int rounds = passwordRounds();
    // Trailing blanks are trimmed here just as in passwordMatches; if only one side did so, a
    // password typed with a blank at its end would stop matching.
    const QByteArray key = derive(rtrim(password), salt, rounds);
    return kScheme + u'$' + QString::number(rounds) + u'$' + QString::fromLatin1(salt.toHex()) + u'$' +
           QString::fromLatin1(key.toHex());
}

// The prefix alone decides, so a damaged hash is not taken for a clear password and compared as
// plain text.
bool isClearPassword(const QString& stored) { return !stored.startsWith(kScheme + u'$'); }

int hashRounds(const QString& stored) { return isClearPassword(stored) ? 0 : parse(stored).rounds; }

// A hash at 60000 rounds is kept when today's cost is 60000, and so is a costlier one; only a
// lower count is due.
bool needsRehash(const QString& stored) { return isClearPassword(stored) || hashRounds(stored) < passwordRounds(); }

bool passwordMatches(const QString& typed, const QString& stored) {
    if (isClearPassword(stored)) return rtrim(typed) == rtrim(stored);
    const Parsed p = parse(stored);
    if (p.rounds == 0) return false;
    const QByteArray key = derive(rtrim(typed), p.salt, p.rounds);
    return sameKey(key, p.key);
}

}  // namespace ordavia
