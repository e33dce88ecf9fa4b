#pragma once
#include <string>

#include "game/userdata/SmallDocuments.h"

namespace UserData {

/// Store of the tutorial progress ("Tutorial"); mirrored to the cloud.
class TutorialDataBase {
public:
    static void Load();
    /// Writes under "Tutorial", then uploads.
    static void Save();
    static std::string GetDataJson();
    /// Replaces the document by `data`; null or unreadable text changes nothing.
    static void SynchronizeData(const std::string& data);
    static TutorialInGameType GetTutorialInGame();
    static TutorialMainMenuType GetTutorialMainMenu();
    static void SetTutorialInGame(TutorialInGameType type);
    static void SetTutorialMainMenu(TutorialMainMenuType type);
    static void Unload();
};

}  // namespace UserData
