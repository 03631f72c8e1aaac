#pragma once

// The seam between the password hash's module and the store that loads it.
// OpenSSL is a large library; loaded with the first password hashed or
// checked, it costs nothing at every start before the first window.

namespace ordavia {

// The module's file (without ".so") and its one entry: PBKDF2 with
// HMAC-SHA-256 of `password` and `salt` over `rounds`, `keyBytes` bytes into
// `key`; 1 when done, 0 when the library could not.
inline constexpr char kPasswordModule[] = "ordavia-password";
inline constexpr char kPbkdf2Entry[] = "ordavia_pbkdf2_sha256";
using Pbkdf2Entry = int (*)(const char* password, int passwordBytes, const unsigned char* salt, int saltBytes,
                            int rounds, unsigned char* key, int keyBytes);

}  // namespace ordavia
