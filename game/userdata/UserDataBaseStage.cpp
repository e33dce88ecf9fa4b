// Campaign stage progress and claimed milestones.
#include <algorithm>

#include "game/userdata/Counters.h"
#include "game/userdata/UserDataBase.h"
#include "game/userdata/UserDataBaseAccess.h"

namespace UserData {

using detail::Doc;

int UserDataBase::GetStageHighestLevel() { return Doc().StageLevel.HighestLevel; }
// Goes up by exactly one from the stored value; SetHighestLevel sets a given one.
void UserDataBase::SetStageHighestLevel() {
    auto& stage = Doc().StageLevel;
    stage.HighestLevel = AddClamped(stage.HighestLevel, 1, "Highest stage");
    Save();
}
// Stores the level as given, without comparing it to the old one, so it can also lower the record.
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
// Adds one finished battle despite taking no value; ResetCountEndGameTimes starts the count again
// at 0.
void UserDataBase::SetCountEndGameTimes() {
    auto& stage = Doc().StageLevel;
    stage.CountEndGameTimes = AddClamped(stage.CountEndGameTimes, 1, "Finished battles");
    Save();
}
void UserDataBase::ResetCountEndGameTimes() {
    Doc().StageLevel.CountEndGameTimes = 0;
    Save();
}

void UserDataBase::AddLevelCampaignClaimed(int level) {
    auto& claimed = Doc().LevelProgress.LevelClaimed;
    // A milestone is listed once: claiming level 5 twice leaves a single 5, and the second call
    // returns without a save.
    if (std::find(claimed.begin(), claimed.end(), level) != claimed.end()) return;
    claimed.push_back(level);
    Save();
}

// The live list in order of claiming, not sorted by level.
std::vector<int>& UserDataBase::GetAllLevelProgressClaimed() { return Doc().LevelProgress.LevelClaimed; }

}  // namespace UserData
