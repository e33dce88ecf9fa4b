#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine::Ui {
class Text;
}

namespace Services::SignIn {

/// The local sign-in's own screen: who signs in, SIGN IN and CANCEL, over
/// everything on its own canvas (it survives scene changes).
class ManualSignInScreen : public Engine::ComponentT<ManualSignInScreen> {
public:
    /// Shows the screen for the player `id`, building it on first use.
    static void Show(const std::string& id);
    static void Hide();
    static bool Shown();
    static ManualSignInScreen* Instance();

    void OnDestroy() override;

    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Ui::Text> player;
};

/// The sign-in sheet's SIGN IN, for a driver.
namespace Controls {
inline const ::Ui::Widgets::ControlId SignIn{"signin.signIn"};
}  // namespace Controls

}  // namespace Services::SignIn
