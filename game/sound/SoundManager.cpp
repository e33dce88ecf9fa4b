#include "game/sound/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/sound/Sound.h"
#include "game/userdata/SoundDataBase.h"

namespace Sound {
namespace {
struct State {
    std::vector<Sound*> sounds;
    std::vector<Music*> musics;
    bool sound = true;
    bool music = true;
    const SoundManager* owner = nullptr;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool SoundManager::GetSound() { return S().sound; }
bool SoundManager::GetMusic() { return S().music; }

void SoundManager::SetSound(bool on) {
    S().sound = on;
    SetSound();
}

void SoundManager::SetMusic(bool on) {
    S().music = on;
    SetMusic();
}

void SoundManager::SetSound() {
    // Sources without a marker (pooled shots, one-shots) follow the global switch.
    Engine::Audio::SetSfxMuted(!S().sound);
    for (auto* s : S().sounds) s->SetSound(S().sound);
}

void SoundManager::SetMusic() {
    Engine::Audio::SetMusicMuted(!S().music);
    for (auto* m : S().musics) m->SetMusic(S().music);
}

const std::vector<Sound*>& SoundManager::sounds() { return S().sounds; }
const std::vector<Music*>& SoundManager::musics() { return S().musics; }

void SoundManager::Unregister(const Sound* s) { std::erase(S().sounds, s); }
void SoundManager::Unregister(const Music* m) { std::erase(S().musics, m); }

void SoundManager::Reset() { S() = State{}; }

void SoundManager::Awake() {
    // The engine's switches hold from the scene's first sound on.
    Engine::Audio::SetSfxMuted(!UserData::SoundDataBase::GetSound());
    Engine::Audio::SetMusicMuted(!UserData::SoundDataBase::GetMusic());
}

void SoundManager::Start() {
    auto& world = Engine::World::Get();
    S().owner = this;
    // Inactive ones too: they would otherwise miss a switch flipped while they sleep.
    S().musics = world.FindObjectsOfType<Music>(true);
    S().sounds = world.FindObjectsOfType<Sound>(true);
    SetSound(UserData::SoundDataBase::GetSound());
    SetMusic(UserData::SoundDataBase::GetMusic());
}

void SoundManager::OnDestroy() {
    // The registered components die with this scene; keep the switches.
    if (S().owner != this) return;
    S().sounds.clear();
    S().musics.clear();
    S().owner = nullptr;
}

}  // namespace Sound
