/*
 * Lays out the four chest slots and fills them from the save. ResetView copies the stored chests
 * into the slots by position, and ResetAll repeats that for every row in the scene, so code that
 * changes the save calls it afterwards to bring all rows up to date.
 */
#include "game/ui/mainmenu/chest/ChestView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/mainmenu/chest/ChestTime.h"
#include "game/ui/mainmenu/chest/ChestTimeView.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Chest {
using UserData::UserDataBase;

namespace {
constexpr int kSlots = 4;
}

void ChestView::ResetView() {
    const auto& chests = UserDataBase::GetChestCollect();
    // One reading of the clock serves the whole row, so the slots agree with each other.
    const auto now = Engine::DateTime::UtcNow();
    for (int i = 0; i < static_cast<int>(chestTimeViews.size()); ++i) {
        ChestTimeView* slot = chestTimeViews[i];
        if (!slot) continue;
        // Slots past the end of the stored list get a default item, whose id of -1 makes them
        // empty.
        if (i >= static_cast<int>(chests.Chest.size())) {
            slot->SetData({}, "Lock");
            continue;
        }
        const auto& stored = chests.Chest[i];
        const bool running = stored.Id == chests.IdClicked;
        ChestItem item{.idChess = stored.Id, .timeClaim = TimeLeft(stored, running, now), .isClicked = running};
        if (auto info = ChestInfoForType(stored.ChestType)) {
            item.chessValue = *info;
            // The record may be a neighbouring kind's, so the stored kind is put back on the copy.
            item.chessValue->chestType = stored.ChestType;
            item.chessValue->timeCountDown = 0;
        }
        // A kind no table row can stand for cannot be opened: it shows as a locked slot.
        slot->SetData(item, item.chessValue ? item.chessValue->chestName : "Lock");
    }
}

void ChestView::ResetAll() {
    if (!Engine::World::Exists()) return;
    for (auto* view : Engine::World::Get().FindObjectsOfType<ChestView>(true)) view->ResetView();
}

ChestView* MakeChestView(Engine::GameObject* parent, const ChestViewSetup& s) {
    auto* view = parent->AddComponent<ChestView>();
    const int columns = s.columns > 0 ? s.columns : kSlots;
    // Rounds up: four slots in three columns need two lines.
    const int lines = (kSlots + columns - 1) / columns;
    for (int i = 0; i < kSlots; ++i) {
        // Centres the grid on the parent: four columns give -1.5, -0.5, 0.5 and 1.5, which at the
        // default step of 235 starts at -352.5. Lines count downwards from the top.
        const float col = static_cast<float>(i % columns) - (static_cast<float>(columns) - 1) / 2;
        const float line = (static_cast<float>(lines) - 1) / 2 - static_cast<float>(i / columns);
        view->chestTimeViews.push_back(MakeChestSlot(
            parent, {.name = s.name + std::to_string(i),
                     .pos = {col * (s.slot.x + s.gap), line * (s.slot.y + s.gap)}, .box = s.slot}));
    }
    view->ResetView();
    return view;
}

}  // namespace Ui::Chest
