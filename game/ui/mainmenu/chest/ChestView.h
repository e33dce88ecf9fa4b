#pragma once
// The row of four chest slots (the battle page, the chests page), rebuilt
// from the save.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ui::Chest {

class ChestTimeView;

class ChestView : public Engine::ComponentT<ChestView> {
public:
    /// Exactly four, left to right.
    std::vector<Engine::Ref<ChestTimeView>> chestTimeViews;

    /// Gives every slot its stored chest (or the empty look).
    void ResetView();
    /// Rebuilds every chest row of the scene.
    static void ResetAll();
};

struct ChestViewSetup {
    /// The slots are "<name>0" to "<name>3".
    std::string name = "ChestSlot";
    Engine::Vec2 slot{210, 210};
    float gap = 25;
    int columns = 4;
};
/// Four slots under `parent` (centred), filled from the save.
ChestView* MakeChestView(Engine::GameObject* parent, const ChestViewSetup& setup);

}  // namespace Ui::Chest
