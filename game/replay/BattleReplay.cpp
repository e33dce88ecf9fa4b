/*
 * Turns a live battle into a replay and a replay back into a run. For recording, InstallRecorder
 * gives the recorder the probes, a start callback that gathers settings and documents, and an end
 * callback that writes the result. For playback, Open refuses a replay that fails its checks,
 * Prepare swaps the data folder and settings for the recorded ones, Begin starts the player, and
 * the destructor puts the data folder back. Both directions share BattleProbes and the Carried
 * filter, so what is saved and what is accepted follow the same rules.
 */
#include "game/replay/BattleReplay.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "engine/time/DateTime.h"
#include "engine/core/Printable.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "engine/replay/ReplayRing.h"
#include "game/GameVersion.h"
#include "game/userdata/DataKeyUtils.h"
#include "game/battle/StageManager.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/userdata/DungeonDataBase.h"
#include "game/userdata/SoundDataBase.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace fs = std::filesystem;
using Engine::Replay::ReplayFile;

namespace Game::Replay {
namespace {

// A replay carries the declared settings that take a number or one of a few
// words. Never text (files, addresses, ids), the services, the bot (its
// touches are in the replay) or the replay controls: a file from someone else
// must not point the game anywhere.
bool Carried(const std::string& key) {
    // A key the settings do not know has no info and counts as not carried, so CheckRequests
    // refuses a replay that names one. The bare "autoplay" needs its own test because the prefix
    // test has a dot in it.
    const Engine::SettingInfo* info = Engine::Settings::Find(key);
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    auto starts = [&](const char* prefix) { return key.rfind(prefix, 0) == 0; };
    return info && info->type != Engine::SettingType::Text && key != "autoplay" && !starts("autoplay.") &&
           !starts("replay.") && !starts("services.");
}

// The documents a battle starts from, the only ones a replay may hold.
bool BattleDocument(const std::string& key) {
    for (const char* known : {Utils::DataKeyUtils::Data, Utils::DataKeyUtils::Tutorial, Utils::DataKeyUtils::Sound,
                              Utils::DataKeyUtils::Dungeon})
        if (key == known) return true;
    return false;
}

// A name from a file, fit for one short line.
std::string Shown(const std::string& name) {
    // A 70-character name keeps its first 64 and gains "..."; one of exactly 64 is shown whole.
    return Engine::Printable(name.substr(0, 64)) + (name.size() > 64 ? "..." : "");
}

// What a replay asks of the run, checked like the command line: "" when it may play.
std::string CheckRequests(const ReplayFile& file) {
    // The result is the rest of a sentence: Open puts "replay '<path>' " in front of it. The first
    // problem found ends the check.
    for (auto& [key, value] : file.settings) {
        if (!Carried(key)) return "sets '" + Shown(key) + "', which a replay may not carry";
        if (auto bad = Engine::Settings::Check(key, value)) return "is damaged: " + *bad;
    }
    for (auto& [key, text] : file.documents)
        if (!BattleDocument(key)) return "holds the document '" + Shown(key) + "', which is not a save";
    return {};
}

// Runs before each switch of the data folder, so that documents loaded from one folder are not
// carried over into the other.
void ForgetDocuments() {
    UserData::UserDataBase::Unload();
    UserData::TutorialDataBase::Unload();
    UserData::SoundDataBase::Unload();
    UserData::DungeonDataBase::Unload();
}

std::string Stamp(const Engine::DateTime& utc) {
    // A four-digit year gives 16 characters and the terminator. The zero padding (07:08:09 becomes
    // 070809) makes stamps sort by time when compared as text.
    char s[32];
    std::snprintf(s, sizeof s, "%04d%02d%02dT%02d%02d%02dZ", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                  utc.Minute(), utc.Second());
    return s;
}

// The battle's outcome as its last checkpoint saw it (the results screen stays a while).
std::string OutcomeOf(const ReplayFile& file) {
    using Outcome = Manager::StageManager::Outcome;
    // Checkpoint values are stored in the order of the probe names, so the name's index picks the
    // value: with BattleProbes, "outcome" is index 5. Without that probe, without checkpoints, or
    // with a last checkpoint that is too short, the battle counts as unfinished.
    for (size_t i = 0; i < file.probeNames.size(); ++i)
        if (file.probeNames[i] == "outcome" && !file.checkpoints.empty() && i < file.checkpoints.back().values.size()) {
            auto o = static_cast<Outcome>(static_cast<int>(file.checkpoints.back().values[i]));
            return o == Outcome::Victory ? "victory" : o == Outcome::Defeat ? "defeat" : "unfinished";
        }
    return "unfinished";
}

void Write(const ReplayFile& file, const std::string& path) {
    std::string error;
    std::error_code ec;
    // A bare file name has no parent and needs no folder. A failure to create the folder is not
    // reported here, because WriteFile then fails and its error is logged.
    if (auto parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    if (!Engine::Replay::WriteFile(path, file, error)) {
        Engine::Log::Error("Replay: " + error);
        return;
    }
    Engine::Log::Info("Replay of this battle (stage " + ReplayFile::Find(file.info, "stage") + ", " +
                      ReplayFile::Find(file.info, "outcome") + "): " + fs::absolute(path, ec).string() +
                      " (attach it to a bug report)");
}
}  // namespace

Engine::Replay::Probes BattleProbes() {
    Engine::Replay::Probes p;
    // Names and values are matched by position: the order here must be the order of the push_back
    // calls below, one value for each name.
    p.names = {"tank.x", "tank.health", "tank.mana", "enemies", "kills", "outcome"};
    p.read = [](std::vector<double>& v) {
        auto* tank = Gameplay::PlayCore::PlayerController::Current();
        // Without a tank the three values are 0 instead of being left out, so the later ones keep
        // their positions.
        v.push_back(tank ? tank->transform().position().x : 0);
        v.push_back(tank ? tank->currentHealth() : 0);
        v.push_back(tank ? tank->currentMana : 0);
        int enemies = 0;
        // Tagged enemies that are not active add 0.
        for (auto* e : Engine::World::Get().FindGameObjectsWithTag("Enemy")) enemies += e->activeInHierarchy();
        v.push_back(enemies);
        v.push_back(Manager::StageManager::CurrentEnemy());
        v.push_back(static_cast<double>(Manager::StageManager::CurrentOutcome()));
    };
    return p;
}

void CaptureBattleStart(ReplayFile& file) {
    // The same filter CheckRequests applies on loading, so a recording holds no setting that
    // playback would refuse as not carried.
    for (auto& [key, value] : Engine::Settings::All())
        if (Carried(key)) file.settings.emplace_back(key, value);
    // The live documents, which may be newer than what is stored.
    file.documents.emplace_back(Utils::DataKeyUtils::Data, UserData::UserDataBase::GetDataJson());
    file.documents.emplace_back(Utils::DataKeyUtils::Tutorial, UserData::TutorialDataBase::GetDataJson());
    // These two come from the preference store and are left out when it has no entry, while the
    // two above are added in any case.
    for (const char* key : {Utils::DataKeyUtils::Sound, Utils::DataKeyUtils::Dungeon})
        if (auto text = Engine::Prefs::Get(key)) file.documents.emplace_back(key, *text);
    // The stage is read again when the battle ends, for the log line and the name of the ring
    // file.
    file.info.emplace_back("stage", std::to_string(UserData::UserDataBase::GetStageHighestLevel()));
    file.info.emplace_back("tank", std::to_string(UserData::UserDataBase::GetCurrentTankId()));
    file.info.emplace_back("tankLevel", std::to_string(UserData::UserDataBase::GetCurrentExperienceLevel()));
    file.info.emplace_back("recordedAt", Engine::DateTime::UtcNow().ToIsoString());
}

std::string RingFolder(const std::string& dataDir) { return (fs::path(dataDir) / "replays").string(); }

Engine::Replay::Recorder* InstallRecorder(Engine::World& world, const RecordSetup& setup) {
    Engine::Replay::Recorder::Setup rs;
    rs.scene = kBattleScene;
    rs.gameVersion = kGameVersion;
    rs.probes = BattleProbes();
    rs.onStart = CaptureBattleStart;
    // The captures of this lambda are const, and copying it would copy them too. Behind a shared
    // pointer, the path can be cleared after the first battle and stays cleared for the later
    // ones.
    auto nextFile = std::make_shared<std::string>(setup.file);
    rs.onEnd = [setup, nextFile](ReplayFile& file) {
        // Added before either Write, so that the outcome is in the file and can be found for the
        // log line.
        file.info.emplace_back("outcome", OutcomeOf(file));
        file.info.emplace_back("frames", std::to_string(file.frames.size()));
        if (!nextFile->empty()) {
            Write(file, *nextFile);
            nextFile->clear();  // only the next battle
        }
        // With both targets set, the first battle is written twice, to the named file and into the
        // ring; later ones go to the ring alone.
        if (!setup.ringFolder.empty()) {
            Engine::Replay::ReplayRing ring(setup.ringFolder, kExtension, setup.ringSize);
            Engine::DateTime start(file.start.clockUtcTicks, Engine::DateTimeKind::Utc);
            Write(file, ring.NextPath("battle-" + Stamp(start) + "-stage" + ReplayFile::Find(file.info, "stage")));
            // Trimming follows the write, so the new battle is already in the folder when the ring
            // is cut to size.
            ring.Trim();
        }
    };
    // The world owns the recorder; the caller gets a pointer to use while the world lives, not one
    // to delete.
    return world.AddOwnedSystem<Engine::Replay::Recorder>(std::move(rs));
}

// Each failed check returns at once, and the replay is moved into a playback only after the last
// one. Open changes neither the data folder nor the options, so a refused file leaves nothing to
// undo.
std::unique_ptr<BattlePlayback> BattlePlayback::Open(const std::string& path, std::string& error) {
    auto read = Engine::Replay::ReadFile(path);
    if (!read.replay) {
        error = "replay '" + path + "': " + read.message;
        return nullptr;
    }
    // Any difference counts, so replays from older and newer versions are both refused.
    if (read.replay->gameVersion != kGameVersion) {
        error = "replay '" + path + "' was recorded by game version " + Engine::Printable(read.replay->gameVersion) +
                "; this is version " + kGameVersion + " and cannot play it back";
        return nullptr;
    }
    if (read.replay->scene != kBattleScene) {
        error = "replay '" + path + "' records the scene '" + Engine::Printable(read.replay->scene) + "', not a battle";
        return nullptr;
    }
    if (std::string bad = CheckRequests(*read.replay); !bad.empty()) {
        error = "replay '" + path + "' " + bad;
        return nullptr;
    }
    return std::make_unique<BattlePlayback>(std::move(*read.replay));
}

// The player reads the same probes as the recorder, so its values line up with the recorded
// columns.
BattlePlayback::BattlePlayback(ReplayFile file)
    : _player(std::make_shared<Engine::Replay::Player>(std::move(file), BattleProbes())) {}

// An empty _scratch means Prepare never switched the folder, and there is nothing to undo.
// Otherwise the documents are dropped and the store is pointed back at the player's folder before
// the scratch folder is deleted, so the store does not refer to a folder that is gone.
BattlePlayback::~BattlePlayback() {
    if (_scratch.empty()) return;
    ForgetDocuments();
    Engine::Prefs::SetDataDir(_playerDataDir);
    // With an error code, a failed removal is ignored instead of throwing out of the destructor,
    // which would end the program.
    std::error_code ec;
    fs::remove_all(_scratch, ec);
}

bool BattlePlayback::Prepare(Engine::Options& options, std::string& error) {
    const ReplayFile& file = _player->replay();
    static std::atomic<int> serial{0};
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) {
        error = "cannot make a scratch folder for the replay: no temporary folder (" + ec.message() + ")";
        return false;
    }
    // The process id keeps programs running side by side apart, and the counter keeps playbacks
    // within one program apart: process 4210 gets "-4210-0", then "-4210-1".
    fs::path scratch = temp / ("tankfall-replay-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // Clears what an earlier process with the same id may have left. The error is not looked at,
    // because create_directories sets ec anew.
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    if (ec || !fs::is_directory(scratch, ec)) {
        error = "cannot make a scratch folder for the replay at '" + scratch.string() + "'" +
                (ec ? ": " + ec.message() : "");
        return false;
    }
    // Both names are stored before the switch. If a document cannot be written below, destroying
    // the playback still restores the player's folder and removes the scratch one.
    _playerDataDir = options.dataDir;
    _scratch = scratch.string();
    ForgetDocuments();
    Engine::Prefs::SetDataDir(_scratch);
    for (auto& [key, text] : file.documents)
        if (!Engine::Prefs::SetString(key, text)) {
            error = "cannot write the replay's documents into '" + _scratch + "'";
            return false;
        }
    // The whole run lives in the scratch folder; the player's own is never opened.
    options.dataDir = _scratch;
    for (auto& [key, value] : file.settings) options.settings.emplace_back(key, value);
    options.settings.emplace_back("autoplay", "0");  // the recorded touches play, not the bot
    return true;
}

void BattlePlayback::Begin(Engine::World& world) { _player->Begin(world); }

}  // namespace Game::Replay
