/*
 * Collects the markers of each movement path and finds a path by its pattern id through the
 * scene's shared container.
 */
#include "game/gameplay/boss/PathContainer.h"

#include "engine/core/GameObject.h"

namespace Gameplay::PlayCore {

Engine::InstanceSlot<PathBaseContainer> PathBaseContainer::Instance;

void PathContainer::CollectPoints() {
    // Clearing first lets the method run again without doubling the markers.
    points.clear();
    for (auto& child : gameObject()->children()) points.push_back(child.get());
}

void PathBaseContainer::Awake() { Instance.Set(this); }

void PathBaseContainer::OnDestroy() { Instance.Clear(this); }

PathContainer* PathBaseContainer::GetPathWithId(PathId pathId) const {
    // Empty references are skipped, and with duplicate ids the earlier entry wins.
    for (PathContainer* c : container)
        if (c && c->pathId == pathId) return c;
    return nullptr;
}

}  // namespace Gameplay::PlayCore
