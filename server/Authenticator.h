#pragma once
// Who is calling: checks a Basic credential or a session token. The key
// derivation runs only for a credential not seen lately, never under a lock;
// a credential that passed is remembered for a few minutes as a keyed hash.
// Failed credentials are throttled per account and per address.

#include "server/EntryStore.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Cloud {

struct AuthSetup {
    /// Key of the session tokens; empty: a random one for this process.
    std::string tokenSecret;
    int tokenSeconds = 3600;
    /// How long a credential that passed is remembered.
    int rememberSeconds = 300;
    /// Failures allowed in `failureWindowSeconds` before calls are refused for
    /// `lockSeconds`: per account, and (more) per address.
    int failuresPerAccount = 5;
    int failuresPerAddress = 30;
    int failureWindowSeconds = 60;
    int lockSeconds = 30;
};

enum class Verdict { Ok, Created, NoAccount, WrongCredential, Throttled, Failed };

struct AuthOutcome {
    Verdict verdict = Verdict::Failed;
    /// Seconds to wait when Throttled.
    int retryAfter = 0;
};

class Authenticator {
public:
    using Clock = std::chrono::steady_clock;
    Authenticator(EntryStore& store, AuthSetup setup = {});

    /// Checks id + credential; with create, makes the account when it is missing.
    AuthOutcome Check(const std::string& id, const std::string& credential, bool create, const std::string& address);
    /// A token for `id`, valid for tokenSeconds.
    std::string IssueToken(const std::string& id) const;
    /// The account a token stands for; false when it is forged, malformed or expired.
    bool CheckToken(const std::string& token, std::string& id) const;
    int tokenSeconds() const { return _setup.tokenSeconds; }

    /// Replaces the clock (tests).
    void SetNow(std::function<Clock::time_point()> now) { _now = std::move(now); }

private:
    struct Failures {
        int count = 0;
        Clock::time_point windowStart{};
        Clock::time_point lockedUntil{};
    };
    std::string Mac(const std::string& text) const;
    /// Seconds left on a lock, 0 when not locked.
    int Locked(std::unordered_map<std::string, Failures>& map, const std::string& key, Clock::time_point now);
    void Fail(std::unordered_map<std::string, Failures>& map, const std::string& key, int limit, Clock::time_point now);
    bool Remembered(const std::string& mac, Clock::time_point now);
    void Remember(const std::string& mac, Clock::time_point now);

    EntryStore& _store;
    AuthSetup _setup;
    std::string _secret;
    std::function<Clock::time_point()> _now = [] { return Clock::now(); };

    std::mutex _mutex;
    std::unordered_map<std::string, Clock::time_point> _remembered;
    std::unordered_map<std::string, Failures> _byAccount, _byAddress;
};

}  // namespace Cloud
