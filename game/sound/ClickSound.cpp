#include "game/sound/ClickSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

namespace Sound {

void ClickSound::Start() {
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    if (!audioSource) return;
    for (auto* b : Engine::World::Get().FindObjectsOfType<Engine::Ui::Button>(true)) {
        std::weak_ptr<bool> alive = _alive;
        b->onClick.Subscribe(this, [this, alive] {
            if (!alive.expired() && audioSource) audioSource->PlayOneShot(clip);
        });
        _subscribed.emplace_back(b, b->gameObject()->Id());
        ++_buttons;
    }
}

void ClickSound::OnDestroy() {
    _alive.reset();
    if (!Engine::World::Exists()) return;
    auto& world = Engine::World::Get();
    for (auto& [button, id] : _subscribed)
        if (world.IsAlive(id)) button->onClick.Unsubscribe(this);
    _subscribed.clear();
}

void ClickSound::RemapReferences(const Engine::CloneMap& map) { audioSource = map.Remap(audioSource); }

}  // namespace Sound
