#include "game/gameplay/enemy/MeleeEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/io/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/BoardLine.h"
#include "game/battle/StageManager.h"
#include "game/gameplay/enemy/EnemySfx.h"

namespace Gameplay::PlayCore {

void MeleeEnemy::Activate() {
    gameObject()->layer = kMeleeLayer;
    Enemy::Activate();
    if (Rb) Rb->SetGravityScale(1);
}

void MeleeEnemy::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject;
    // A dying creep keeps still: no bounce, no push, no hit.
    if (!other || !Rb || isDying()) return;
    if (other->CompareTag("BoardLine") || other->CompareTag("Player")) {
        _speed = static_cast<float>(Engine::Random::Range(10, 13));
        int kick = Engine::Random::Range(-5, 5);
        // Under the lighter gravity of a slow the kick shrinks so the bounce keeps its usual
        // height: a frozen, weightless creep is not launched out of the field.
        const float k = std::sqrt(std::clamp(Rb->gravityScale(), 0.0f, 1.0f));
        Rb->SetVelocity({Rb->velocity().x + k * kick, k * _speed});
    }
    if (other->CompareTag("SiteLine")) {
        _speed = static_cast<float>(Engine::Random::Range(10, 13));
        Rb->AddForce({transform().position().x > 0 ? -kSitePush : kSitePush, 0});
    }
    if (other->CompareTag("Player")) {
        EnemySfx::PlayerHit();
        ++_tankHits;
        if (auto* hurt = other->GetComponent<IHurt>()) hurt->EarnDamage(CurrentAtk);
    }
}

void MeleeEnemy::FixedUpdate() {
    if (isDying() || !Rb) return;
    auto* cam = Engine::Camera::main();
    if (!cam) return;
    const Engine::Vec2 p = transform().position();
    const Engine::Vec2 lo = cam->ViewportToWorldPoint({0, 0}), hi = cam->ViewportToWorldPoint({1, 1});
    // Past the middle of a wall's depth the wall pushes it on outward.
    const float m = Manager::BoardLine::kWallDepth / 2;
    if (p.x >= lo.x - m && p.x <= hi.x + m && p.y >= lo.y - m && p.y <= hi.y + m) return;
    // Out of the field: it can no longer be shot, and the stage waits for its kill, so it
    // drops in again from the spawn row, at rest.
    const Engine::Vec2 v = cam->WorldToViewportPoint(p);
    const float edge = Manager::StageManager::kEdgeStep;
    const Engine::Vec2 back = cam->ViewportToWorldPoint(
        {std::clamp(v.x, edge, 1 - edge), Manager::StageManager::kSpawnViewportY});
    Engine::Log::Warning(Engine::LogLine() << "Creep " << gameObject()->name << " left the field at (" << p.x << ", "
                                           << p.y << "); it drops in again from the top");
    Rb->SetPosition(back);
    Rb->SetVelocity({0, 0});
    StartSequence(Arrival());
    ++_returns;
}

void MeleeEnemy::SlowDetect(float time, float slowEffect) {
    if (Rb) _lastVelocity = Rb->velocity();
    Enemy::SlowDetect(time, slowEffect);
}

Engine::Sequence MeleeEnemy::SlowDetecting(float time, float slowEffect) {
    currentSpeed = CreepConfig.movingSpeed * (1 + slowEffect);
    if (Rb) {
        // Falling or resting creeps lose gravity with their speed (a freeze hangs them in the
        // air); rising ones keep it. Judged on the velocity before scaling, since a freeze
        // zeroes it.
        bool rising = Rb->velocity().y > 0;
        Rb->SetVelocity(Rb->velocity() * currentSpeed);
        if (!rising) Rb->SetGravityScale(Rb->gravityScale() * currentSpeed);
    }
    co_await Engine::Seconds(time);
    currentSpeed = CreepConfig.movingSpeed;
    if (Rb) {
        Rb->SetGravityScale(1);
        Rb->SetVelocity(_lastVelocity);
    }
}

}  // namespace Gameplay::PlayCore
