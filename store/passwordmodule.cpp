/*
 * Hands one key derivation to OpenSSL; C linkage keeps the exported name unmangled, so it must
 * match the text in kPbkdf2Entry.
 */
#include "store/passwordmodule.h"

#include <openssl/evp.h>

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int ordavia_pbkdf2_sha256(const char* password, int passwordBytes, const unsigned char* salt,
                                                   int saltBytes, int rounds, unsigned char* key, int keyBytes) {
    return PKCS5_PBKDF2_HMAC(password, passwordBytes, salt, saltBytes, rounds, EVP_sha256(), keyBytes, key);
}
