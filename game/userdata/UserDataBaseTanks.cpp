/*
 * Keeps the owned tanks with their level and experience, and the id of the chosen one. The choice
 * is stored as an id, not a pointer, and GetCurrentTank looks the record up again on each call.
 * The methods for the current tank build on that lookup, so they cope with a chosen id that has no
 * record: the getters return -1 and the setters leave the tanks unchanged.
 */
#include "game/userdata/Counters.h"
#include "game/userdata/UserDataBase.h"
#include "game/userdata/UserDataBaseAccess.h"

namespace UserData {

using detail::Doc;
using detail::FindById;

// Does not check that the tank is owned; AddNewTank has to have added it for the current-tank
// methods to find a record.
void UserDataBase::SetChooseTank(int id) {
    Doc().Experience.ChooseId = id;
    Save();
}

void UserDataBase::AddNewTank(int id) {
    auto& tanks = Doc().Experience.TankExperiences;
    // A new tank starts at level 1 with no experience; one already owned keeps its progress.
    if (!FindById(tanks, id)) tanks.push_back({id, 1, 0});
    Save();
}

// The pointer leads into the tank vector, and adding a tank may move the records, so fetch it
// again after AddNewTank.
Experience* UserDataBase::GetCurrentTank() {
    auto& exp = Doc().Experience;
    return FindById(exp.TankExperiences, exp.ChooseId);
}
int UserDataBase::GetCurrentTankId() { return Doc().Experience.ChooseId; }
int UserDataBase::GetCurrentExperienceLevel() {
    const Experience* tank = GetCurrentTank();
    return tank ? tank->Level : -1;
}
int UserDataBase::GetCurrentExperience() {
    const Experience* tank = GetCurrentTank();
    return tank ? tank->Exp : -1;
}
Experience* UserDataBase::GetExpTankById(int id) { return FindById(Doc().Experience.TankExperiences, id); }

void UserDataBase::SetCurrentExperienceLevel(int level) {
    if (Experience* tank = GetCurrentTank()) tank->Level = level;
    Save();
}
// Changes experience only; raising the level is a separate call to SetCurrentExperienceLevel.
void UserDataBase::AddCurrentExperienceExp(int exp) {
    if (Experience* tank = GetCurrentTank()) tank->Exp = AddClamped(tank->Exp, exp, "Tank experience");
    Save();
}
void UserDataBase::SetCurrentExperienceExp(int exp) {
    if (Experience* tank = GetCurrentTank()) tank->Exp = exp;
    Save();
}

std::vector<Experience>& UserDataBase::GetAllTank() { return Doc().Experience.TankExperiences; }

// Copies level and experience into the stored record with the same id. An unknown tank is not
// added, and nothing is saved.
void UserDataBase::SetExperienceTankById(const Experience& experience) {
    Experience* tank = GetExpTankById(experience.Id);
    if (!tank) return;
    tank->Level = experience.Level;
    tank->Exp = experience.Exp;
    Save();
}

}  // namespace UserData
