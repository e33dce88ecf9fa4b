#pragma once

namespace Gameplay::PlayCore {

/// Registers the template builders of the tank, its bullets, effect areas and
/// status visuals ("Tank", "PlayerBullet", "PlayerArea", "StatusVisual"), and
/// adds the battle sound controller to the battle scene.
void InstallPlayerTemplates();

}  // namespace Gameplay::PlayCore
