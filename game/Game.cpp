#include "game/Game.h"

#include "game/scenes/Scenes.h"

namespace Game {

void Install(Engine::World& world, const Engine::Options& options) { Scenes::RegisterAll(world, options); }

const char* FirstScene() { return "MainScene"; }

}  // namespace Game
