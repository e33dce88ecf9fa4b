/*
 * Flies player projectiles, handles their hits on enemies and leaves freeze, slow or poison areas
 * behind. The base class moves the bullet and filters contacts, then OnHitEnemy in each derived
 * class combines feedback, damage, an area and removal. A skill bullet gets its damage and area
 * values through SetData and uses them on impact. Bullets with a matching pool go back to it, so
 * OnEnable resets the state of the previous flight.
 */
#include "game/gameplay/player/BulletEffect.h"

#include "engine/io/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/gameplay/player/EffectArea.h"
#include "game/gameplay/player/EnemyLink.h"
#include "game/gameplay/player/PlayerServices.h"

namespace Gameplay::Skill::PlayerSkill {

// The renderer and body pointers are not copied, since they belong to the source's object; Awake
// finds the copy's own.
BulletEffect::BulletEffect(const BulletEffect& o)
    : Engine::Component(o), Damage(o.Damage), bulletType(o.bulletType), speed(o.speed) {}

void BulletEffect::Awake() {
    _renderer = GetComponent<Engine::SpriteRenderer>();
    if (!_renderer) _renderer = gameObject()->GetComponentInChildren<Engine::SpriteRenderer>(true);
    _rb = GetComponent<Engine::Rigidbody2D>();
}

void BulletEffect::OnEnable() {
    _spent = false;
    _hits = 0;
    if (_rb) _rb->SetVelocity({0, speed});
}

void BulletEffect::FixedUpdate() {
    if (_spent) return;
    // Taken from the transform on each physics step, so a rotated bullet flies along its own up
    // axis.
    const Engine::Vec2 v = transform().up() * speed;
    if (_rb)
        _rb->SetVelocity(v);
    else
        transform().Translate(v * Engine::Time::fixedDeltaTime());
    // Without a renderer this test is skipped, and leaving the view does not remove the bullet.
    if (_renderer && !_renderer->isVisible()) DestroySelf();
}

void BulletEffect::OnTriggerEnter2D(Engine::Collider2D* other) {
    // One bullet can touch several enemies in the same step; once it is spent, the later contacts
    // do nothing.
    if (_spent || !other || !other->gameObject()) return;
    Engine::GameObject* enemy = other->gameObject();
    if (!enemy->CompareTag("Enemy")) return;
    OnHitEnemy(enemy);
}

void BulletEffect::HitFeedback(Engine::GameObject* enemy) {
    EnemyLink::PlayEnemyHitSound();
    PlayCore::PlayerServices::PlayExplosionAt(enemy->transform().position());
}

void BulletEffect::Hurt(Engine::GameObject* enemy) {
    // Counted before the lookup, so an enemy without a damage handler still counts as a hit.
    ++_hits;
    if (auto* h = EnemyLink::Hurt(enemy)) h->EarnDamage(Damage);
}

void BulletEffect::DestroySelf() {
    if (_spent) return;
    // Set before the object is handed back, so a second call cannot return or destroy it twice.
    _spent = true;
    if (_rb) _rb->SetVelocity({0, 0});
    // Pools are looked up by object name; a bullet with no matching pool is destroyed.
    if (auto* pool = Manager::ObjectPoolManager::Instance(); pool && pool->HasPool(gameObject()->name))
        pool->ReturnObjectToPool(gameObject());
    else
        Engine::World::Get().Destroy(gameObject());
}

void NormalBulletEffect::OnHitEnemy(Engine::GameObject* enemy) {
    HitFeedback(enemy);
    Hurt(enemy);
    DestroySelf();
}

// No DestroySelf here: the laser flies on until it leaves the view.
void LaserBulletEffect::OnHitEnemy(Engine::GameObject* enemy) {
    HitFeedback(enemy);
    Hurt(enemy);
}

Engine::GameObject* SpawnArea(Engine::GameObject* templ, const std::string& path, Engine::Vec2 position,
                              int widthCells, int heightCells) {
    // The path is used only when no template is set; with neither, callers get null and place no
    // area.
    if (!templ && !path.empty()) templ = Engine::Resources::LoadTemplate(path);
    if (!templ) return nullptr;
    // The battle's pool keeps the areas for the next hits (it places the copy like a fresh one).
    auto* pool = Manager::ObjectPoolManager::Instance();
    Engine::GameObject* area =
        pool ? pool->GetObjectFromPool(templ, position) : Engine::World::Get().Instantiate(*templ, position);
    PlayCore::PlayerServices::SizeToCells(area, static_cast<float>(widthCells), static_cast<float>(heightCells));
    return area;
}

// ---- skill projectiles ----

void FreezeBulletEffect::SetData(const Collection::HeroConfig& heroConfig, const PlayerSkillStats& stats) {
    // A dmgRating of 1.5 with atk 200 gives 300.
    Damage = stats.dmgRating * static_cast<float>(heroConfig.atk);
    fieldSize = {stats.verticalRange, stats.horizonRange};
}

void FreezeBulletEffect::OnEnable() {
    BulletEffect::OnEnable();
    if (particle)
        if (auto* ps = particle->GetComponent<Engine::ParticleSystem>()) ps->Play();
}

void FreezeBulletEffect::OnHitEnemy(Engine::GameObject* enemy) {
    Engine::GameObject* area = SpawnArea(slowArea, areaPath, enemy->transform().position(), fieldSize[0], fieldSize[1]);
    HitFeedback(enemy);
    Hurt(enemy);
    // Fixed at -1, where the slow bullet takes its value from effectRating.
    if (area)
        if (auto* a = area->GetComponent<FreezeArea>()) a->slowEffect = -1;
    DestroySelf();
}

void SlowBulletEffect::SetData(const Collection::HeroConfig& heroConfig, const PlayerSkillStats& stats) {
    Damage = stats.dmgRating * static_cast<float>(heroConfig.atk);
    fieldSize = {stats.verticalRange, stats.horizonRange};
    slowRating = stats.effectRating;
}

void SlowBulletEffect::OnHitEnemy(Engine::GameObject* enemy) {
    HitFeedback(enemy);
    Hurt(enemy);
    Engine::GameObject* area = SpawnArea(slowArea, areaPath, enemy->transform().position(), fieldSize[0], fieldSize[1]);
    // Written on every spawn, because a pooled area may still hold the values of an earlier
    // bullet.
    if (area)
        if (auto* a = area->GetComponent<SlowArea>()) a->slowEffect = slowRating;
    DestroySelf();
}

void PoisonBulletEffect::SetData(const Collection::HeroConfig& heroConfig, const PlayerSkillStats& stats) {
    Damage = stats.dmgRating * static_cast<float>(heroConfig.atk);
    fieldSize = {stats.verticalRange, stats.horizonRange};
    countEffect = stats.countEffect;
    poisonEffectDamage = stats.poisonEffectDmg;
    perEffectTime = stats.timeEffect;
}

void PoisonBulletEffect::OnHitEnemy(Engine::GameObject* enemy) {
    HitFeedback(enemy);
    Engine::GameObject* area = SpawnArea(poisonArea, areaPath, enemy->transform().position(), fieldSize[0], fieldSize[1]);
    if (area)
        if (auto* a = area->GetComponent<PoisonArea>()) {
            // The cloud gets its own count, interval and damage, since the bullet is gone after
            // this hit.
            a->countEffect = countEffect;
            a->perEffectTime = perEffectTime;
            a->poisonEffectDamage = poisonEffectDamage;
        }
    Hurt(enemy);
    DestroySelf();
}

}  // namespace Gameplay::Skill::PlayerSkill
