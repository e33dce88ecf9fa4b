/*
 * Compares each watched widget's pressed state with that of the frame before and plays one clip
 * when any goes from up to down.
 */
#include "game/sound/ClickSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

namespace Sound {

void ClickSound::Start() {
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    _watched.clear();
    auto& world = Engine::World::Get();
    // Inactive widgets are collected too, since the list is not rebuilt when they appear.
    // Recording the current state keeps a widget already held down from clicking.
    for (auto* s : world.FindObjectsOfType<Engine::Ui::Selectable>(true))
        if (dynamic_cast<Engine::Ui::Button*>(s) || dynamic_cast<Engine::Ui::Toggle*>(s))
            _watched.push_back({s, s->gameObject()->Id(), s->isPressed()});
}

void ClickSound::Update() {
    auto& world = Engine::World::Get();
    bool click = false;
    std::erase_if(_watched, [&](Watched& w) {
        // Must come before the widget is touched: the pointer is raw and dangles once its object
        // is gone.
        if (!world.IsAlive(w.objectId)) return true;
        bool pressed = w.widget->isPressed();
        if (pressed && !w.wasPressed) click = true;
        w.wasPressed = pressed;
        return false;
    });
    if (click && audioSource) audioSource->PlayOneShot(clip);
}

}  // namespace Sound
