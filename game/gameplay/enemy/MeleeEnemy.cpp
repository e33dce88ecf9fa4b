#include "game/gameplay/enemy/MeleeEnemy.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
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
        Rb->SetVelocity({Rb->velocity().x + kick, _speed});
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
