#pragma once

#include <QString>

namespace ordavia {

// Passwords are kept only as salted slow hashes: "pbkdf2-sha256$<rounds>$<salt>$<key>".
QString hashPassword(const QString& password);
// True when `typed` is the password `stored` holds. A stored value that is
// not a hash is an older clear password and matches by plain comparison
// (its trailing blanks do not count); isClearPassword tells the caller to
// rewrite it hashed at the row's next write.
bool passwordMatches(const QString& typed, const QString& stored);
bool isClearPassword(const QString& stored);

}  // namespace ordavia
