#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Popup.h"

namespace Sound {

/// The settings popup: two switches (sliders at 0 = off, 1 = on) for sound and
/// music, each flipped by its button, with an icon showing its state.
class SoundControl : public Engine::ComponentT<SoundControl, ::Ui::Popup> {
public:
    Engine::Ref<Engine::Ui::Slider> sound;
    Engine::Ref<Engine::Ui::Slider> music;
    Engine::Ref<Engine::Ui::Button> handleSoundButton;
    Engine::Ref<Engine::Ui::Button> handleMusicButton;
    Engine::Ref<Engine::Ui::Image> soundIcon;
    Engine::Ref<Engine::Ui::Image> musicIcon;
    /// Icon set: a prefix of the sprite names, "<iconCollect>sound_on" and so on
    /// (empty = the shared "sound_on", "sound_off", "music_on", "music_off").
    std::string iconCollect;

    /// Applies the sound slider's position (on when its whole part is 1).
    void SetSound();
    /// Applies the music slider's position.
    void SetMusic();
    /// Flips the sound switch.
    void HandleSound();
    /// Flips the music switch.
    void HandleMusic();

    void Start() override;

protected:
    void Setup() override;
};

}  // namespace Sound
