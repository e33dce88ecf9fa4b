#pragma once
// What a campaign battle puts into a replay, and how a replay becomes a battle
// again: the probes, the run settings and documents the battle starts from,
// the recorder of the window and of --record, and playback.
#include <memory>
#include <string>

#include "engine/app/Options.h"
#include "engine/replay/Player.h"
#include "engine/replay/Recorder.h"

namespace Engine {
class World;
}

namespace Game::Replay {

/// The scene a battle replay records.
inline constexpr const char* kBattleScene = "InGame";
/// File name ending of replays.
inline constexpr const char* kExtension = ".tfreplay";

/// Numbers of the running battle added to each checkpoint: the tank's place,
/// health and mana, the enemies on the field, the kills and the outcome.
Engine::Replay::Probes BattleProbes();

/// Adds the game's part of a battle's start: the run settings that change the
/// battle, the player's documents (tank, levels, skills, tutorial progress)
/// and some facts for people (stage, tank, time).
void CaptureBattleStart(Engine::Replay::ReplayFile& file);

struct RecordSetup {
    std::string file;        // the next battle is written here ("" = none)
    std::string ringFolder;  // every battle is kept here, the newest few ("" = none)
    int ringSize = 5;
};
/// Adds a recorder of battles to the world. It logs the file of each battle
/// it writes. Returns it so the caller can Finish() it when the run ends.
Engine::Replay::Recorder* InstallRecorder(Engine::World& world, const RecordSetup& setup);

/// The folder under the data folder where the window keeps the last battles.
std::string RingFolder(const std::string& dataDir);

/// A replay being played back. The player's own documents are never written:
/// the battle runs on a copy of the recorded ones in a scratch folder that is
/// removed afterwards.
class BattlePlayback {
public:
    /// Reads and checks a file (format, checksum, bounds, game version, the
    /// settings and documents it asks for); nullptr with `error` set when it
    /// cannot be played.
    static std::unique_ptr<BattlePlayback> Open(const std::string& path, std::string& error);
    explicit BattlePlayback(Engine::Replay::ReplayFile file);
    ~BattlePlayback();

    /// Writes the recorded documents into a scratch folder and points the
    /// run at it: the data folder becomes the scratch one, the recorded
    /// settings (the bot off) follow the command line's. False with `error`
    /// when the folder cannot be made; the player's folder is then untouched.
    bool Prepare(Engine::Options& options, std::string& error);
    /// Restores the recorded start and takes over input; load scene() next.
    void Begin(Engine::World& world);

    const std::string& scene() const { return _player->replay().scene; }
    const std::shared_ptr<Engine::Replay::Player>& player() const { return _player; }

private:
    std::shared_ptr<Engine::Replay::Player> _player;
    std::string _scratch;
    std::string _playerDataDir;
};

}  // namespace Game::Replay
