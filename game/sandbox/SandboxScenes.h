#pragma once
// The developer sandbox: small scenes outside the player's flow, reached with
// --scene (and listed by --help).
namespace Engine {
class World;
}

namespace Sandbox {

/// "SandboxEnemy" (animation viewer), "SandboxLevel" (stage picker),
/// "SandboxTankLevel" (experience button over the menu), "SandboxSkeleton"
/// (bone markers), "SandboxChest" (chest preview), "SandboxClock" (clock and frame rate).
void RegisterSandboxScenes(Engine::World& world);

}  // namespace Sandbox
