/*
 * Runs a particle effect and draws it. Update picks the clock and hands the step to Simulate,
 * which turns due bursts and the steady rate into new particles, then ages, moves and removes the
 * live ones even when emission has stopped. Emit and EmitAt both end in Spawn, which adds to the
 * one shared list. Draw and DrawInUi choose a matrix and leave the rest to DrawParticles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Painter.h"

namespace Engine {
namespace {
// An empty or reversed range gives a, since std::uniform_real_distribution needs a <= b; a minimum
// set above its maximum acts as a fixed value.
float Rand(std::mt19937& rng, float a, float b) {
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, b)(rng);
}
Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Gives successive Awake calls different seeds; with the header's fixed seed, effects with equal
// settings would play out identically.
uint32_t g_seedCounter = 1;
}  // namespace

void ParticleSystem::Awake() {
    _rng.seed(0x9E3779B9u * g_seedCounter++);
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    _nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

// Local-space particles start around zero because Draw applies the emitter's transform later.
void ParticleSystem::Emit(int count) {
    Spawn(worldSpace && gameObject() ? gameObject()->transform().position() : Vec2{}, count);
}

void ParticleSystem::OnCloned() { _particles.reserve(PeakParticles()); }

// With loop on, duration 1, lifetimeMax 2.5, one burst of 10 and a rate of 20 this gives 10 * (3 +
// 1) + 50 + 1 = 91, then the maxParticles cap. Doubles keep large settings from overflowing before
// the cap.
size_t ParticleSystem::PeakParticles() const {
    // Every burst of the cycles a particle can outlive, and the steady emission over a lifetime.
    double burst = 0;
    for (const Burst& b : bursts) burst += std::max(0, b.count);
    if (loop && duration > 0) burst *= std::ceil(lifetimeMax / duration) + 1;
    double peak = burst + std::ceil(std::max(0.0f, emissionRate) * std::max(0.0f, lifetimeMax)) + 1;
    return static_cast<size_t>(std::min(peak, static_cast<double>(std::max(0, maxParticles))));
}

void ParticleSystem::EmitAt(Vec2 origin, int count) {
    // Bursts from outside: room for the most there can be, once.
    if (_particles.capacity() < static_cast<size_t>(std::max(0, maxParticles)))
        _particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    Spawn(origin, count);
}

void ParticleSystem::Spawn(Vec2 origin, int count) {
    // Drops the rest of count once maxParticles is reached. The signed compare makes a negative
    // limit admit nothing.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Particle p;
        float ang = (direction + Rand(_rng, -spread / 2, spread / 2)) * kDeg2Rad;
        Vec2 dir{std::cos(ang), std::sin(ang)};
        // The square root spreads the starts evenly over the disc: half the radius encloses a
        // quarter of the area, and sqrt(0.25) is 0.5. Without it they would crowd the centre.
        float r = shapeRadius > 0 ? shapeRadius * std::sqrt(Rand(_rng, 0, 1)) : 0;
        float ra = Rand(_rng, 0, 2 * kPi);
        p.pos = origin + Vec2{std::cos(ra) * r, std::sin(ra) * r};
        p.vel = dir * Rand(_rng, speedMin, speedMax);
        // The floor keeps the division by life in DrawParticles valid.
        p.life = std::max(0.01f, Rand(_rng, lifetimeMin, lifetimeMax));
        p.size = Rand(_rng, sizeMin, sizeMax);
        p.rotation = Rand(_rng, 0, 360);
        p.spin = angularSpeed * (Rand(_rng, 0, 1) < 0.5f ? -1.0f : 1.0f);
        // The cap keeps the index in range should the random value round up to 1.
        p.color = palette.empty()
                      ? colorStart
                      : palette[std::min(palette.size() - 1, static_cast<size_t>(Rand(_rng, 0, 1) * palette.size()))];
        _particles.push_back(p);
    }
}

void ParticleSystem::Update() { Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    if (_playing) {
        float prev = _time;
        // Time advances first, so a burst at 0 fires in the first step. The list must be sorted by
        // time, as the loop stops at the first burst not yet due.
        _time += dt;
        while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= _time) Emit(bursts[_nextBurst++].count);
        if (emissionRate > 0) {
            float until = loop ? _time : std::min(_time, duration);
            float span = std::max(0.0f, until - std::min(prev, until));
            // The fraction is carried over: at rate 10 a step of 0.25 s gives 2.5, so 2 are
            // emitted and 0.5 stays; the next step reaches 3.
            _emitCarry += span * emissionRate;
            int n = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(n);
            Emit(n);
        }
        if (_time >= duration) {
            if (loop) {
                // Keeps the overshoot, so 1.25 becomes 0.25 for a duration of 1. The floor avoids
                // fmod by zero, which gives NaN.
                _time = std::fmod(_time, std::max(duration, 1e-3f));
                _nextBurst = 0;
                while (_nextBurst < bursts.size() && bursts[_nextBurst].time < _time) ++_nextBurst;
            } else {
                _playing = false;
            }
        }
    }
    // Clamped so that a long step can only stop a particle, not reverse it.
    float keep = std::clamp(1.0f - damping * dt, 0.0f, 1.0f);
    for (auto& p : _particles) {
        p.age += dt;
        p.vel += gravity * dt;
        p.vel *= keep;
        p.pos += p.vel * dt;
        p.rotation += p.spin * dt;
    }
    bool had = !_particles.empty();
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
    if (!_playing && _particles.empty() && (had || dt > 0)) {
        if (stopAction != StopAction::None || !onFinished.Empty()) {
            StopAction action = stopAction;
            stopAction = StopAction::None;  // once
            onFinished();
            if (action == StopAction::Destroy && World::Exists()) World::Get().Destroy(gameObject());
            else if (action == StopAction::Disable) gameObject()->SetActive(false);
            stopAction = action;
        }
    }
}

void ParticleSystem::DrawParticles(Painter& painter, const Affine2& toScreen, float alpha) {
    const SpriteAsset* asset = sprite.empty() ? nullptr : SpriteRegistry::Find(sprite);
    for (const auto& p : _particles) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // A palette colour keeps its hue and only its alpha follows the start and end colours: 0.8
        // fading from 1 to 0 is 0.4 at half life.
        Color c = palette.empty() ? LerpColor(colorStart, colorEnd, t)
                                  : p.color.WithAlpha(p.color.a * (colorStart.a + (colorEnd.a - colorStart.a) * t));
        c.a *= alpha;
        float size = p.size * (1 + (sizeEnd - 1) * t);
        if (c.a <= 0 || size <= 0) continue;
        Affine2 m = toScreen * Affine2::TRS(p.pos, p.rotation, {1, 1});
        if (asset) painter.DrawSprite(*asset, m, {size, size}, c);
        else if (shape == Shape::Circle) painter.DrawCircle(m, {}, size / 2, c, 10);
        else painter.DrawRect(m, {-size / 2, -size / 2, size, size}, c);
    }
}

void ParticleSystem::Draw(Painter& painter, const Affine2& worldToScreen) {
    if (_particles.empty()) return;
    Affine2 m = worldToScreen;
    if (!worldSpace) {
        const Transform& t = gameObject()->transform();
        // Applied at draw time, so local-space particles follow the emitter as it moves, turns or
        // scales.
        m = worldToScreen * Affine2::TRS(t.position(), t.rotation(), t.lossyScale());
    }
    DrawParticles(painter, m, 1);
}

void ParticleSystem::DrawInUi(Painter& painter, const Affine2& localToScreen, float alpha) {
    if (_particles.empty()) return;
    if (worldSpace) {
        // In a canvas particles live in the emitter's space; world positions are not meaningful.
        Vec2 origin = gameObject()->transform().position();
        // A particle at (5, 3) with the emitter at (4, 3) is drawn at (1, 0) in the canvas
        // object's space.
        DrawParticles(painter, localToScreen * Affine2::Translate(-origin), alpha);
        return;
    }
    DrawParticles(painter, localToScreen, alpha);
}

}  // namespace Engine
