#pragma once
// The save document's store: loads "database" on first use, writes the whole
// document back (and uploads it) after every change.
#include <string>
#include <vector>

#include "game/userdata/DataBase.h"

namespace UserData {

/// A chest kind record: anything with `chestType` and `timeCountDown`.
template <class T>
concept ChestKindRecord = requires(const T& t) {
    static_cast<Collection::ChestType>(t.chestType);
    static_cast<float>(t.timeCountDown);
};

class UserDataBase {
public:
    /// Reads the stored document, or builds the new player's one. Writes nothing.
    static void Load();
    /// Writes the document under "database", then uploads it.
    static void Save();
    static std::string GetDataJson();
    /// Replaces the document by `data` (a cloud copy). Null or unreadable text
    /// leaves the current document and the stored text as they are.
    static void SynchronizeData(const std::string& data);
    static SkillSlots InitSkill();
    /// The document a new player starts with (daily check-in stamped now).
    static DataBase NewPlayer();
    /// The live document.
    static DataBase& Data();
    /// Forgets the in-memory document so the next use loads again (tests, tools).
    static void Unload();

    // Skills
    static SkillData& GetSkillData();
    static SkillSlots& GetSkillEquip();
    static void SetSkillData(const SkillData& data);
    /// No dead end before PLAY: when a skill place is empty and no owned skill
    /// is left to put there, it gets a starting skill not yet owned (at level
    /// 1, saved). True when something changed.
    static bool FillEmptySkillPlaces();
    static void SetOneSkill(const SkillConfig& skillConfig);
    static void AddSkillLock(const SkillConfig& skillConfig);
    static void UnlockSkill(int id, int currentCard);
    static void LevelUpSkillById(int id, bool equipped, int numCard);
    /// Live record or nullptr.
    static SkillConfig* GetSkillEquipById(int id);
    static SkillConfig* GetSkillCollectById(int id);
    static void SetEquipToCollectSkillById(int id);
    static void SetCollectToEquipSkillById(int id);
    static void SwapCollectAndEquip(int idEquip, int idCollect);

    // Stage
    static int GetStageHighestLevel();
    static void SetStageHighestLevel();
    static void SetHighestLevel(int level);
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    static int GetCountEndGameTimes();
    static void SetCountEndGameTimes();
    static void ResetCountEndGameTimes();

    // Chests
    static ChestCollect& GetChestCollect();
    static int GetChestClicked();
    static int GetCountChest();
    static void SetChestClick(int id);
    static void AddChest(const ChestData& chestData);
    static void AddRandomChest(ChestData chestData);
    static void AddRandomChest(Collection::ChestType chestType, float timeCountDown);
    template <ChestKindRecord Info>
    static void AddRandomChest(const Info& chestInfo) {
        AddRandomChest(static_cast<Collection::ChestType>(chestInfo.chestType),
                       static_cast<float>(chestInfo.timeCountDown));
    }
    static void RemoveChest(int id);
    static int GetMaxChest();
    static void SetMaxChests();

    // Currency
    static ::UserData::Currency& GetCurrency();
    static int GetGem();
    static int GetCoin();
    static void AddGem(int gem);
    static void AddCoin(int coin);

    // Tanks
    static void SetChooseTank(int id);
    static void AddNewTank(int id);
    /// Live record or nullptr.
    static Experience* GetCurrentTank();
    static int GetCurrentTankId();
    static int GetCurrentExperienceLevel();
    static int GetCurrentExperience();
    static Experience* GetExpTankById(int id);
    static void SetCurrentExperienceLevel(int level);
    static void AddCurrentExperienceExp(int exp);
    static void SetCurrentExperienceExp(int exp);
    static std::vector<Experience>& GetAllTank();
    static void SetExperienceTankById(const Experience& experience);

    // Campaign milestones
    static void AddLevelCampaignClaimed(int level);
    static std::vector<int>& GetAllLevelProgressClaimed();

    // Daily check-in
    static ::UserData::DailyCheckinData& GetDailyData();
    static Engine::DateTime GetLastDay();
    static void SetLastDay();
    static void SetLoopAgain();
};

}  // namespace UserData
