#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace Engine::Ui {
class Button;
}

namespace Sound {

/// Plays a short click whenever a button of the scene is pressed. Buttons are
/// collected once, when the scene starts.
class ClickSound : public Engine::ComponentT<ClickSound> {
public:
    std::string clip = "Sound/Click";
    Engine::AudioSource* audioSource = nullptr;

    /// Buttons it listens to.
    int buttonCount() const { return _buttons; }

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    int _buttons = 0;
    // Buttons that outlive this scene must not call back into it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<std::pair<Engine::Ui::Button*, uint64_t>> _subscribed;
};

}  // namespace Sound
