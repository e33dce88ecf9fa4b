/*
 * Passes boss events on to the health bar, event hub, object pool, sound controller and bullets.
 * Singletons are looked up on each call and no pointer to them is kept, so a call made while one
 * is absent does nothing or takes a fallback. The only state held here is the pair of sound
 * counters.
 */
#include "game/gameplay/boss/BossServices.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/battle/Calculator.h"
#include "game/battle/EventManager.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/battle/StageManager.h"
#include "game/gameplay/enemy/EnemyBullet.h"
#include "game/gameplay/player/BulletSoundController.h"
#include "game/ui/battle/BossHpInfo.h"

namespace Gameplay::PlayCore::BossServices {

void ShowBossBar() {
    if (auto* bar = Ui::Battle::BossHpInfo::Instance()) bar->Active();
}

void SetBossBar(float current, float max) {
    if (auto* bar = Ui::Battle::BossHpInfo::Instance()) bar->SetHp(current, max);
}

void HideBossBar() {
    if (auto* bar = Ui::Battle::BossHpInfo::Instance()) bar->InActive();
}

void ReportKill(int exp) {
    if (auto* hub = Manager::EventManager::Instance()) {
        hub->OnEnemyBeKilled(exp);
        hub->OnDungeonWin(exp);
    }
}

void CountSplitCopies(int copies) { Manager::StageManager::AddEnemies(copies); }

void ReturnOrDestroy(Engine::GameObject* obj) {
    if (auto* pool = Manager::ObjectPoolManager::Instance())
        pool->ReturnObjectToPool(obj);
    else
        Engine::World::Get().Destroy(obj);
}

Engine::GameObject* TakeFromPool(Engine::GameObject* prefab, Engine::Vec2 position) {
    // A missing template yields null, which the bullet setters below accept.
    if (!prefab) return nullptr;
    if (auto* pool = Manager::ObjectPoolManager::Instance()) return pool->GetObjectFromPool(prefab, position);
    return Engine::World::Get().Instantiate(*prefab, position);
}

void SizeToCells(Engine::GameObject* obj, float widthCells) {
    // The same cell count goes in for both width and height.
    Utils::Calculator::SetObjectSize(obj, widthCells, widthCells, 18, 32, true);
}

namespace {
// Counts run for the whole process and are not reset here, so compare two readings to measure one
// fight.
long long g_skillSounds = 0;
long long g_shotSounds = 0;

// The battle's sound controller plays the clip on the given source; a scene
// without one gets a source of its own for the bosses.
void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip, bool skill) {
    // Must come first, since the fallback below needs a world to find or create its source.
    if (!Engine::World::Exists()) return;
    if (auto* sounds = BulletSoundController::Instance()) {
        Engine::AudioSource* source = skill ? sounds->enemySkill : sounds->enemyBulletSound;
        // A null clip leaves the source's current clip in place, and the controller is still asked
        // to play.
        if (source && clip) source->clip = clip;
        if (skill)
            sounds->EnemyInitSkill();
        else
            sounds->EnemyInitBullet();
        return;
    }
    if (!clip) return;
    auto& world = Engine::World::Get();
    // Found by name, so the object created by the first sound is reused by later ones.
    Engine::GameObject* holder = world.Find("BossSfx");
    if (!holder) holder = world.CreateObject("BossSfx");
    auto* source = holder->GetComponent<Engine::AudioSource>();
    if (!source) source = holder->AddComponent<Engine::AudioSource>();
    source->PlayOneShot(clip);
}
}  // namespace

void PlaySkillSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    // Counted before the early returns in PlayClip, so a request without a world or clip still
    // counts.
    ++g_skillSounds;
    PlayClip(clip, true);
}

void PlayShotSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    ++g_shotSounds;
    PlayClip(clip, false);
}

long long SkillSoundCount() { return g_skillSounds; }
long long ShotSoundCount() { return g_shotSounds; }

void SetSkillBullet(Engine::GameObject* bullet, float effectRating, float duration, int timeEffect,
                    std::optional<float> damage) {
    auto* b = bullet ? bullet->GetComponent<EnemyBullet>() : nullptr;
    if (!b) return;
    b->SetStats(EnemyBulletStats{effectRating, duration, timeEffect});
    // Tests presence, not value: a damage of 0 is written, while an empty optional keeps the
    // damage the bullet already has.
    if (damage) b->damage = *damage;
}

void SetBulletDamage(Engine::GameObject* bullet, float damage) {
    // A null bullet, or one without an EnemyBullet component, is left alone.
    if (auto* b = bullet ? bullet->GetComponent<EnemyBullet>() : nullptr) b->damage = damage;
}

}  // namespace Gameplay::PlayCore::BossServices
