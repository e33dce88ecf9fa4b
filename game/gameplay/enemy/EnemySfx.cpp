#include "game/gameplay/enemy/EnemySfx.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace Gameplay::PlayCore::EnemySfx {
namespace {
long long g_playerHit = 0;
long long g_enemyShot = 0;

constexpr const char* kSourceName = "EnemySfx";

// One audio source per scene, made on first use.
void PlayClip(const std::string& path) {
    if (!Engine::World::Exists()) return;
    auto& world = Engine::World::Get();
    Engine::GameObject* holder = world.Find(kSourceName);
    if (!holder) holder = world.CreateObject(kSourceName);
    auto* source = holder->GetComponent<Engine::AudioSource>();
    if (!source) source = holder->AddComponent<Engine::AudioSource>();
    source->PlayOneShot(path);
}
}  // namespace

void PlayerHit() {
    ++g_playerHit;
    PlayClip("Sound/PlayerHit");
}

void EnemyShot() {
    ++g_enemyShot;
    PlayClip("Sound/EnemyShot");
}

long long PlayerHitCount() { return g_playerHit; }
long long EnemyShotCount() { return g_enemyShot; }

}  // namespace Gameplay::PlayCore::EnemySfx
