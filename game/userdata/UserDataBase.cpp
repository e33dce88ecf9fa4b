// The save document's store itself; the operations live in one file per
// domain (UserDataBaseSkills.cpp, ...Stage, ...Chests, ...Currency, ...Tanks,
// ...Daily).
#include "game/userdata/UserDataBase.h"

#include "game/userdata/StoreAccess.h"
#include "game/userdata/UserDataBaseAccess.h"

namespace UserData {

DocumentStore<DataBase>& detail::DataStore() {
    static DocumentStore<DataBase> store({.id = Document::Data, .fresh = &UserDataBase::NewPlayer});
    return store;
}

DataBase& detail::Doc() { return DataStore().Get(); }

void UserDataBase::Load() { detail::DataStore().Load(); }
void UserDataBase::Save() { detail::DataStore().Save(); }
std::string UserDataBase::GetDataJson() { return detail::DataStore().Text(); }
void UserDataBase::SynchronizeData(const std::string& data) { detail::DataStore().Synchronize(data); }

// Fills three slots, written as id, level and cards: skill 1 at level 1 with 2 cards, then skills
// 5 and 3 at level 1 with none.
SkillSlots UserDataBase::InitSkill() {
    return {SkillConfig{1, 1, 2}, SkillConfig{5, 1, 0}, SkillConfig{3, 1, 0}};
}

DataBase UserDataBase::NewPlayer() {
    DataBase d;
    d.Skill.SkillEquipped = InitSkill();
    d.StageLevel = {1, 1, 0};
    // -1 means that no chest timer runs; SetChestClick refuses a start while another value stands
    // here.
    d.ChestCollect.IdClicked = -1;
    d.ChestCollect.MaxChest = 0;
    d.Currency = {0, 50};
    // Must match the Id of a tank in the list below, or GetCurrentTank finds no record and level
    // and experience read as -1.
    d.Experience.ChooseId = 0;
    d.Experience.TankExperiences = {Experience{0, 1, 0}};
    d.DailyCheckinData.CurrentDayCount = 1;
    // UTC, as in SetLastDay and SetLoopAgain, unlike the local time of the offline reward.
    d.DailyCheckinData.LastDay = Engine::DateTime::UtcNow();
    return d;
}

// Hands out the document itself, so a change made through the reference still needs a Save().
DataBase& UserDataBase::Data() { return detail::Doc(); }
void UserDataBase::Unload() { detail::DataStore().Unload(); }

}  // namespace UserData
