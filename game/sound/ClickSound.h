#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace Engine::Ui {
class Selectable;
}

namespace Sound {

/// Plays a short click when a finger goes down on a button or a toggle of the
/// scene. The widgets are collected once, when the scene starts; it only watches
/// their pressed state, so it adds nothing to their click events.
class ClickSound : public Engine::ComponentT<ClickSound> {
public:
    std::string clip = "Sound/Click";
    Engine::Ref<Engine::AudioSource> audioSource;

    /// Widgets it listens to.
    int widgetCount() const { return static_cast<int>(_watched.size()); }

    void Start() override;
    void Update() override;

private:
    struct Watched {
        Engine::Ui::Selectable* widget;
        uint64_t objectId;
        bool wasPressed;
    };
    std::vector<Watched> _watched;
};

}  // namespace Sound
