#pragma once
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Ui::TankMenu {

/// A still picture of a tank in the menu: its body and turret skeletons in
/// their setup pose, drawn as UI images. `unit` is canvas units per world unit.
Engine::GameObject* MakeTankPreview(Engine::GameObject* parent, const std::string& name, int tankId, Engine::Vec2 pos,
                                    float unit);

}  // namespace Ui::TankMenu
