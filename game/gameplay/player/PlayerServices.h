#pragma once
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/ManaConfig.h"
#include "game/common/Types.h"
#include "game/collection/SkillIdentify.h"

// The tank's links to the rest of the battle (save data, tables, battle
// state, HUD, pools and effects), kept in one place.
namespace Gameplay::PlayCore::PlayerServices {

/// An equipped skill card as the tank needs it.
struct EquippedCard {
    int id = 0;
    int level = 0;
};

/// The tank in use: its id and level.
struct TankLevel {
    int id = 0;
    int level = 1;
};

// Save data.
std::vector<std::optional<EquippedCard>> EquippedSkills();
TankLevel CurrentTank();

// Tables.
Collection::ManaConfig ManaRules();
Collection::HeroDataCollection TankLevels(int tankId);
Collection::TankSkillCollection SkillIdentities();

// Battle state.
bool GameIsRunning();
void StopGame();
void FinishGameAsDefeat();
void ReportSkillUse(Collection::PlayerSkillType type);

// Effects.
/// The hit explosion from the pool, placed at `position`.
void PlayExplosionAt(Engine::Vec2 position);
/// Scales an object uniformly to `widthCells` cells of the 18 x 32 grid.
void SizeToCells(Engine::GameObject* obj, float widthCells, float heightCells);

}  // namespace Gameplay::PlayCore::PlayerServices
