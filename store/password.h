#pragma once

#include <QString>

namespace ordavia {

// Passwords are kept only as salted slow hashes:
// "pbkdf2-sha256$<rounds>$<salt>$<key>" (PBKDF2-HMAC-SHA256, salt and key in
// hex). The rounds travel in the hash, so a hash made at an older, lower cost
// still verifies, and a successful sign-in can tell that it is due for a
// rehash (needsRehash).
QString hashPassword(const QString& password);
// True when `typed` is the password `stored` holds. A stored value that is
// not a hash is an older clear password and matches by plain comparison
// (its trailing blanks do not count); isClearPassword tells the caller to
// rewrite it hashed at the row's next write.
bool passwordMatches(const QString& typed, const QString& stored);
bool isClearPassword(const QString& stored);
// The rounds a stored hash was made with; 0 for a clear password or a value
// that is not a well-formed hash.
int hashRounds(const QString& stored);
// True for a stored password that the next successful sign-in should store
// again from the typed text: a clear one, or a hash of a lower cost than
// new hashes get today.
bool needsRehash(const QString& stored);

// The work of one hash. The rights gate may test every row of the user list,
// so a check costs about 20 ms: a school of 50 users is answered within a
// second.
constexpr int kPasswordRounds = 60000;
// The rounds new hashes get: kPasswordRounds, unless a test lowered them.
int passwordRounds();
// For tests only, never called by the program: tests that create many users
// lower the cost of new hashes to stay fast; 0 restores kPasswordRounds.
void setPasswordRoundsForTests(int rounds);

}  // namespace ordavia
