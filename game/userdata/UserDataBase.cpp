#include "game/userdata/UserDataBase.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/DataKeyUtils.h"
#include "game/services/account/AccountLogin.h"
#include "game/userdata/DocumentStore.h"

namespace UserData {

namespace {
constexpr int kMaxChests = 4;
const std::string kKey = Utils::DataKeyUtils::Data;

struct State {
    bool loaded = false;
    DataBase doc;
};
State& S() {
    static State s;
    return s;
}
DataBase& Doc() {
    if (!S().loaded) UserDataBase::Load();
    return S().doc;
}

template <class T>
T* FindById(std::vector<T>& list, int id) {
    for (auto& item : list)
        if (item.Id == id) return &item;
    return nullptr;
}
SkillConfig* FindSkill(std::vector<SkillConfig>& list, int id) {
    for (auto& s : list)
        if (s.ID == id) return &s;
    return nullptr;
}
std::optional<SkillConfig>* FindSlot(SkillSlots& slots, int id) {
    for (auto& slot : slots)
        if (slot && slot->ID == id) return &slot;
    return nullptr;
}
}  // namespace

void UserDataBase::Load() {
    DataBase doc;
    S().doc = detail::LoadStored(kKey, doc) ? std::move(doc) : NewPlayer();
    S().loaded = true;
}

void UserDataBase::Save() {
    Engine::Prefs::SetString(kKey, GetDataJson());
    if (auto* account = Account::AccountLogin::Instance()) account->SaveBaseData();
}

std::string UserDataBase::GetDataJson() { return ToText(Doc()); }

void UserDataBase::SynchronizeData(const std::string& data) {
    DataBase doc;
    if (!detail::AcceptSynchronized(kKey, data, doc)) {
        Doc();
        return;
    }
    S().doc = std::move(doc);
    S().loaded = true;
    Save();
}

SkillSlots UserDataBase::InitSkill() {
    return {SkillConfig{1, 1, 2}, SkillConfig{5, 1, 0}, SkillConfig{3, 1, 0}};
}

DataBase UserDataBase::NewPlayer() {
    DataBase d;
    d.Skill.SkillEquipped = InitSkill();
    d.StageLevel = {1, 1, 0};
    d.ChestCollect.IdClicked = -1;
    d.ChestCollect.MaxChest = 0;
    d.Currency = {0, 50};
    d.Experience.ChooseId = 0;
    d.Experience.TankExperiences = {Experience{0, 1, 0}};
    d.DailyCheckinData.CurrentDayCount = 1;
    d.DailyCheckinData.LastDay = Engine::DateTime::UtcNow();
    return d;
}

DataBase& UserDataBase::Data() { return Doc(); }
void UserDataBase::Unload() { S() = State{}; }

// ---- skills ----

SkillData& UserDataBase::GetSkillData() { return Doc().Skill; }
SkillSlots& UserDataBase::GetSkillEquip() { return Doc().Skill.SkillEquipped; }

void UserDataBase::SetSkillData(const SkillData& data) {
    Doc().Skill = data;
    Save();
}

void UserDataBase::SetOneSkill(const SkillConfig& skillConfig) {
    auto& skill = Doc().Skill;
    if (auto* slot = FindSlot(skill.SkillEquipped, skillConfig.ID)) {
        *slot = skillConfig;
        Save();
    }
    if (auto* collected = FindSkill(skill.SkillCollected, skillConfig.ID)) {
        *collected = skillConfig;
        Save();
    }
}

void UserDataBase::AddSkillLock(const SkillConfig& skillConfig) {
    auto& skill = Doc().Skill;
    // A skill id lives in one list only: an owned or already locked skill is not added again.
    const bool known = FindSlot(skill.SkillEquipped, skillConfig.ID) ||
                       FindSkill(skill.SkillCollected, skillConfig.ID) || FindSkill(skill.SkillLock, skillConfig.ID);
    if (!known) skill.SkillLock.push_back(skillConfig);
    Save();
}

void UserDataBase::UnlockSkill(int id, int currentCard) {
    auto& skill = Doc().Skill;
    if (auto* slot = FindSlot(skill.SkillEquipped, id)) {
        (*slot)->CurrentCard += currentCard;
    } else if (auto* collected = FindSkill(skill.SkillCollected, id)) {
        collected->CurrentCard += currentCard;
    } else {
        std::erase_if(skill.SkillLock, [id](const SkillConfig& s) { return s.ID == id; });
        skill.SkillCollected.push_back({id, 1, currentCard});
    }
    Save();
}

void UserDataBase::LevelUpSkillById(int id, bool equipped, int numCard) {
    auto& skill = Doc().Skill;
    SkillConfig* record = nullptr;
    if (equipped) {
        if (auto* slot = FindSlot(skill.SkillEquipped, id)) record = &**slot;
    } else {
        record = FindSkill(skill.SkillCollected, id);
    }
    if (record) {
        record->Level += 1;
        record->CurrentCard = numCard;
    }
    Save();
}

SkillConfig* UserDataBase::GetSkillEquipById(int id) {
    auto* slot = FindSlot(Doc().Skill.SkillEquipped, id);
    return slot ? &**slot : nullptr;
}

SkillConfig* UserDataBase::GetSkillCollectById(int id) { return FindSkill(Doc().Skill.SkillCollected, id); }

void UserDataBase::SetEquipToCollectSkillById(int id) {
    auto& skill = Doc().Skill;
    if (auto* slot = FindSlot(skill.SkillEquipped, id)) {
        skill.SkillCollected.push_back(**slot);
        slot->reset();
    }
    Save();
}

void UserDataBase::SetCollectToEquipSkillById(int id) {
    auto& skill = Doc().Skill;
    auto it = std::find_if(skill.SkillCollected.begin(), skill.SkillCollected.end(),
                           [id](const SkillConfig& s) { return s.ID == id; });
    auto slot = std::find_if(skill.SkillEquipped.begin(), skill.SkillEquipped.end(),
                             [](const std::optional<SkillConfig>& s) { return !s.has_value(); });
    if (it == skill.SkillCollected.end() || slot == skill.SkillEquipped.end()) {
        Engine::Log::Warning(Engine::Log::Str("Cannot equip skill ", id, ": ",
                                              it == skill.SkillCollected.end() ? "not collected" : "no free slot"));
        return;
    }
    *slot = *it;
    skill.SkillCollected.erase(it);
    Save();
}

void UserDataBase::SwapCollectAndEquip(int idEquip, int idCollect) {
    auto& skill = Doc().Skill;
    auto it = std::find_if(skill.SkillCollected.begin(), skill.SkillCollected.end(),
                           [idCollect](const SkillConfig& s) { return s.ID == idCollect; });
    auto* slot = FindSlot(skill.SkillEquipped, idEquip);
    if (it == skill.SkillCollected.end() || !slot) {
        Engine::Log::Warning(Engine::Log::Str("Cannot swap skills ", idEquip, " and ", idCollect));
        return;
    }
    const SkillConfig unequipped = **slot;
    *slot = *it;
    skill.SkillCollected.erase(it);
    skill.SkillCollected.push_back(unequipped);
    Save();
}

// ---- stage ----

int UserDataBase::GetStageHighestLevel() { return Doc().StageLevel.HighestLevel; }
void UserDataBase::SetStageHighestLevel() {
    Doc().StageLevel.HighestLevel += 1;
    Save();
}
void UserDataBase::SetHighestLevel(int level) {
    Doc().StageLevel.HighestLevel = level;
    Save();
}
int UserDataBase::GetCurrentLevel() { return Doc().StageLevel.CurrentLevel; }
void UserDataBase::SetCurrentLevel(int level) {
    Doc().StageLevel.CurrentLevel = level;
    Save();
}
int UserDataBase::GetCountEndGameTimes() { return Doc().StageLevel.CountEndGameTimes; }
void UserDataBase::SetCountEndGameTimes() {
    Doc().StageLevel.CountEndGameTimes += 1;
    Save();
}
void UserDataBase::ResetCountEndGameTimes() {
    Doc().StageLevel.CountEndGameTimes = 0;
    Save();
}

// ---- chests ----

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
    chest->TimeOff = Engine::DateTime::UtcNow();
    Save();
}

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
    do {
        id = Engine::Random::Range(1, 100);
    } while (FindById(list, id));
    chestData.Id = id;
    list.push_back(chestData);
    Save();
}

void UserDataBase::AddRandomChest(Collection::ChestType chestType, float timeCountDown) {
    ChestData data;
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
    Doc().ChestCollect.MaxChest += 1;
    Save();
}

// ---- currency ----

Currency& UserDataBase::GetCurrency() { return Doc().Currency; }
int UserDataBase::GetGem() { return Doc().Currency.Gem; }
int UserDataBase::GetCoin() { return Doc().Currency.Coin; }
void UserDataBase::AddGem(int gem) {
    Doc().Currency.Gem += gem;
    Save();
}
void UserDataBase::AddCoin(int coin) {
    Doc().Currency.Coin += coin;
    Save();
}

// ---- tanks ----

void UserDataBase::SetChooseTank(int id) {
    Doc().Experience.ChooseId = id;
    Save();
}

void UserDataBase::AddNewTank(int id) {
    auto& tanks = Doc().Experience.TankExperiences;
    if (!FindById(tanks, id)) tanks.push_back({id, 1, 0});
    Save();
}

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
void UserDataBase::AddCurrentExperienceExp(int exp) {
    if (Experience* tank = GetCurrentTank()) tank->Exp += exp;
    Save();
}
void UserDataBase::SetCurrentExperienceExp(int exp) {
    if (Experience* tank = GetCurrentTank()) tank->Exp = exp;
    Save();
}

std::vector<Experience>& UserDataBase::GetAllTank() { return Doc().Experience.TankExperiences; }

void UserDataBase::SetExperienceTankById(const Experience& experience) {
    Experience* tank = GetExpTankById(experience.Id);
    if (!tank) return;
    tank->Level = experience.Level;
    tank->Exp = experience.Exp;
    Save();
}

// ---- campaign milestones ----

void UserDataBase::AddLevelCampaignClaimed(int level) {
    auto& claimed = Doc().LevelProgress.LevelClaimed;
    if (std::find(claimed.begin(), claimed.end(), level) != claimed.end()) return;
    claimed.push_back(level);
    Save();
}

std::vector<int>& UserDataBase::GetAllLevelProgressClaimed() { return Doc().LevelProgress.LevelClaimed; }

// ---- daily check-in ----

DailyCheckinData& UserDataBase::GetDailyData() { return Doc().DailyCheckinData; }
Engine::DateTime UserDataBase::GetLastDay() { return Doc().DailyCheckinData.LastDay; }
void UserDataBase::SetLastDay() {
    auto& daily = Doc().DailyCheckinData;
    daily.LastDay = Engine::DateTime::UtcNow();
    daily.CurrentDayCount += 1;
    Save();
}
void UserDataBase::SetLoopAgain() {
    auto& daily = Doc().DailyCheckinData;
    daily.LastDay = Engine::DateTime::UtcNow();
    daily.CurrentDayCount = 1;
    Save();
}

}  // namespace UserData
