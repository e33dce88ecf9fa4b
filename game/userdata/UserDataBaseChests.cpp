/*
 * Manages the stored chests and the single opening timer in the save document. Chests enter the
 * list with a given or a drawn id, one of them can be started by id, and removal ends the running
 * state. IdClicked holds the running chest's id, or -1 when none runs. Operations that go through
 * with a change save the document.
 */
#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/Random.h"
#include "game/userdata/Counters.h"
#include "game/userdata/UserDataBase.h"
#include "game/userdata/UserDataBaseAccess.h"

namespace UserData {

using detail::Doc;
using detail::FindById;

namespace {
// Limits how many chests are stored at once. The document's MaxChest field is a separate running
// count and is not consulted for this.
constexpr int kMaxChests = 4;
}

ChestCollect& UserDataBase::GetChestCollect() { return Doc().ChestCollect; }
int UserDataBase::GetChestClicked() { return Doc().ChestCollect.IdClicked; }
int UserDataBase::GetCountChest() { return static_cast<int>(Doc().ChestCollect.Chest.size()); }

void UserDataBase::SetChestClick(int id) {
    auto& chests = Doc().ChestCollect;
    if (chests.IdClicked != -1) {
        // One timer runs at a time; the chest menu only offers a start while none runs.
        Engine::Log::Warning(Engine::Log::Str("Chest ", chests.IdClicked, " is already running; chest ", id,
                                              " not started"));
        return;
    }
    ChestData* chest = FindById(chests.Chest, id);
    if (!chest) {
        Engine::Log::Warning(Engine::Log::Str("No stored chest ", id, " to start"));
        return;
    }
    chests.IdClicked = id;
    // The start time is stamped in UTC, so a change of the device's time zone does not shift it.
    chest->TimeOff = Engine::DateTime::UtcNow();
    Save();
}

// A chest with a stored id is overwritten in its place, even when the list is full; a new id is
// added only while fewer than four are stored.
void UserDataBase::AddChest(const ChestData& chestData) {
    auto& list = Doc().ChestCollect.Chest;
    if (ChestData* stored = FindById(list, chestData.Id)) *stored = chestData;
    else if (static_cast<int>(list.size()) < kMaxChests) list.push_back(chestData);
    Save();
}

void UserDataBase::AddRandomChest(ChestData chestData) {
    auto& list = Doc().ChestCollect.Chest;
    if (static_cast<int>(list.size()) >= kMaxChests) return;
    int id = 0;
    // Draws again until the id is unused. At most three ids can be taken here, so the loop soon
    // finds a free one.
    do {
        id = Engine::Random::Range(1, 100);
    } while (FindById(list, id));
    chestData.Id = id;
    list.push_back(chestData);
    Save();
}

void UserDataBase::AddRandomChest(Collection::ChestType chestType, float timeCountDown) {
    ChestData data;
    // Only a placeholder: the overload called below assigns the real id.
    data.Id = 0;
    data.ChestType = chestType;
    data.TimeClaim = timeCountDown;
    data.TimeOff = Engine::DateTime::UtcNow();
    AddRandomChest(data);
}

void UserDataBase::RemoveChest(int id) {
    auto& chests = Doc().ChestCollect;
    auto it = std::find_if(chests.Chest.begin(), chests.Chest.end(), [id](const ChestData& c) { return c.Id == id; });
    if (it != chests.Chest.end()) chests.Chest.erase(it);
    chests.IdClicked = -1;
    Save();
}

int UserDataBase::GetMaxChest() { return Doc().ChestCollect.MaxChest; }
void UserDataBase::SetMaxChests() {
    auto& chests = Doc().ChestCollect;
    chests.MaxChest = AddClamped(chests.MaxChest, 1, "Victory chests handed out");
    Save();
}

}  // namespace UserData
