#pragma once
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Engine {
class ParticleSystem;
}

namespace VFX {

class ImpactController;
/// Adds the controller, its emitters and its number renderer under `parent`.
ImpactController* AddImpactController(Engine::GameObject* parent);

/// How hard a hit lands, for its look.
enum class HitSize { Small, Large, Boss };

/// The battle's hit feedback, visual only: the target flashes, its damage
/// floats up as a number, large hits burst and shake the picture, and a boss
/// goes up in a chain of blasts. Nothing here touches the game's rules, its
/// random numbers or any object's transform: flashes live on the renderers,
/// numbers in a fixed pool drawn by one renderer, bursts come from emitters
/// that never move, and the shake moves only the camera's picture.
class ImpactController : public Engine::ComponentT<ImpactController> {
public:
    static constexpr int kMaxFlashes = 64;
    static constexpr int kMaxNumbers = 48;
    static constexpr int kMaxBlasts = 16;

    struct Flash {
        uint64_t target = 0;  // 0 = free
        float left = 0;
    };
    struct Number {
        bool live = false;
        Engine::Vec2 at;
        float age = 0;
        int value = 0;
        HitSize size = HitSize::Small;
        float drift = 0;  // sideways speed, world units a second
    };

    static ImpactController* Instance();

    /// A hit on `target` (a creep or a boss) at its position; without a controller, nothing.
    static void Hit(Engine::GameObject* target, float damage, HitSize size);
    /// `target` died of its last hit.
    static void Killed(Engine::GameObject* target, HitSize size);

    bool damageNumbers = true;
    float flashSeconds = 0.1f;
    float numberSeconds = 0.75f;

    /// Flashes `target` (its skeleton's parts, or its own sprite) for flashSeconds.
    void FlashTarget(Engine::GameObject* target);
    /// A damage number rising from `at`.
    void ShowNumber(Engine::Vec2 at, float damage, HitSize size);
    /// Shakes the picture by up to `strength` world units for `seconds` (real time);
    /// a weaker shake does not cut a stronger one short.
    void Shake(float strength, float seconds);
    void Burst(Engine::Vec2 at, HitSize size);
    /// Five blasts around `at` over most of a second.
    void BossExplosion(Engine::Vec2 at);

    int activeFlashes() const;
    int activeNumbers() const;
    const std::array<Number, kMaxNumbers>& numbers() const { return _numbers; }
    Engine::Vec2 shakeOffset() const { return _shakeOffset; }

    /// Advances flashes, numbers and blasts by `dt` game seconds and the shake by `realDt`.
    void Step(float dt, float realDt);

    int ExecutionOrder() const override { return 900; }
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend ImpactController* AddImpactController(Engine::GameObject* parent);
    void ApplyFlash(Engine::GameObject* target, float amount);
    float Random01();
    std::array<Flash, kMaxFlashes> _flashes{};
    std::array<Number, kMaxNumbers> _numbers{};
    struct Blast {
        float delay = -1;  // < 0 = free
        Engine::Vec2 at;
        bool big = false;
    };
    std::array<Blast, kMaxBlasts> _blasts{};
    int _nextNumber = 0;
    float _shakeLeft = 0, _shakeTotal = 0, _shakeStrength = 0;
    Engine::Vec2 _shakeOffset;
    uint32_t _seed = 0x9e3779b9u;  // its own numbers: the game's random source stays untouched
    Engine::ParticleSystem* _sparks = nullptr;
    Engine::ParticleSystem* _bigSparks = nullptr;
    Engine::ParticleSystem* _blast = nullptr;
};

/// Draws the controller's damage numbers over the field, digit by digit from
/// ten cached glyphs (no text is laid out per hit).
class DamageNumberRenderer : public Engine::ComponentT<DamageNumberRenderer, Engine::Renderer> {
public:
    Engine::Ref<ImpactController> owner;
    void Draw(Engine::Painter& painter, const Engine::Affine2& worldToScreen) override;
};

}  // namespace VFX
