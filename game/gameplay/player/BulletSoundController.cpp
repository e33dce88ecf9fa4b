/*
 * Plays four kinds of battle sound, each through its own audio source, and counts the requests.
 * Awake registers the instance and makes sure the sources exist, and OnDestroy clears the slot
 * again.
 */
#include "game/gameplay/player/BulletSoundController.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace Gameplay::PlayCore {

namespace {
Engine::InstanceSlot<BulletSoundController>& BulletSoundControllerSlot() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Engine::InstanceSlot<BulletSoundController> slot;
    return slot;
}
}  // namespace

BulletSoundController* BulletSoundController::Instance() { return BulletSoundControllerSlot().Get(); }

void BulletSoundController::Awake() {
    BulletSoundControllerSlot().Set(this);
    Ensure(playerSource, "playerSource", kPlayerHitClip);
    Ensure(enemySource, "enemySource", kEnemyHitClip);
    Ensure(enemyBulletSound, "enemyBulletSound", kEnemyShotClip);
    Ensure(enemySkill, "enemySkill", kEnemySkillClip);
}

void BulletSoundController::OnDestroy() { BulletSoundControllerSlot().Clear(this); }

Engine::AudioSource* BulletSoundController::Ensure(Engine::Ref<Engine::AudioSource>& source, const char* childName,
                                                   const char* clip) {
    // A source assigned beforehand keeps its own clip; only a missing one gets a child object.
    if (source) return source;
    Engine::GameObject* child = gameObject()->CreateChild(childName);
    source = child->AddComponent<Engine::AudioSource>();
    source->clipPath = clip;
    return source;
}

void BulletSoundController::Play(Engine::AudioSource* source, int index) {
    // Counted even without a source. The index is the fixed slot, 0 to 3, that each of the four
    // methods below passes.
    ++_counts[index];
    if (source) source->Play();
}

void BulletSoundController::PlayerEarnDamage() { Play(playerSource, 0); }
void BulletSoundController::EnemyEarnDamage() { Play(enemySource, 1); }
void BulletSoundController::EnemyInitBullet() { Play(enemyBulletSound, 2); }
void BulletSoundController::EnemyInitSkill() { Play(enemySkill, 3); }

}  // namespace Gameplay::PlayCore
