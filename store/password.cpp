#include "store/password.h"

#include "store/text.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Chosen so that testing every row of a school's user list stays within a second.
constexpr int kRounds = 2000;
const QString kScheme = u"pbkdf2-sha256"_s;

QByteArray derive(const QString& password, const QByteArray& salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, 32);
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

QString hashPassword(const QString& password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray key = derive(rtrim(password), salt, kRounds);
    return kScheme + u'$' + QString::number(kRounds) + u'$' + QString::fromLatin1(salt.toHex()) + u'$'
           + QString::fromLatin1(key.toHex());
}

bool isClearPassword(const QString& stored)
{
    return !stored.startsWith(kScheme + u'$');
}

bool passwordMatches(const QString& typed, const QString& stored)
{
    if (isClearPassword(stored))
        return rtrim(typed) == rtrim(stored);
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4)
        return false;
    const int rounds = parts[1].toInt();
    if (rounds <= 0)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
    return constantTimeEqual(derive(rtrim(typed), salt, rounds), key);
}

}  // namespace ordavia
