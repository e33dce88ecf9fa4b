#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/collection/BossConfig.h"

namespace Gameplay::PlayCore {

using Collection::PathId;

/// One movement layout of the scene: its markers (the child objects, in
/// order) and the pause length in milliseconds.
class PathContainer : public Engine::ComponentT<PathContainer> {
public:
    PathId pathId = PathId::P0;
    std::vector<Engine::Ref<Engine::GameObject>> points;
    int timeFreezing = 0;

    /// Fills `points` from the object's children in hierarchy order.
    void CollectPoints();
};

/// Every layout of the scene. The last one created is `Instance`.
class PathBaseContainer : public Engine::ComponentT<PathBaseContainer> {
public:
    static Engine::InstanceSlot<PathBaseContainer> Instance;

    std::vector<Engine::Ref<PathContainer>> container;

    int ExecutionOrder() const override { return -50; }
    void Awake() override;
    void OnDestroy() override;

    /// First layout for the pattern, or nullptr.
    PathContainer* GetPathWithId(PathId pathId) const;
};

}  // namespace Gameplay::PlayCore
