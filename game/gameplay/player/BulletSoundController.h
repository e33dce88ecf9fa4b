#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {
class AudioSource;
}

namespace Gameplay::PlayCore {

/// The battle's shared hit and shot sounds (one per battle scene). Sources
/// not set in the scene are made as children playing the default clips.
class BulletSoundController : public Engine::ComponentT<BulletSoundController> {
public:
    static constexpr const char* kPlayerHitClip = "Sound/PlayerHit";
    static constexpr const char* kEnemyHitClip = "Sound/EnemyHit";
    static constexpr const char* kEnemyShotClip = "Sound/EnemyShot";
    static constexpr const char* kEnemySkillClip = "Sound/EnemySkill";

    static BulletSoundController* Instance();

    Engine::Ref<Engine::AudioSource> playerSource;      // the tank is hit
    Engine::Ref<Engine::AudioSource> enemySource;       // an enemy is hit
    Engine::Ref<Engine::AudioSource> enemyBulletSound;  // an enemy fires
    Engine::Ref<Engine::AudioSource> enemySkill;        // a boss uses a skill

    void PlayerEarnDamage();
    void EnemyEarnDamage();
    void EnemyInitBullet();
    void EnemyInitSkill();

    /// Plays per source so far (logs and tests; counted in silent runs too).
    int playerHits() const { return _counts[0]; }
    int enemyHits() const { return _counts[1]; }
    int enemyShots() const { return _counts[2]; }
    int enemySkills() const { return _counts[3]; }

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::AudioSource* Ensure(Engine::Ref<Engine::AudioSource>& source, const char* childName, const char* clip);
    void Play(Engine::AudioSource* source, int index);
    int _counts[4] = {0, 0, 0, 0};
};

}  // namespace Gameplay::PlayCore
