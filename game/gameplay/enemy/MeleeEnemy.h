#pragma once
#include "game/gameplay/enemy/Enemy.h"

namespace Gameplay::PlayCore {

/// A heavy ball under gravity: bounces off "BoardLine" and the tank with a
/// random upward kick, is pushed back from "SiteLine", and hurts the tank on
/// every touch.
class MeleeEnemy : public Engine::ComponentT<MeleeEnemy, Enemy> {
public:
    static constexpr float kSitePush = 50;

    void SlowDetect(float time, float slowEffect) override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    /// A live creep found out of the field (past the middle of a wall) is put back on the spawn row.
    void FixedUpdate() override;

    float speed() const { return _speed; }
    Engine::Vec2 lastVelocity() const { return _lastVelocity; }
    /// Touches of the tank so far (all activations).
    long long tankHits() const { return _tankHits; }
    /// Times it was put back into the field (all activations).
    int returns() const { return _returns; }

protected:
    Engine::Sequence SlowDetecting(float time, float slowEffect) override;
    void Activate() override;

private:
    float _speed = 0;
    Engine::Vec2 _lastVelocity;
    long long _tankHits = 0;
    int _returns = 0;
};

}  // namespace Gameplay::PlayCore
