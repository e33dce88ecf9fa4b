/*
 * Gives hits and kills their visual feedback. Hit and Killed reach the controller through its slot
 * and fill fixed arrays of flashes, numbers and blasts, plus a single shake. Step then counts
 * these down each frame, updating the flashes, setting off due blasts and moving the camera's draw
 * offset, while DamageNumberRenderer reads the numbers and draws them. AddImpactController wires
 * the parts together; a controller added by itself has no emitters, so its bursts and blasts show
 * nothing. Flash targets are kept as ids because a target can be destroyed while it flashes.
 */
#include "game/vfx/VfxImpact.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/settings/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "game/ui/theme/Theme.h"

namespace VFX {
namespace {
const Engine::SwitchSetting DamageNumbers{
    {.key = "vfx.damageNumbers", .fallback = true, .help = "damage numbers float up from hits"}};

namespace Palette = ::Ui::Theme::Battle;
namespace Motion = ::Ui::Theme::Motion;
namespace Glyph = ::Ui::Theme::Font::DamageNumber;

Engine::InstanceSlot<ImpactController>& ImpactControllerSlot() {
    static Engine::InstanceSlot<ImpactController> slot;
    return slot;
}

/// How one kind of burst looks (world units, seconds).
struct BurstLook {
    Engine::Vec2 speed, life, size;  // min, max
    float sizeEnd = 1, damping = 0, radius = 0;
    Engine::Color from, to;
};

Engine::ParticleSystem* Emitter(Engine::GameObject* parent, const char* name, int capacity, const BurstLook& look) {
    auto* ps = Engine::World::Get().CreateObject(name, parent)->AddComponent<Engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->bursts.clear();
    ps->maxParticles = capacity;
    ps->worldSpace = true;
    ps->sortingLayer = "Effect";
    ps->sortingOrder = 40;
    ps->speedMin = look.speed.x;
    ps->speedMax = look.speed.y;
    ps->lifetimeMin = look.life.x;
    ps->lifetimeMax = look.life.y;
    ps->sizeMin = look.size.x;
    ps->sizeMax = look.size.y;
    ps->sizeEnd = look.sizeEnd;
    ps->damping = look.damping;
    ps->shapeRadius = look.radius;
    ps->colorStart = look.from;
    ps->colorEnd = look.to;
    ps->Play();         // stays playing: bursts come through EmitAt
    ps->EmitAt({}, 0);  // makes room for all its particles now, not in the fight
    return ps;
}
}  // namespace

ImpactController* ImpactController::Instance() { return ImpactControllerSlot().Get(); }

void ImpactController::Awake() {
    ImpactControllerSlot().Set(this);
    // Read once here, so a later change to the setting alone does not reach a running controller.
    damageNumbers = DamageNumbers.Get();
    flashSeconds = Motion::HitFlash;
    numberSeconds = Motion::DamageNumber;
}

void ImpactController::OnDisable() {
    for (auto& f : _flashes)
        if (f.target) {
            // Step no longer runs while this is disabled, so a flash left on would stay on the
            // target; the camera offset below is reset for the same reason.
            if (auto* g = Engine::World::Get().FindById(f.target)) ApplyFlash(g, 0);
            f = {};
        }
    if (auto* cam = Engine::Camera::main()) cam->drawOffset = {};
    _shakeLeft = 0;
    _shakeOffset = {};
}

void ImpactController::OnDestroy() { ImpactControllerSlot().Clear(this); }

void ImpactController::Hit(Engine::GameObject* target, float damage, HitSize size) {
    auto* self = Instance();
    // An inactive controller gets no updates, so anything started on it would hang unfinished.
    if (!self || !target || !self->gameObject()->activeInHierarchy()) return;
    Engine::Vec2 at = target->transform().position();
    self->FlashTarget(target);
    self->ShowNumber(at, damage, size);
    if (size == HitSize::Boss) {
        self->Burst(at, HitSize::Large);
        self->Shake(0.05f, 0.08f);
    }
}

void ImpactController::Killed(Engine::GameObject* target, HitSize size) {
    auto* self = Instance();
    if (!self || !target || !self->gameObject()->activeInHierarchy()) return;
    // The position is read from the target, so Killed has to be called while the object still
    // exists.
    Engine::Vec2 at = target->transform().position();
    if (size == HitSize::Boss) {
        self->BossExplosion(at);
        self->Shake(0.35f, 0.6f);
    } else if (size == HitSize::Large) {
        self->Burst(at, HitSize::Large);
        self->Shake(0.14f, 0.18f);
    } else {
        self->Burst(at, HitSize::Small);
    }
}

float ImpactController::Random01() {
    // A linear congruential step; unsigned arithmetic wraps at 2^32 by definition. The top 24 bits
    // divided by 2^24 give a value from 0 up to but not including 1, and 24 bits fit a float
    // exactly.
    _seed = _seed * 1664525u + 1013904223u;
    return static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
}

void ImpactController::ApplyFlash(Engine::GameObject* target, float amount) {
    if (auto* skel = target->GetComponent<Engine::SkeletonAnimation>()) {
        skel->SetFlash(amount, Palette::HitFlash);
        // A skeleton takes precedence: a sprite on the same object is then left alone.
        return;
    }
    if (auto* sprite = target->GetComponent<Engine::SpriteRenderer>()) {
        sprite->flash = amount;
        sprite->flashColor = Palette::HitFlash;
    }
}

void ImpactController::FlashTarget(Engine::GameObject* target) {
    if (!target) return;
    uint64_t id = target->Id();
    Flash* slot = nullptr;
    // A target that is already flashing keeps its slot, so repeated hits restart one flash instead
    // of filling the array.
    for (auto& f : _flashes)
        if (f.target == id) slot = &f;
    if (!slot)
        for (auto& f : _flashes)
            if (!f.target) {
                slot = &f;
                break;
            }
    if (!slot) {
        // Full: the flash nearest its end gives way (and ends now).
        slot = &*std::min_element(_flashes.begin(), _flashes.end(),
                                  [](const Flash& a, const Flash& b) { return a.left < b.left; });
        if (auto* g = Engine::World::Get().FindById(slot->target)) ApplyFlash(g, 0);
    }
    slot->target = id;
    slot->left = flashSeconds;
    ApplyFlash(target, 1);
}

void ImpactController::ShowNumber(Engine::Vec2 at, float damage, HitSize size) {
    // Written as a negation so that NaN is turned away along with zero and negative damage.
    if (!damageNumbers || !(damage > 0)) return;
    // The oldest number makes room when all are up.
    Number& n = _numbers[static_cast<size_t>(_nextNumber)];
    _nextNumber = (_nextNumber + 1) % kMaxNumbers;
    n.live = true;
    n.age = 0;
    n.size = size;
    // Rounded, then held between 1 and 999999: 0.3 shows as 1 and 12.6 as 13. The limit is applied
    // before the cast, as converting a float too large for an int is undefined.
    n.value = static_cast<int>(std::min(999999.0f, std::max(1.0f, std::round(damage))));
    n.at = at + Engine::Vec2{(Random01() - 0.5f) * 0.5f, 0.35f};
    n.drift = (Random01() - 0.5f) * 0.8f;
}

void ImpactController::Shake(float strength, float seconds) {
    // What is left of the running shake, which weakens linearly. A boss kill (0.35 for 0.6
    // seconds) still has 0.175 at half time, so a large kill's 0.14 is ignored until 0.24 seconds
    // remain. A shake of equal strength replaces the running one.
    float now = _shakeTotal > 0 ? _shakeStrength * _shakeLeft / _shakeTotal : 0;
    if (strength < now) return;
    _shakeStrength = strength;
    _shakeLeft = _shakeTotal = seconds;
}

void ImpactController::Burst(Engine::Vec2 at, HitSize size) {
    Engine::ParticleSystem* ps = size == HitSize::Small ? _sparks : _bigSparks;
    if (ps) ps->EmitAt(at, size == HitSize::Small ? 8 : 22);
}

void ImpactController::BossExplosion(Engine::Vec2 at) {
    static constexpr float kDelays[] = {0, 0.12f, 0.25f, 0.4f, 0.6f};
    static constexpr Engine::Vec2 kSpots[] = {{0, 0}, {-0.8f, 0.4f}, {0.8f, -0.3f}, {-0.3f, -0.7f}, {0, 0.2f}};
    int placed = 0;
    for (auto& b : _blasts) {
        // Only free slots are taken, in order. Three explosions fill 15 of the 16; a fourth at
        // that moment gets just its first blast and not the big one, which is the fifth.
        if (b.delay >= 0) continue;
        b.delay = kDelays[placed];
        b.at = at + kSpots[placed];
        b.big = placed == 4;
        if (++placed == 5) break;
    }
}

int ImpactController::activeFlashes() const {
    return static_cast<int>(std::count_if(_flashes.begin(), _flashes.end(), [](const Flash& f) { return f.target; }));
}

int ImpactController::activeNumbers() const {
    return static_cast<int>(std::count_if(_numbers.begin(), _numbers.end(), [](const Number& n) { return n.live; }));
}

void ImpactController::Update() { Step(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime()); }

void ImpactController::Step(float dt, float realDt) {
    auto& world = Engine::World::Get();
    for (auto& f : _flashes) {
        if (!f.target) continue;
        f.left -= dt;
        // Looked up on every step, since the target may have gone since the last one; its slot is
        // then freed without touching a renderer.
        Engine::GameObject* g = world.FindById(f.target);
        if (!g || g->IsDestroyed()) {
            f = {};
            continue;
        }
        // Full white for the first half, then fading back.
        float amount = flashSeconds > 0 ? std::clamp(2 * f.left / flashSeconds, 0.0f, 1.0f) : 0;
        if (f.left <= 0) {
            ApplyFlash(g, 0);
            f = {};
        } else {
            ApplyFlash(g, amount);
        }
    }
    for (auto& n : _numbers) {
        if (!n.live) continue;
        n.age += dt;
        if (n.age >= numberSeconds) n.live = false;
    }
    for (auto& b : _blasts) {
        if (b.delay < 0) continue;
        b.delay -= dt;
        // A delay of 0 is still waiting, not free: it goes off on the first step with dt above
        // zero, so no blast starts while game time stands still.
        if (b.delay >= 0) continue;
        if (_blast) _blast->EmitAt(b.at, b.big ? 60 : 30);
        if (_bigSparks) _bigSparks->EmitAt(b.at, 16);
        b.delay = -1;
    }
    Engine::Vec2 offset;
    if (_shakeLeft > 0) {
        // Counted in real time, so a shake runs out even when game time is slowed or stopped.
        _shakeLeft = std::max(0.0f, _shakeLeft - realDt);
        float k = _shakeTotal > 0 ? _shakeStrength * _shakeLeft / _shakeTotal : 0;
        // Each axis gets its own random value between -k and k, and k reaches zero together with
        // the time left.
        offset = {(Random01() * 2 - 1) * k, (Random01() * 2 - 1) * k};
        if (_shakeLeft <= 0) _shakeTotal = 0;
    }
    _shakeOffset = offset;
    // Written on every step, zero included, which brings the picture back to rest; an offset set
    // elsewhere would be overwritten.
    if (auto* cam = Engine::Camera::main()) cam->drawOffset = offset;
}

void DamageNumberRenderer::Draw(Engine::Painter& painter, const Engine::Affine2& worldToScreen) {
    if (!owner || !owner->damageNumbers) return;
    auto* cam = Engine::Camera::main();
    float ppu = cam ? cam->PixelsPerUnit() : 60;
    if (ppu <= 0) return;
    static const std::string kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    Engine::TextStyle style;
    // Glyphs are made at one size for all numbers, at least 8 pixels; small numbers stretch the
    // same textures by Height / HeightBig, so ten glyphs serve both kinds.
    style.pixelSize = std::max(8, static_cast<int>(std::lround(Glyph::HeightBig * ppu * 1.35f)));
    style.bold = true;
    style.richText = false;
    const float life = std::max(0.01f, owner->numberSeconds);
    // Each digit's glyph is looked up once a frame, whatever the number of hits.
    const Engine::TextCache::Entry* digit[10] = {};
    unsigned wanted = 0;
    for (const auto& n : owner->numbers())
        if (n.live)
            for (int v = std::max(0, n.value);; v /= 10) {
                wanted |= 1u << (v % 10);
                if (v < 10) break;
            }
    if (!wanted) return;
    for (int d = 0; d < 10; ++d)
        if (wanted & (1u << d)) digit[d] = Engine::TextCache::Get(painter.sdl(), kDigits[d], style);
    for (const auto& n : owner->numbers()) {
        if (!n.live) continue;
        // Runs from 0 to 1 over the number's life; Step retires it on reaching the end.
        float t = n.age / life;
        bool big = n.size != HitSize::Small;
        float height = big ? Glyph::HeightBig : Glyph::Height;
        // A quick pop, then it rises and fades over its last half.
        float pop = t < 0.15f ? 1.35f - 0.35f * (t / 0.15f) : 1.0f;
        float scale = height * pop / Glyph::HeightBig;  // 1: the glyphs' own pixels
        float alpha = t < 0.5f ? 1.0f : std::max(0.0f, 1 - (t - 0.5f) / 0.5f);
        // The rise slows as it goes: at half its life a number has covered three quarters of
        // DamageRise, while the sideways drift keeps an even speed.
        Engine::Vec2 at = n.at + Engine::Vec2{n.drift * n.age, Motion::DamageRise * (1 - (1 - t) * (1 - t))};
        char buf[12];
        // to_chars writes no terminator, so the length comes from the returned pointer. Twelve
        // characters hold any 32-bit int, sign included.
        auto r = std::to_chars(buf, buf + sizeof buf, n.value);
        int count = static_cast<int>(r.ptr - buf);
        // Digit sizes in world units.
        float widths[12], total = 0, h = 0;
        const Engine::TextCache::Entry* glyphs[12];
        for (int i = 0; i < count; ++i) {
            glyphs[i] = digit[buf[i] - '0'];
            widths[i] = glyphs[i] ? static_cast<float>(glyphs[i]->width) / ppu * scale : 0;
            if (glyphs[i]) h = std::max(h, static_cast<float>(glyphs[i]->height) / ppu * scale);
            // Digits advance by 92% of their width, so they overlap slightly. The drawing loop has
            // to step by the same factor, or the number would sit off centre.
            total += widths[i] * 0.92f;
        }
        Engine::Color ink = big ? Palette::DamageBig : Palette::Damage;
        Engine::Color shadow = Palette::DamageShadow;
        float x = at.x - total / 2, shadowStep = height * 0.08f;
        for (int i = 0; i < count; ++i) {
            if (!glyphs[i]) continue;
            Engine::Rect box{x, at.y - h / 2, widths[i], h};
            Engine::Rect under{box.x + shadowStep, box.y - shadowStep, box.w, box.h};
            // The shadow, shifted right and down, is drawn first so that the digit covers it. Both
            // fade by the same alpha.
            painter.DrawTexture(glyphs[i]->texture, worldToScreen, under, shadow.WithAlpha(shadow.a * alpha));
            painter.DrawTexture(glyphs[i]->texture, worldToScreen, box, ink.WithAlpha(ink.a * alpha));
            x += widths[i] * 0.92f;
        }
    }
}

ImpactController* AddImpactController(Engine::GameObject* parent) {
    auto& world = Engine::World::Get();
    auto* holder = world.CreateObject("ImpactController", parent);
    auto* impact = holder->AddComponent<ImpactController>();

    // 400 particles are enough for 50 small bursts of 8 at the same time.
    impact->_sparks = Emitter(holder, "Sparks", 400,
                              {.speed = {1.5f, 4.5f}, .life = {0.12f, 0.35f}, .size = {0.08f, 0.18f}, .sizeEnd = 0.2f,
                               .damping = 3, .from = Palette::Spark, .to = Palette::SparkEnd});
    impact->_bigSparks = Emitter(holder, "BigSparks", 600,
                                 {.speed = {2.5f, 7.5f}, .life = {0.2f, 0.55f}, .size = {0.14f, 0.34f}, .sizeEnd = 0.15f,
                                  .damping = 2.5f, .from = Palette::Spark, .to = Palette::SparkEnd});
    impact->_blast = Emitter(holder, "Blast", 600,
                             {.speed = {0.5f, 3.5f}, .life = {0.35f, 0.8f}, .size = {0.45f, 0.9f}, .sizeEnd = 2.2f,
                              .damping = 2, .radius = 0.4f, .from = Palette::Blast, .to = Palette::BlastEnd});

    auto* numbers = world.CreateObject("DamageNumbers", holder)->AddComponent<DamageNumberRenderer>();
    numbers->owner = impact;
    numbers->sortingLayer = "Effect";
    // Above the emitters' 40 in the same layer, so numbers stay readable over sparks and blasts.
    numbers->sortingOrder = 100;
    return impact;
}

}  // namespace VFX
