#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Manager {

/// One line of a level script: the slots' enemy keys (empty = empty slot)
/// and the pause after the turn is spawned.
struct TurnData {
    std::vector<std::string> enemyKey;
    float timePerTurn = 0;

    /// Number of non-empty keys.
    int EnemyCount() const;
};

/// One level script.
struct WaveData {
    std::vector<TurnData> turnData;
    int EnemyCount() const;
};

/// The parsed stage: one wave per script.
struct LevelData {
    std::vector<WaveData> waveData;
    int EnemyCount() const;
};

/// Parses a level script. Lines are split on '\n' only (a final line feed
/// gives one more, empty turn); fields on ','. Every field but the last is a
/// key taken verbatim; the last is the pause in whole seconds (surrounding
/// white space allowed, anything else gives 0). A lone field is a pause only.
WaveData ParseLevelScript(std::string_view text);

/// Limits of one level script, checked when a stage is loaded; a script past
/// any of them is rejected whole (its wave spawns nothing). The number of waves
/// of a stage is limited by the stage table.
inline constexpr size_t kMaxSlotsPerTurn = 10;     // slots of one line, empty ones included
inline constexpr size_t kMaxTurnsPerWave = 100;    // lines of one script
inline constexpr int kMaxEnemiesPerWave = 200;     // non-empty keys of one script

/// Empty when `wave` keeps within the limits, else what is wrong.
std::string CheckLevelScriptLimits(const WaveData& wave);

/// The text of the level script `name` ("Levels/" + name); nullopt with an
/// error when it is missing.
std::optional<std::string> LevelScriptText(const std::string& name);

/// The level script `name` of stage `stage` ("Levels/" + name), parsed and
/// checked; an empty wave with one error when it is missing or past a limit.
WaveData LoadLevelScript(const std::string& name, int stage);

/// Whole seconds of a pause field; 0 when it is not an integer.
int ParsePauseSeconds(std::string_view field);

/// Viewport x of slot `index` of `count` slots spread between `edge` and
/// 1 - `edge`; a single slot sits at the centre.
float SlotViewportX(int index, int count, float edge);

}  // namespace Manager
