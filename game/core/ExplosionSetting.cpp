/*
 * Plays an explosion whenever its object is enabled and gives the object back once the configured
 * time has passed. Enabling starts the looping skeleton animation, replays the particles and
 * starts a timed sequence. That sequence, disabling and destruction share `_pending`, which marks
 * a wait that has not finished yet. The builder at the end turns a JSON template into such an
 * object.
 */
#include "game/core/ExplosionSetting.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ObjectPoolManager.h"

namespace VFX {

void ExplosionSetting::OnEnable() {
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<Engine::SkeletonAnimation>(true);
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, "explosion", true);
    for (auto* p : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        // A reused object may still hold particles of its last run, so they are dropped before
        // playing again.
        p->Clear();
        p->Play();
    }
    _pending = StartSequence(ReturnLater());
}

Engine::Sequence ExplosionSetting::ReturnLater() {
    // `time` is in milliseconds: 400 waits 0.4 s, and the floating-point divisor keeps that
    // fraction.
    co_await Engine::Seconds(time / 1000.0);
    // Cleared before the object is given up, so that an OnDisable or OnDestroy that follows does
    // not take the finished wait for a cancelled one.
    _pending = 0;
    if (auto* pool = Manager::ObjectPoolManager::Instance()) pool->ReturnObjectToPool(gameObject());
    else gameObject()->SetActive(false);
}

void ExplosionSetting::OnDisable() {
    // Deactivation ends the wait; only a destroyed explosion reports it.
    if (_pending && gameObject()->IsDestroyed()) Engine::Log::Info("The task was cancelled.");
    // Also keeps a later OnDestroy from logging the same cancellation again.
    _pending = 0;
}

void ExplosionSetting::OnDestroy() {
    if (_pending) Engine::Log::Info("The task was cancelled.");
    _pending = 0;
}

namespace {
// Falls back when the field is absent, not a string, shorter than "#RRGGBB" or lacks the '#'.
// "#FF8000" gives 255, 128, 0 with alpha 255; alpha is read only from 9 characters on.
Engine::Color ParseColor(const nlohmann::json& j, const char* key, Engine::Color fallback) {
    if (!j.contains(key) || !j[key].is_string()) return fallback;
    std::string hex = j[key].get<std::string>();
    if (hex.size() < 7 || hex[0] != '#') return fallback;
    auto byte = [&](size_t at) { return static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)); };
    uint8_t a = hex.size() >= 9 ? byte(7) : 255;
    return Engine::Color::RGBA(byte(1), byte(3), byte(5), a);
}
}  // namespace

void ExplosionSetting::RegisterBuilder() {
    Engine::Resources::RegisterTemplateBuilder("Explosion", [](const nlohmann::json& j, const std::string& path) {
        // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
        std::string name = j.value("name", path.substr(path.find_last_of('/') + 1));
        auto obj = Engine::GameObject::CreateTemplate(name);
        auto* setting = obj->AddComponent<ExplosionSetting>();
        setting->time = j.value("time", 400);
        if (j.contains("skeleton")) {
            auto* anim = obj->AddComponent<Engine::SkeletonAnimation>();
            anim->skeletonName = j["skeleton"].get<std::string>();
            setting->skeletonAnimation = anim;
        }
        if (j.contains("particles")) {
            const auto& p = j["particles"];
            auto* ps = obj->AddComponent<Engine::ParticleSystem>();
            // OnEnable plays the particles itself, so they must not start on their own as well.
            ps->playOnAwake = false;
            ps->loop = false;
            ps->duration = setting->time / 1000.0f;
            ps->bursts = {{0, p.value("count", 14)}};
            ps->speedMin = p.value("speedMin", 1.5f);
            ps->speedMax = p.value("speedMax", 4.0f);
            ps->lifetimeMin = p.value("lifetimeMin", 0.15f);
            ps->lifetimeMax = p.value("lifetimeMax", setting->time / 1000.0f);
            ps->sizeMin = p.value("sizeMin", 0.12f);
            ps->sizeMax = p.value("sizeMax", 0.3f);
            ps->sizeEnd = p.value("sizeEnd", 0.2f);
            ps->damping = p.value("damping", 0.5f);
            ps->colorStart = ParseColor(p, "color", Engine::Color::RGBA(255, 200, 80));
            ps->colorEnd = ParseColor(p, "endColor", Engine::Color::RGBA(230, 70, 30, 0));
            ps->sortingOrder = p.value("order", 20);
        }
        return obj;
    });
}

}  // namespace VFX
