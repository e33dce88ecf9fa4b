/*
 * Turns a credential into a salted, deliberately slow digest and checks a later credential against
 * it. HashCredential draws a fresh salt and derives the digest; CheckCredential repeats the
 * derivation with the stored salt and compares. Digests match only while the iteration count, hash
 * and digest size stay as they are, so changing one makes stored accounts fail their check.
 */
#include "server/CredentialHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace Cloud {
namespace {

constexpr int kIterations = 20000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

std::string Derive(const std::string& credential, const std::string& salt) {
    std::string digest(kDigestBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(credential.data(), static_cast<int>(credential.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kIterations, EVP_sha256(), kDigestBytes,
                          reinterpret_cast<unsigned char*>(digest.data())) != 1)
        throw std::runtime_error("credential hashing failed");
    return digest;
}

}  // namespace

CredentialHash HashCredential(const std::string& credential) {
    CredentialHash h;
    h.salt.assign(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(h.salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random bytes for a salt");
    h.digest = Derive(credential, h.salt);
    return h;
}

bool CheckCredential(const std::string& credential, const CredentialHash& stored) {
    if (stored.digest.size() != kDigestBytes) return false;
    const std::string digest = Derive(credential, stored.salt);
    // Takes the same time wherever the first difference lies; the size check above guarantees 32
    // readable bytes in the stored digest.
    return CRYPTO_memcmp(digest.data(), stored.digest.data(), kDigestBytes) == 0;
}

}  // namespace Cloud
