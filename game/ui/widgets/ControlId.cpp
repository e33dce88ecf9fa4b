/*
 * Stores a control's id in a tag component on its object, and finds the object again by scanning
 * the world's tags.
 */
#include "game/ui/widgets/ControlId.h"

#include <vector>

#include "engine/core/World.h"

namespace Ui::Widgets {

void MarkControl(Engine::GameObject* go, const ControlId& id) {
    if (!go) return;
    auto* tag = go->GetComponent<ControlTag>();
    if (!tag) tag = go->AddComponent<ControlTag>();
    tag->id = id;
}

bool IsControl(const Engine::GameObject* go, const ControlId& id) {
    auto* tag = go ? go->GetComponent<ControlTag>() : nullptr;
    return tag && tag->id == id;
}

Engine::GameObject* FindControl(const ControlId& id) {
    static std::vector<ControlTag*> tags;  // reused: a driver asks every frame
    Engine::World::Get().FindObjectsOfType(tags);
    // If several objects wear the id, the first match that is not destroyed wins.
    for (auto* tag : tags)
        if (tag->id == id && !tag->gameObject()->IsDestroyed()) return tag->gameObject();
    return nullptr;
}

}  // namespace Ui::Widgets
