/*
 * Signs the player in with an identity kept in a file in the data folder. A silent sign-in fixes
 * its status at once but queues the answer until the next Tick, while a manual one parks its
 * callback in a static slot until PressSignIn or PressCancel answers the screen. Both end in
 * LoadOrCreateIdentity, which reads the file or makes it, and both report Failed when that gives
 * nothing. The queue belongs to the service object; the waiting manual callback does not.
 */
#include "game/services/signin/LocalSignInService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/settings/Settings.h"
#include "game/services/signin/ManualSignInScreen.h"

namespace Services::SignIn {

namespace {
namespace fs = std::filesystem;

const Engine::WholeSetting FailSilent{
    {.key = "signin.failSilent", .fallback = 0, .min = 0, .max = 1000, .help = "silent sign-ins that fail first"}};
const Engine::SwitchSetting Cancel{{.key = "signin.cancel", .help = "the player cancels the sign-in"}};

fs::path IdentityPath() { return fs::path(Engine::Prefs::DataDir()) / "identity.json"; }

// Each byte gives two digits, high half first: 0x3f becomes "3f". The result is therefore twice
// `bytes` long.
std::string RandomHex(int bytes) {
    std::random_device device;  // the system's random source
    std::string out;
    static const char* digits = "0123456789abcdef";
    for (int i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xffu;
        out += digits[v >> 4];
        out += digits[v & 15u];
    }
    return out;
}

/// Writes the file readable by its owner only: made 0600 before any byte is in it.
bool WritePrivate(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The temporary file sits beside the target so that the rename stays on one file system and
    // replaces it in one step. The process id keeps two running games from sharing a temporary
    // file.
    const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as a failure. The fsync comes before the rename, so the final name is
    // not given to data that has yet to reach the disk.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

struct Pending {
    SignInService::Callback done;
};
Pending& Waiting() {
    static Pending pending;
    return pending;
}

void AnswerScreen(SignInStatus status) {
    // The callback is taken out and the screen hidden before it runs, so a callback that asks for
    // another manual sign-in keeps its new request and its visible screen. The slot is set to
    // nullptr explicitly because a moved-from std::function has no guaranteed state, and
    // ScreenShown tests it.
    auto done = std::move(Waiting().done);
    Waiting().done = nullptr;
    ManualSignInScreen::Hide();
    if (!done) return;
    if (status != SignInStatus::Success) return done(status, {});
    if (auto identity = LocalSignInService::LoadOrCreateIdentity()) return done(SignInStatus::Success, *identity);
    done(SignInStatus::Failed, {});
}
}  // namespace

std::optional<Identity> LocalSignInService::LoadOrCreateIdentity() {
    const fs::path path = IdentityPath();
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        const auto j = nlohmann::json::parse(in, nullptr, false);
        // parse was told not to throw, so bad JSON arrives as a value that is not an object. The
        // order matters: contains guards the const lookup of a key, and is_string guards get,
        // which throws on another type.
        if (!in || !j.is_object() || !j.contains("id") || !j["id"].is_string() || !j.contains("credential") ||
            !j["credential"].is_string() || j["id"].get<std::string>().empty() ||
            j["credential"].get<std::string>().size() < 16) {
            Engine::Log::Error("sign-in: the player identity " + path.string() +
                               " cannot be read or is damaged; it is left as it is");
            return std::nullopt;
        }
        return Identity{j["id"].get<std::string>(), j["credential"].get<std::string>()};
    }
    // The id is "player-" and 16 hex digits; the credential has 64, well above the 16 characters
    // asked for on reading.
    Identity made{"player-" + RandomHex(8), RandomHex(32)};
    const nlohmann::json j = {{"id", made.id}, {"credential", made.credential}};
    if (!WritePrivate(path, j.dump())) {
        Engine::Log::Error("sign-in: cannot write the player identity " + path.string());
        return std::nullopt;
    }
    Engine::Log::Info("sign-in: made the player identity " + made.id);
    return made;
}

void LocalSignInService::Later(std::function<void()> deliver) { _due.push_back(std::move(deliver)); }

void LocalSignInService::AuthenticateSilently(Callback done) {
    const int failures = static_cast<int>(FailSilent.Get());
    SignInStatus status = SignInStatus::Success;
    // Failures come before a cancel: with signin.failSilent at 2, the first two calls fail and the
    // third goes on to the cancel switch. The count belongs to this object and is not reset.
    if (_silentFailures < failures) {
        ++_silentFailures;
        status = SignInStatus::Failed;
    } else if (Cancel.Get()) {
        status = SignInStatus::Cancelled;
    }
    Later([done = std::move(done), status] {
        if (!done) return;
        if (status != SignInStatus::Success) return done(status, {});
        if (auto identity = LoadOrCreateIdentity()) return done(SignInStatus::Success, *identity);
        done(SignInStatus::Failed, {});
    });
}

void LocalSignInService::AuthenticateManually(Callback done) {
    // A second request replaces a waiting one; the screen stays.
    Waiting().done = std::move(done);
    std::string id = "a new player";
    std::error_code ec;
    // The file is checked first because LoadOrCreateIdentity would make one; a player who cancels
    // thus leaves no new identity behind.
    if (fs::exists(IdentityPath(), ec))
        if (auto identity = LoadOrCreateIdentity()) id = identity->id;
    ManualSignInScreen::Show(id);
}

void LocalSignInService::Tick(float) {
    // The list is moved out first, so a callback that signs in again adds to a fresh list and is
    // answered on the next Tick, without disturbing this loop.
    auto due = std::move(_due);
    _due.clear();
    for (auto& deliver : due) deliver();
}

bool LocalSignInService::ScreenShown() { return static_cast<bool>(Waiting().done) && ManualSignInScreen::Shown(); }
void LocalSignInService::PressSignIn() { AnswerScreen(SignInStatus::Success); }
void LocalSignInService::PressCancel() { AnswerScreen(SignInStatus::Cancelled); }

namespace {
std::unique_ptr<SignInService>& Chosen() {
    static std::unique_ptr<SignInService> service = std::make_unique<LocalSignInService>();
    return service;
}
}  // namespace

SignInService& Service() { return *Chosen(); }
void SetService(std::unique_ptr<SignInService> service) {
    // The old service is destroyed here with the silent answers still in its queue, so a reference
    // from Service() must not be kept across this call.
    Chosen() = service ? std::move(service) : std::make_unique<LocalSignInService>();
}

}  // namespace Services::SignIn
