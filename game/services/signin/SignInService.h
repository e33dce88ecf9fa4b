#pragma once
// The platform's sign-in: the service interface, the null service beside it,
// and the one chosen at start-up (the local identity by default).
#include <functional>
#include <memory>
#include <string>

namespace Services::SignIn {

/// Who is signed in: a player id and the secret the cloud checks it with.
struct Identity {
    std::string id;
    std::string credential;
};

enum class SignInStatus { Success, Failed, Cancelled };

class SignInService {
public:
    using Callback = std::function<void(SignInStatus, const Identity&)>;
    virtual ~SignInService() = default;
    /// Signs in without asking the player; `done` runs on the main thread.
    virtual void AuthenticateSilently(Callback done) = 0;
    /// Shows the platform's sign-in screen; `done` runs when the player answers.
    virtual void AuthenticateManually(Callback done) = 0;
    /// Delivers answers that are due (real seconds).
    virtual void Tick(float realDt) = 0;
};

/// Signs in at once as a fixed offline player.
class NullSignInService : public SignInService {
public:
    void AuthenticateSilently(Callback done) override { Answer(done); }
    void AuthenticateManually(Callback done) override { Answer(done); }
    void Tick(float) override {}

private:
    static void Answer(const Callback& done) {
        if (done) done(SignInStatus::Success, {"offline-player", "offline-player-credential"});
    }
};

SignInService& Service();
/// Chooses the service (nullptr: the local one again).
void SetService(std::unique_ptr<SignInService> service);

}  // namespace Services::SignIn
