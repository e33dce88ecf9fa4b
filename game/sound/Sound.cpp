#include "game/sound/Sound.h"

#include "engine/core/GameObject.h"
#include "game/sound/SoundManager.h"
#include "game/userdata/SoundDataBase.h"

namespace Sound {

void Sound::SetSound(bool unmute) {
    if (audioSource) audioSource->mute = !unmute;
}

void Sound::Awake() {
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    SetSound(UserData::SoundDataBase::GetSound());
}

void Sound::OnDestroy() { SoundManager::Unregister(this); }

void Sound::RemapReferences(const Engine::CloneMap& map) { audioSource = map.Remap(audioSource); }

void Music::SetMusic(bool unmute) {
    if (audioSource) audioSource->mute = !unmute;
}

void Music::OnEnable() {
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    SetMusic(UserData::SoundDataBase::GetMusic());
}

void Music::OnDestroy() { SoundManager::Unregister(this); }

void Music::RemapReferences(const Engine::CloneMap& map) { audioSource = map.Remap(audioSource); }

}  // namespace Sound
