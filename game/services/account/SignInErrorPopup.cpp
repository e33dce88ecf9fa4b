/*
 * Keeps one error popup alive across scenes and lets the player retry from it. AccountLogin opens
 * it through the static Active when a login, read or upload fails, and the reload button leads to
 * LoadScene, which restarts the sequence.
 */
#include "game/services/account/SignInErrorPopup.h"

#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/services/account/AccountLogin.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/ui/Popup.h"

namespace Account {

namespace {
Engine::InstanceSlot<SignInErrorPopup>& SignInErrorPopupSlot() {
    static Engine::InstanceSlot<SignInErrorPopup> slot;
    return slot;
}
}  // namespace

SignInErrorPopup* SignInErrorPopup::Instance() { return SignInErrorPopupSlot().Get(); }

void SignInErrorPopup::Active() {
    if (auto* self = Instance(); self && self->signInError) self->signInError->Active();
}

void SignInErrorPopup::Awake() {
    if (Instance() && Instance() != this) {
        Engine::World::Get().Destroy(gameObject());
        return;
    }
    SignInErrorPopupSlot().Set(this);
    Engine::World::Get().DontDestroyOnLoad(gameObject());
}

void SignInErrorPopup::Start() {
    if (Instance() == this && reload) reload->onClick.Subscribe([this] { LoadScene(); });
}

void SignInErrorPopup::LoadScene() {
    if (signInError) signInError->InActive();
    // The sign-in component persists, and a new copy loaded with the scene removes itself without
    // signing in. The restart therefore has to be asked of the live instance, with its loading
    // screen shown again first.
    if (auto* account = AccountLogin::Instance()) {
        if (account->background) account->background->SetActive(true);
        account->ResetLoad();
    }
    Services::Analytics::AnalyticsInit::AnalyticsLogin("reconnect");
    Engine::World::Get().LoadScene("testLogin");
}

bool SignInErrorPopup::isOpen() const { return signInError && signInError->isShown(); }

void SignInErrorPopup::OnDestroy() { SignInErrorPopupSlot().Clear(this); }

}  // namespace Account
