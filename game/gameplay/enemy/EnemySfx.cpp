/*
 * Plays the player-hit and enemy-shot sounds through the battle's sound controller, or through a
 * plain audio source when there is none. Both requests are counted before playback is tried, so
 * the totals do not depend on a sound being heard.
 */
#include "game/gameplay/enemy/EnemySfx.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/gameplay/player/BulletSoundController.h"

namespace Gameplay::PlayCore::EnemySfx {
namespace {
// Kept for the life of the process; a scene change does not reset them.
long long g_playerHit = 0;
long long g_enemyShot = 0;

constexpr const char* kSourceName = "EnemySfx";

// Without the battle's sound controller (tools, bare test scenes): one source per scene.
void PlayClip(const std::string& path) {
    if (!Engine::World::Exists()) return;
    auto& world = Engine::World::Get();
    // Finding the holder by name lets later sounds reuse it, and a new scene simply gets its own.
    Engine::GameObject* holder = world.Find(kSourceName);
    if (!holder) holder = world.CreateObject(kSourceName);
    auto* source = holder->GetComponent<Engine::AudioSource>();
    if (!source) source = holder->AddComponent<Engine::AudioSource>();
    source->PlayOneShot(path);
}
}  // namespace

void PlayerHit() {
    ++g_playerHit;
    if (auto* s = BulletSoundController::Instance())
        s->PlayerEarnDamage();
    else
        PlayClip(BulletSoundController::kPlayerHitClip);
}

void EnemyShot() {
    ++g_enemyShot;
    if (auto* s = BulletSoundController::Instance())
        s->EnemyInitBullet();
    else
        PlayClip(BulletSoundController::kEnemyShotClip);
}

long long PlayerHitCount() { return g_playerHit; }
long long EnemyShotCount() { return g_enemyShot; }

}  // namespace Gameplay::PlayCore::EnemySfx
