/*
 * Paces the shots and creates the bullets. While the game runs, each fixed step lets AttackStep
 * start the shoot animation when a finger is down and the shot timer has run out; it spawns no
 * bullet itself. Normal and skill bullets each find a template by type, go through SpawnBullet for
 * the pool, damage and count, and then play their sound.
 */
#include "game/gameplay/player/PlayerController.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/gameplay/player/BulletEffect.h"
#include "game/gameplay/player/PlayerSound.h"
#include "game/gameplay/player/TankReport.h"

// The gun: a shot while a finger is down, the bullets of each kind, the shot sounds.
namespace Gameplay::PlayCore {

using Engine::Vec2;
namespace Services = PlayerServices;

void PlayerController::FixedUpdate() {
    if (Services::GameIsRunning()) AttackStep();
}

void PlayerController::AttackStep() {
    const TankIntent& in = intent();
    if (in.touching) {
        if (in.OverUi()) return;
        // No shot starts until a model has set an animation track.
        if (_currentTime <= 0 && _currentTrack) {
            BeforeShot();
            SetAnimation("shoot");
            // The timer holds the gap between shots. It also runs down while no finger is on the
            // screen, so after a long enough break the next touch fires at once.
            _currentTime = _timeAttack;
        } else if (_currentTrack && _currentTrack->IsComplete()) {
            // The finger is still down but the next shot is not due, so a finished animation gives
            // way to idle.
            SetAnimation("idle");
        }
    }
    _currentTime -= Engine::Time::fixedDeltaTime();
}

Engine::GameObject* PlayerController::FindBulletTemplate(PlayerSkillType type) const {
    for (const auto& path : effectBulletPaths) {
        Engine::GameObject* t = Engine::Resources::LoadTemplate(path);
        if (!t) continue;
        auto* b = t->GetComponent<Skill::PlayerSkill::BulletEffect>();
        // A template without a BulletEffect, or of another type, is passed over; the search ends
        // at the first match, so order matters among templates of one type.
        if (b && b->bulletType == type) return t;
    }
    for (auto* t : effectBullets) {
        if (!t) continue;
        auto* b = t->GetComponent<Skill::PlayerSkill::BulletEffect>();
        if (b && b->bulletType == type) return t;
    }
    return nullptr;
}

Vec2 PlayerController::BulletOrigin() const {
    // Without a muzzle object, bullets start at the tank's own position.
    return initBulletPosition ? initBulletPosition->transform().position() : transform().position();
}

Engine::GameObject* PlayerController::SpawnBullet(Engine::GameObject* templ, Vec2 position, float damage) {
    if (!templ) return nullptr;
    // Bullets come from the battle's pool (they go back there when spent).
    auto* pool = Manager::ObjectPoolManager::Instance();
    Engine::GameObject* obj =
        pool ? pool->GetObjectFromPool(templ, position) : Engine::World::Get().Instantiate(*templ, position);
    if (!obj) return nullptr;
    // Set on each spawn because a pooled bullet may still carry the damage of its last use.
    if (auto* b = obj->GetComponent<Skill::PlayerSkill::BulletEffect>()) b->Damage = damage;
    ++_bulletsFired;
    TankReport::Bullets(_bulletsFired);
    return obj;
}

void PlayerController::FireNormal(Vec2 position, float damage) {
    Engine::GameObject* templ = FindBulletTemplate(PlayerSkillType::Normal);
    // Without a Normal template there is no bullet, and no mana or sound either.
    if (!templ) return;
    SpawnBullet(templ, position, damage);
    EarnMana(_manaConfig.manaPerShot);
    PlayClip("Normal");
}

void PlayerController::InitNormalBullet() { FireNormal(BulletOrigin(), static_cast<float>(_heroConfig.atk)); }

void PlayerController::InitEffectBullet() {
    // Only these three skills fire a bullet; for other types nothing is spawned or played.
    if (currentSkillType != PlayerSkillType::Freeze && currentSkillType != PlayerSkillType::Slow &&
        currentSkillType != PlayerSkillType::Poison)
        return;
    Engine::GameObject* templ = FindBulletTemplate(currentSkillType);
    if (!templ) return;
    Engine::GameObject* obj = SpawnBullet(templ, BulletOrigin(), 0);
    Services::SizeToCells(obj, 3, 3);
    // The stats come from slot 0, so this must run before SwitchSkill moves another skill there.
    // ActiveSkill keeps that order.
    const PlayerSkillStats stats = playerSkillStats.empty() ? PlayerSkillStats::Empty() : playerSkillStats[0];
    // The bullet is spawned with 0 damage; its skill components get their numbers from the tank's
    // level row and the skill's stats instead.
    for (auto& c : obj->Components())
        if (auto* skill = dynamic_cast<Skill::PlayerSkill::ISkill*>(c.get())) skill->SetData(_heroConfig, stats);
    PlayClip(Collection::ToString(currentSkillType));
}

int PlayerController::soundPlays(const std::string& clip) const { return _sound ? _sound->PlayCount(clip) : 0; }

void PlayerController::PlayClip(const std::string& name) {
    if (_sound) _sound->Play(name);
}

}  // namespace Gameplay::PlayCore
