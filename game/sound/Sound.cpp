/*
 * Lets each marked audio source follow its stored switch and takes the marker off SoundManager's
 * lists when it dies, since those hold raw pointers.
 */
#include "game/sound/Sound.h"

#include "engine/core/GameObject.h"
#include "game/sound/SoundManager.h"
#include "game/userdata/SoundDataBase.h"

namespace Sound {

void Sound::SetSound(bool unmute) {
    // Also reached before Awake, for a marker that has not woken yet.
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    if (audioSource) audioSource->mute = !unmute;
}

void Sound::Awake() {
    SetSound(UserData::SoundDataBase::GetSound());
}

void Sound::OnDestroy() { SoundManager::Unregister(this); }

void Music::SetMusic(bool unmute) {
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    if (audioSource) audioSource->mute = !unmute;
}

// Read on each enabling, so music that was switched off and on again picks up the stored setting.
void Music::OnEnable() {
    SetMusic(UserData::SoundDataBase::GetMusic());
}

void Music::OnDestroy() { SoundManager::Unregister(this); }

}  // namespace Sound
