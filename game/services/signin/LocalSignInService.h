#pragma once
#include <optional>
#include <vector>

#include "game/services/signin/SignInService.h"

namespace Services::SignIn {

/// The local sign-in: one player identity per data folder, made on first use
/// and kept in "identity.json" there (readable by its owner only; the secret
/// is never logged). The manual sign-in shows a screen with the player's id and
/// a SIGN IN button. Its switches are run settings:
///   signin.failSilent  the silent sign-in fails this many times (default 0)
///   signin.cancel      the silent sign-in is cancelled
class LocalSignInService : public SignInService {
public:
    void AuthenticateSilently(Callback done) override;
    void AuthenticateManually(Callback done) override;
    void Tick(float realDt) override;

    /// The data folder's identity, made when there is none; nullopt (logged)
    /// when it cannot be read or written.
    static std::optional<Identity> LoadOrCreateIdentity();
    /// The manual sign-in screen is waiting for the player.
    static bool ScreenShown();
    /// The player's answers on the screen.
    static void PressSignIn();
    static void PressCancel();

private:
    void Later(std::function<void()> deliver);
    std::vector<std::function<void()>> _due;
    int _silentFailures = 0;
};

}  // namespace Services::SignIn
