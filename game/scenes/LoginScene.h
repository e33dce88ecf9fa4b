#pragma once
#include "game/ui/widgets/ControlId.h"

namespace Engine {
class World;
}

namespace Game::Scenes {

/// "testLogin": the loading screen with the sign-in component and the cloud
/// error popup (both persistent; later copies remove themselves).
void BuildLoginScene(Engine::World& world);

/// The login scene's RECONNECT (after a cloud error), for a driver.
namespace Controls {
inline const ::Ui::Widgets::ControlId Reconnect{"login.reconnect"};
}  // namespace Controls

}  // namespace Game::Scenes
