/*
 * Stores the scene's movement paths and finds one by its id. A container gathers its markers from
 * its child objects, and the base container, reachable through Instance between Awake and
 * OnDestroy, searches the list of containers.
 */
#include "game/gameplay/boss/PathContainer.h"

#include "engine/core/GameObject.h"

namespace Gameplay::PlayCore {

Engine::InstanceSlot<PathBaseContainer> PathBaseContainer::Instance;

// Clears first, so it can be repeated after children change. The pointers are not owned.
void PathContainer::CollectPoints() {
    points.clear();
    for (auto& child : gameObject()->children()) points.push_back(child.get());
}

void PathContainer::RemapReferences(const Engine::CloneMap& map) {
    for (auto*& p : points) p = map.Remap(p);
}

void PathBaseContainer::Awake() { Instance.Set(this); }

void PathBaseContainer::OnDestroy() { Instance.Clear(this); }

void PathBaseContainer::RemapReferences(const Engine::CloneMap& map) {
    for (auto*& c : container) c = map.Remap(c);
}

PathContainer* PathBaseContainer::GetPathWithId(PathId pathId) const {
    for (auto* c : container)
        if (c && c->pathId == pathId) return c;
    return nullptr;
}

}  // namespace Gameplay::PlayCore
