#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace Sound {

/// Marks an audio source as a sound effect: it follows the sound switch.
class Sound : public Engine::ComponentT<Sound> {
public:
    /// The source it mutes; taken from its own object when left empty.
    Engine::Ref<Engine::AudioSource> audioSource;

    /// Muted exactly when `unmute` is false.
    void SetSound(bool unmute);

    void Awake() override;
    void OnDestroy() override;
};

/// Marks an audio source as background music: it follows the music switch.
class Music : public Engine::ComponentT<Music> {
public:
    Engine::Ref<Engine::AudioSource> audioSource;

    /// Muted exactly when `unmute` is false.
    void SetMusic(bool unmute);

    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Sound
