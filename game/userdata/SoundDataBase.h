#pragma once
#include "game/userdata/SmallDocuments.h"

namespace UserData {

/// Store of the sound switches ("sound"); both on until changed.
class SoundDataBase {
public:
    static void Load();
    static void Save();
    static bool GetSound();
    static bool GetMusic();
    static void SetSound(bool sound);
    static void SetMusic(bool music);
    static void Unload();
};

}  // namespace UserData
