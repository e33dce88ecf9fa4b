#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/gameplay/DamageInterfaces.h"

// How the tank's bullets and areas reach creeps and bosses.
namespace Gameplay::Skill::PlayerSkill::EnemyLink {

/// The creep's slow and poison, or null when the object is no creep.
PlayCore::ISlow* CreepSlow(Engine::GameObject* obj);
PlayCore::IPoison* CreepPoison(Engine::GameObject* obj);
/// The boss's movement slow and its poison, or null when the object is no boss.
PlayCore::ISlow* BossSlow(Engine::GameObject* obj);
PlayCore::IPoison* BossPoison(Engine::GameObject* obj);
/// Any damage receiver on the object.
PlayCore::IHurt* Hurt(Engine::GameObject* obj);

/// Attaches the named status visual to a creep (boss = false) or boss for
/// `seconds`: parented at the enemy's origin and listed in its effects.
void AttachVisual(Engine::GameObject* enemy, bool boss, const std::string& key, float seconds);

/// The battle's enemy-hit sound.
void PlayEnemyHitSound();

}  // namespace Gameplay::Skill::PlayerSkill::EnemyLink
