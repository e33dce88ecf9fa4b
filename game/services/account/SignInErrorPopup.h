#pragma once
#include "engine/core/GameObject.h"

namespace Engine::Ui {
class Button;
}
namespace Ui {
class Popup;
}

namespace Account {

/// The cloud error popup: one persistent instance whose only button, reload,
/// starts the whole sign-in again from "testLogin".
class SignInErrorPopup : public Engine::ComponentT<SignInErrorPopup> {
public:
    static SignInErrorPopup* Instance();
    /// Opens the error popup (nothing when there is no instance).
    static void Active();

    Engine::Ref<Ui::Popup> signInError;
    Engine::Ref<Engine::Ui::Button> reload;

    /// The reload button's action.
    void LoadScene();
    bool isOpen() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Account
