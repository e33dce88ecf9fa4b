#pragma once
#include <string>

namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Sound {

class SoundControl;

/// Adds the scene's SoundManager and a looping music object playing `musicPath`
/// (empty = no music). Returns the music object.
Engine::GameObject* AddSceneAudio(Engine::World& world, const std::string& musicPath);

/// Adds the settings gear (top left of `canvas`) and the sound settings popup it opens.
SoundControl* BuildSettingsButton(Engine::GameObject* canvas, Engine::GameObject* popupLayer = nullptr);

/// Plays "Sound/Click" on every button under `root` (as an effect source).
void AddClickSounds(Engine::GameObject* root);

}  // namespace Sound
