#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Sound {

class Sound;
class Music;

/// Scene service applying the two switches to every effect and music source
/// of its scene. Its state is shared by the whole process and replaced when a
/// scene with a SoundManager starts.
class SoundManager : public Engine::ComponentT<SoundManager> {
public:
    /// The sound switch; setting it mutes or unmutes every registered effect source.
    static bool GetSound();
    static void SetSound(bool on);
    /// The music switch; setting it mutes or unmutes every registered music source.
    static bool GetMusic();
    static void SetMusic(bool on);

    /// Applies the current switch to every registered component.
    static void SetSound();
    static void SetMusic();

    static const std::vector<Sound*>& sounds();
    static const std::vector<Music*>& musics();
    /// A destroyed component leaves the lists at once.
    static void Unregister(const Sound* s);
    static void Unregister(const Music* m);
    /// Forgets the registrations and turns both switches on (tests).
    static void Reset();

    int ExecutionOrder() const override { return -50; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Sound
