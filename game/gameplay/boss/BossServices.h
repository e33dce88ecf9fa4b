#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class AudioClip;
}

// The bosses' links to the rest of the battle (health bar, event hub, pools,
// effects, sounds, bullets), kept in one place. Every call tolerates a scene
// without the service.
namespace Gameplay::PlayCore::BossServices {

// Boss health bar.
void ShowBossBar();
void SetBossBar(float current, float max);
void HideBossBar();

// Kill reports: the kill, then the raid victory.
void ReportKill(int exp);
/// A split's copies join the enemies the campaign stage must kill.
void CountSplitCopies(int copies);

// Pools and effects.
/// Back to the object pool, or destroyed when the scene has no pool.
void ReturnOrDestroy(Engine::GameObject* obj);
Engine::GameObject* TakeFromPool(Engine::GameObject* prefab, Engine::Vec2 position);
/// Scales uniformly to `widthCells` cells of the 18 x 32 grid.
void SizeToCells(Engine::GameObject* obj, float widthCells);

// Sounds.
void PlaySkillSound(const std::shared_ptr<Engine::AudioClip>& clip);
void PlayShotSound(const std::shared_ptr<Engine::AudioClip>& clip);
/// Requests so far (counted even in silent runs).
long long SkillSoundCount();
long long ShotSoundCount();

// Bullets.
/// Gives a skill bullet its effect numbers, and its damage when set.
void SetSkillBullet(Engine::GameObject* bullet, float effectRating, float duration, int timeEffect,
                    std::optional<float> damage);
void SetBulletDamage(Engine::GameObject* bullet, float damage);

}  // namespace Gameplay::PlayCore::BossServices
