/*
 * Keeps the two sliders as the one source of truth for the sound and music switches. A button only
 * moves its slider; the slider's change event then runs SetSound or SetMusic, which stores the
 * choice, applies it to the living sources and swaps the icon. Setup has to subscribe before those
 * events can have an effect.
 */
#include "game/sound/SoundControl.h"

#include "engine/core/GameObject.h"
#include "game/sound/SoundManager.h"
#include "game/userdata/SoundDataBase.h"

namespace Sound {
namespace {
// A switch is on when the whole part of its slider is 1 (0.99 is still off).
bool IsOn(const Engine::Ui::Slider* s) { return s && static_cast<int>(s->value()) == 1; }
}  // namespace

void SoundControl::Setup() {
    if (sound) sound->onValueChanged.Subscribe(this, [this](float) { SetSound(); });
    if (music) music->onValueChanged.Subscribe(this, [this](float) { SetMusic(); });
    if (handleSoundButton) handleSoundButton->onClick.Subscribe(this, [this] { HandleSound(); });
    if (handleMusicButton) handleMusicButton->onClick.Subscribe(this, [this] { HandleMusic(); });
}

void SoundControl::Start() {
    // Only a change raises the slider's event (and stores); the icons follow either way.
    if (sound) sound->SetValue(UserData::SoundDataBase::GetSound() ? 1.0f : 0.0f);
    if (music) music->SetValue(UserData::SoundDataBase::GetMusic() ? 1.0f : 0.0f);
    if (soundIcon) soundIcon->sprite = iconCollect + (IsOn(sound) ? "sound_on" : "sound_off");
    if (musicIcon) musicIcon->sprite = iconCollect + (IsOn(music) ? "music_on" : "music_off");
}

void SoundControl::SetSound() {
    bool on = IsOn(sound);
    // Both calls are needed: the stored value is what markers waking later read, while
    // SoundManager reaches those already registered.
    UserData::SoundDataBase::SetSound(on);
    SoundManager::SetSound(on);
    if (soundIcon) soundIcon->sprite = iconCollect + (on ? "sound_on" : "sound_off");
}

void SoundControl::SetMusic() {
    bool on = IsOn(music);
    UserData::SoundDataBase::SetMusic(on);
    SoundManager::SetMusic(on);
    if (musicIcon) musicIcon->sprite = iconCollect + (on ? "music_on" : "music_off");
}

void SoundControl::HandleSound() {
    // Flips by the rounded-down state: a slider at 0.4 counts as off and goes to 1, one at 1 goes
    // to 0.
    if (sound) sound->SetValue(IsOn(sound) ? 0.0f : 1.0f);
}

void SoundControl::HandleMusic() {
    if (music) music->SetValue(IsOn(music) ? 0.0f : 1.0f);
}

}  // namespace Sound
