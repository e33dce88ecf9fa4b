/*
 * Decides who a caller is, either from an id and credential in Check or from a signed token that
 * IssueToken made and CheckToken reads. Check looks under the mutex for a remembered keyed hash,
 * then for a lock. When neither settles the call, it reads the store with the mutex released and
 * takes the mutex again to record the outcome. Tokens use neither the store nor the shared maps,
 * since their text carries the id, the expiry and the signature. One key serves both token
 * signatures and remembered hashes, kept apart by a text prefix.
 */
#include "server/Authenticator.h"

#include "server/CredentialHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cctype>
#include <stdexcept>

namespace Cloud {

namespace {

// Caps each of the three maps, whose keys depend on what callers send.
constexpr size_t kMaxTracked = 100000;

std::string Base64Url(const std::string& raw) {
    // EVP_EncodeBlock writes four characters per started group of three bytes plus a closing NUL,
    // hence the + 1. A 32-byte MAC gives 44 characters, and 43 once its single '=' is dropped.
    std::string out(4 * ((raw.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
    out.resize(static_cast<size_t>(n));
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return out;
}

bool FromBase64Url(std::string text, std::string& raw) {
    if (text.size() > 1024) return false;
    for (char& c : text) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
        else if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    // Restores the padding that Base64Url dropped: 43 characters need one '='. A lone leftover
    // character would need three, and no byte string encodes to that.
    const size_t pad = (4 - text.size() % 4) % 4;
    if (pad == 3) return false;
    text.append(pad, '=');
    raw.assign(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts padding as zero bytes, so 44 characters give 33 and taking off pad
    // leaves the real 32.
    raw.resize(static_cast<size_t>(n) - pad);
    return true;
}

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Authenticator::Authenticator(EntryStore& store, AuthSetup setup) : _store(store), _setup(std::move(setup)) {
    _secret = _setup.tokenSecret;
    if (_secret.empty()) {
        // A random key lives only as long as this object, so tokens signed with it no longer
        // verify after a restart.
        _secret.assign(32, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(_secret.data()), 32) != 1)
            throw std::runtime_error("no random bytes for the token key");
    }
}

std::string Authenticator::Mac(const std::string& text) const {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), _secret.data(), static_cast<int>(_secret.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), out, &len);
    return std::string(reinterpret_cast<char*>(out), len);
}

std::string Authenticator::IssueToken(const std::string& id) const {
    // Neither base64url text nor the decimal expiry contains a dot, so CheckToken can split the
    // token at its dots.
    const std::string body = Base64Url(id) + "." + std::to_string(UnixNow() + _setup.tokenSeconds);
    return body + "." + Base64Url(Mac("token:" + body));
}

bool Authenticator::CheckToken(const std::string& token, std::string& id) const {
    const auto last = token.rfind('.');
    if (last == std::string::npos) return false;
    const std::string body = token.substr(0, last);
    std::string mac;
    if (!FromBase64Url(token.substr(last + 1), mac)) return false;
    const std::string want = Mac("token:" + body);
    // The signature is compared before the body is parsed, in a time that does not depend on where
    // the bytes differ.
    if (mac.size() != want.size() || CRYPTO_memcmp(mac.data(), want.data(), want.size()) != 0) return false;
    const auto dot = body.find('.');
    if (dot == std::string::npos) return false;
    const std::string expiry = body.substr(dot + 1);
    // Eighteen digits always fit in 64 bits, so stoll below cannot throw.
    if (expiry.empty() || expiry.size() > 18 || expiry.find_first_not_of("0123456789") != std::string::npos) return false;
    if (std::stoll(expiry) < UnixNow()) return false;
    return FromBase64Url(body.substr(0, dot), id);
}

int Authenticator::Locked(std::unordered_map<std::string, Failures>& map, const std::string& key,
                          Clock::time_point now) {
    const auto it = map.find(key);
    if (it == map.end() || it->second.lockedUntil <= now) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(it->second.lockedUntil - now).count();
    // The cast drops the fraction, so one is added: 29.4 seconds left gives 30, and a held lock
    // never reads as 0. Call with _mutex held, as for the other map helpers.
    return static_cast<int>(left) + 1;
}

void Authenticator::Fail(std::unordered_map<std::string, Failures>& map, const std::string& key, int limit,
                         Clock::time_point now) {
    const auto window = std::chrono::seconds(_setup.failureWindowSeconds);
    if (map.size() >= kMaxTracked) {
        for (auto it = map.begin(); it != map.end();)
            it = it->second.windowStart + window < now && it->second.lockedUntil < now ? map.erase(it) : std::next(it);
        if (map.size() >= kMaxTracked) map.clear();
    }
    Failures& f = map[key];
    // A window opens at the first failure after the previous one ran out. A new entry counts from
    // zero whichever way this test goes.
    if (f.windowStart + window < now) {
        f.count = 0;
        f.windowStart = now;
    }
    // With a limit of 5, the fifth failure in a window sets the lock and restarts the count, so
    // the next lock takes five more.
    if (++f.count >= limit) {
        f.lockedUntil = now + std::chrono::seconds(_setup.lockSeconds);
        f.count = 0;
        f.windowStart = now;
    }
}

bool Authenticator::Remembered(const std::string& mac, Clock::time_point now) {
    const auto it = _remembered.find(mac);
    return it != _remembered.end() && it->second > now;
}

void Authenticator::Remember(const std::string& mac, Clock::time_point now) {
    // Dropping a remembered hash costs only a new key derivation at the next call.
    if (_remembered.size() >= kMaxTracked) {
        for (auto it = _remembered.begin(); it != _remembered.end();)
            it = it->second <= now ? _remembered.erase(it) : std::next(it);
        if (_remembered.size() >= kMaxTracked) _remembered.clear();
    }
    _remembered[mac] = now + std::chrono::seconds(_setup.rememberSeconds);
}

AuthOutcome Authenticator::Check(const std::string& id, const std::string& credential, bool create,
                                 const std::string& address) {
    // The id's length is part of the text, so no other id + credential pair gives it.
    const std::string mac = Mac("basic:" + std::to_string(id.size()) + ":" + id + credential);
    const Clock::time_point now = _now();
    {
        std::lock_guard lock(_mutex);
        // This comes before the lock test, so a client with a remembered credential keeps working
        // while others fail on its account or address.
        if (Remembered(mac, now)) return {Verdict::Ok};
        const int wait = std::max(Locked(_byAccount, id, now), Locked(_byAddress, address, now));
        if (wait > 0) return {Verdict::Throttled, wait};
    }
    StoredCredential stored;
    AuthResult found = _store.FindAccount(id, stored);
    bool created = false;
    if (found == AuthResult::NoAccount && create) {
        const CredentialHash h = HashCredential(credential);
        found = _store.CreateAccount(id, {h.salt, h.digest});
        if (found == AuthResult::Created) created = true;
        else if (found == AuthResult::Ok) found = _store.FindAccount(id, stored);  // made by another call meanwhile
    }
    if (found == AuthResult::Failed) return {Verdict::Failed};
    if (found == AuthResult::NoAccount) return {Verdict::NoAccount};
    // A just created account needs no check, and stored is still empty then. An account made by
    // another call meanwhile is checked against the credential that call stored.
    const bool ok = created || CheckCredential(credential, {stored.salt, stored.digest});
    std::lock_guard lock(_mutex);
    if (!ok) {
        Fail(_byAccount, id, _setup.failuresPerAccount, now);
        Fail(_byAddress, address, _setup.failuresPerAddress, now);
        return {Verdict::WrongCredential};
    }
    Remember(mac, now);
    return {created ? Verdict::Created : Verdict::Ok};
}

}  // namespace Cloud
