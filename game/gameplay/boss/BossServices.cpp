#include "game/gameplay/boss/BossServices.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/core/Calculator.h"
#include "game/core/EventManager.h"
#include "game/core/ObjectPoolManager.h"
#include "game/gameplay/enemy/EnemyBullet.h"

namespace Gameplay::PlayCore::BossServices {

void ShowBossBar() {}
void SetBossBar(float, float) {}
void HideBossBar() {}

void ReportKill(int exp) {
    if (auto* hub = Manager::EventManager::Instance()) {
        hub->OnEnemyBeKilled(exp);
        hub->OnDungeonWin(exp);
    }
}

void ReturnOrDestroy(Engine::GameObject* obj) {
    if (auto* pool = Manager::ObjectPoolManager::Instance())
        pool->ReturnObjectToPool(obj);
    else
        Engine::World::Get().Destroy(obj);
}

Engine::GameObject* TakeFromPool(Engine::GameObject* prefab, Engine::Vec2 position) {
    if (!prefab) return nullptr;
    if (auto* pool = Manager::ObjectPoolManager::Instance()) return pool->GetObjectFromPool(prefab, position);
    return Engine::World::Get().Instantiate(*prefab, position);
}

void ReturnEffectSooner(Engine::GameObject* effect) {
    if (effect) effect->SetActive(false);
}

void SizeToCells(Engine::GameObject* obj, float widthCells) {
    Utils::Calculator::SetObjectSize(obj, widthCells, widthCells, 18, 32, true);
}

namespace {
long long g_skillSounds = 0;
long long g_shotSounds = 0;

// One audio source per scene for the bosses, made on first use.
void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (!clip || !Engine::World::Exists()) return;
    auto& world = Engine::World::Get();
    Engine::GameObject* holder = world.Find("BossSfx");
    if (!holder) holder = world.CreateObject("BossSfx");
    auto* source = holder->GetComponent<Engine::AudioSource>();
    if (!source) source = holder->AddComponent<Engine::AudioSource>();
    source->PlayOneShot(clip);
}
}  // namespace

void PlaySkillSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    ++g_skillSounds;
    PlayClip(clip);
}

void PlayShotSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    ++g_shotSounds;
    PlayClip(clip);
}

long long SkillSoundCount() { return g_skillSounds; }
long long ShotSoundCount() { return g_shotSounds; }

void SetSkillBullet(Engine::GameObject* bullet, float effectRating, float duration, int timeEffect,
                    std::optional<float> damage) {
    auto* b = bullet ? bullet->GetComponent<EnemyBullet>() : nullptr;
    if (!b) return;
    b->SetStats(EnemyBulletStats{effectRating, duration, timeEffect});
    if (damage) b->damage = *damage;
}

void SetBulletDamage(Engine::GameObject* bullet, float damage) {
    if (auto* b = bullet ? bullet->GetComponent<EnemyBullet>() : nullptr) b->damage = damage;
}

}  // namespace Gameplay::PlayCore::BossServices
