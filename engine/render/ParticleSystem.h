#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// A simple particle effect: bursts and/or a steady emission, each particle
/// with a lifetime, speed within a spread cone, gravity, and size/colour over
/// its life. In the world it uses world units; inside a UI canvas, canvas units.
class ParticleSystem : public ComponentT<ParticleSystem, Renderer> {
public:
    enum class Shape { Circle, Square };
    enum class StopAction { None, Disable, Destroy };
    struct Burst {
        float time = 0;  // seconds after Play
        int count = 10;
    };

    // Emission.
    float duration = 1;          // seconds of one cycle
    bool loop = false;
    bool playOnAwake = true;
    float emissionRate = 0;      // particles per second while playing
    std::vector<Burst> bursts{{0, 10}};
    int maxParticles = 500;
    float shapeRadius = 0;       // particles start within this radius

    // Particles.
    float lifetimeMin = 0.5f, lifetimeMax = 1;
    float speedMin = 1, speedMax = 3;
    float direction = 90;        // degrees, 90 = up
    float spread = 360;          // cone width in degrees
    Vec2 gravity{0, 0};          // acceleration
    float damping = 0;           // velocity loss per second (0..1)
    float sizeMin = 0.1f, sizeMax = 0.2f;
    float sizeEnd = 1;           // size multiplier at the end of life
    Color colorStart = Color::White();
    Color colorEnd = Color::White().WithAlpha(0);
    /// When not empty each particle takes one of these as its start colour (confetti).
    std::vector<Color> palette;
    float angularSpeed = 0;      // degrees per second (random sign)
    std::string sprite;          // empty = the simple shape
    Shape shape = Shape::Circle;

    bool worldSpace = true;      // particles stay behind when the emitter moves (world only)
    bool unscaledTime = false;   // UI effects usually run on unscaled time
    StopAction stopAction = StopAction::None;
    Event<> onFinished;

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    /// Emits from `origin` (world units for a world-space system, else local) without
    /// moving the emitter: one system can serve bursts all over the field.
    void EmitAt(Vec2 origin, int count);
    bool isPlaying() const { return _playing; }
    bool isAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    /// Advances the simulation (called from Update).
    void Simulate(float dt);

    void Awake() override;
    /// A copy gets room for its most particles at once: play never grows its list.
    void OnCloned() override;
    void Update() override;
    void Draw(Painter& painter, const Affine2& worldToScreen) override;
    void DrawInUi(Painter& painter, const Affine2& localToScreen, float alpha) override;

    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, size = 0.1f, rotation = 0, spin = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return _particles; }

private:
    void DrawParticles(Painter& painter, const Affine2& toScreen, float alpha);
    size_t PeakParticles() const;
    void Spawn(Vec2 origin, int count);
    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0, _emitCarry = 0;
    size_t _nextBurst = 0;
    std::mt19937 _rng{12345};
};

}  // namespace Engine
