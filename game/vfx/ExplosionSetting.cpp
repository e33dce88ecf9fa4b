/*
 * Plays an explosion each time its object is enabled, hands the object back when its time is up,
 * and builds explosion templates from JSON. OnEnable restarts the animation and particles and
 * starts the ReturnLater sequence, which returns the object to the pool or, with no pool,
 * deactivates it. _pending is the id of the waiting sequence and zero when nothing waits, which is
 * how OnDisable and OnDestroy tell an interrupted wait from a finished one.
 */
#include "game/vfx/ExplosionSetting.h"

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/gameplay/TemplateFields.h"

namespace VFX {

namespace {
// Every particle system on the object and below starts again (no list: this runs per hit).
void RestartParticles(Engine::GameObject* g) {
    for (auto& c : g->Components())
        if (!c->IsDestroyed())
            if (auto* p = Engine::detail::ComponentCast<Engine::ParticleSystem>(c.get())) {
                // Clear drops what is left of the previous use before Play, since the same object
                // is activated again and again.
                p->Clear();
                p->Play();
            }
    for (auto& child : g->children()) RestartParticles(child.get());
}
}  // namespace

void ExplosionSetting::OnEnable() {
    // The search runs only while the reference is empty, so a skeleton set by Build or found by an
    // earlier activation is kept.
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<Engine::SkeletonAnimation>(true);
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, "explosion", true);
    RestartParticles(gameObject());
    _pending = StartSequence(ReturnLater());
}

Engine::Sequence ExplosionSetting::ReturnLater() {
    // time is in milliseconds, so the default 400 waits 0.4 seconds.
    co_await Engine::Seconds(time / 1000.0);
    // Zeroed before the object is given up, so an OnDisable caused by that deactivation sees no
    // wait pending.
    _pending = 0;
    if (auto* pool = Manager::ObjectPoolManager::Instance()) pool->ReturnObjectToPool(gameObject());
    else gameObject()->SetActive(false);
}

void ExplosionSetting::OnDisable() {
    // Deactivation ends the wait; only a destroyed explosion reports it.
    if (_pending && gameObject()->IsDestroyed()) Engine::Log::Info("The task was cancelled.");
    _pending = 0;
}

void ExplosionSetting::OnDestroy() {
    if (_pending) Engine::Log::Info("The task was cancelled.");
    _pending = 0;
}

namespace {
using Gameplay::PlayCore::TemplateFields::Fields;
namespace F = Gameplay::PlayCore::TemplateFields;

std::unique_ptr<Engine::GameObject> Build(const nlohmann::json& doc, const std::string& path) {
    const Fields j(doc);
    auto obj = Engine::GameObject::CreateTemplate(j.String("name", F::StemOf(path)));
    auto* setting = obj->AddComponent<ExplosionSetting>();
    setting->time = j.Int("time", 400, 0, static_cast<int>(F::kMaxSeconds * 1000));
    if (j.Has("skeleton")) {
        auto* anim = obj->AddComponent<Engine::SkeletonAnimation>();
        anim->skeletonName = j.String("skeleton");
        setting->skeletonAnimation = anim;
    }
    if (j.Has("particles")) {
        const Fields p = j.Object("particles");
        auto* ps = obj->AddComponent<Engine::ParticleSystem>();
        // OnEnable starts the particles itself through RestartParticles.
        ps->playOnAwake = false;
        ps->loop = false;
        // The duration follows the explosion's own time, as lifetimeMax does by default: with 400
        // both are 0.4 seconds, so a particle of the opening burst ends no later than the object's
        // return.
        ps->duration = setting->time / 1000.0f;
        ps->bursts = {{0, p.Int("count", 14, 0, F::kMaxParticles)}};
        ps->speedMin = p.Number("speedMin", 1.5f, -F::kMaxSpeed, F::kMaxSpeed);
        ps->speedMax = p.Number("speedMax", 4.0f, -F::kMaxSpeed, F::kMaxSpeed);
        ps->lifetimeMin = p.Number("lifetimeMin", 0.15f, 0, F::kMaxSeconds);
        ps->lifetimeMax = p.Number("lifetimeMax", setting->time / 1000.0f, 0, F::kMaxSeconds);
        ps->sizeMin = p.Number("sizeMin", 0.12f, 0, F::kMaxExtent);
        ps->sizeMax = p.Number("sizeMax", 0.3f, 0, F::kMaxExtent);
        ps->sizeEnd = p.Number("sizeEnd", 0.2f, 0, F::kMaxExtent);
        ps->damping = p.Number("damping", 0.5f, 0, 100);
        ps->colorStart = p.Color("color", Engine::Color::RGBA(255, 200, 80));
        // The default end colour has alpha 0, so particles fade out instead of vanishing at full
        // strength.
        ps->colorEnd = p.Color("endColor", Engine::Color::RGBA(230, 70, 30, 0));
        ps->sortingOrder = p.Int("order", 20, -F::kMaxOrder, F::kMaxOrder);
    }
    return obj;
}
}  // namespace

void ExplosionSetting::RegisterBuilder() {
    Engine::Resources::RegisterTemplateBuilder("Explosion", F::Guarded("Explosion", Build));
}

}  // namespace VFX
