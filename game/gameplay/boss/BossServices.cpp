#include "game/gameplay/boss/BossServices.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/core/Calculator.h"
#include "game/core/EventManager.h"
#include "game/core/ObjectPoolManager.h"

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

void PlaySkillSound(const std::shared_ptr<Engine::AudioClip>&) {}
void PlayShotSound(const std::shared_ptr<Engine::AudioClip>&) {}

void SetSkillBullet(Engine::GameObject*, float, float, int, std::optional<float>) {}
void SetBulletDamage(Engine::GameObject*, float) {}

}  // namespace Gameplay::PlayCore::BossServices
