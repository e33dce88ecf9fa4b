/*
 * Turns the comma-separated text of a level script into turns of enemy keys and pauses, and
 * refuses scripts past the size limits. LoadLevelScript runs the whole path: it looks for the
 * file, reads it, parses it and checks the limits before it returns the wave. A parsed script has
 * at least one turn, so a wave without turns means that loading failed.
 */
#include "game/battle/LevelData.h"

#include <charconv>
#include <climits>

#include "engine/io/Log.h"
#include "engine/core/Printable.h"
#include "engine/io/Resources.h"
#include "game/common/ResourcePathUtils.h"

namespace Manager {

int TurnData::EnemyCount() const {
    int n = 0;
    for (const auto& k : enemyKey) n += !k.empty();
    return n;
}

int WaveData::EnemyCount() const {
    int n = 0;
    for (const auto& t : turnData) n += t.EnemyCount();
    return n;
}

int LevelData::EnemyCount() const {
    int n = 0;
    for (const auto& w : waveData) n += w.EnemyCount();
    return n;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The parts are views into `text`, which must outlive them. There is at least one part even for
// empty text, and neighbouring separators give empty parts: "a,,b" splits into "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
}  // namespace

int ParsePauseSeconds(std::string_view field) {
    while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
    while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
    if (field.empty()) return 0;
    // from_chars takes a minus sign but no plus, so a plus is removed by hand. The second sign
    // check stops "+-3" from being read as -3.
    if (field.front() == '+') {
        field.remove_prefix(1);
        if (field.empty() || field.front() == '-' || field.front() == '+') return 0;
    }
    long long v = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // The number has to fill the field: "3s" and "2.5" give 0, not 3 and 2.
    if (ec != std::errc() || end != field.data() + field.size()) return 0;
    // Values that fit a long long but not an int, such as 3000000000, also give 0, so the cast
    // cannot change a value.
    if (v > INT_MAX || v < INT_MIN) return 0;
    return static_cast<int>(v);
}

WaveData ParseLevelScript(std::string_view text) {
    WaveData wave;
    for (std::string_view line : Split(text, '\n')) {
        auto fields = Split(line, ',');
        TurnData turn;
        // Stops before the last field, which is the pause: "A,,B,3" gives the keys "A", "" and
        // "B". The keys are copied into strings, so the wave does not depend on the script's text.
        for (size_t i = 0; i + 1 < fields.size(); ++i) turn.enemyKey.emplace_back(fields[i]);
        turn.timePerTurn = static_cast<float>(ParsePauseSeconds(fields.back()));
        wave.turnData.push_back(std::move(turn));
    }
    return wave;
}

std::string CheckLevelScriptLimits(const WaveData& wave) {
    // The empty turn after a final line feed counts too, so a script that ends in one has room for
    // 99 lines before it.
    if (wave.turnData.size() > kMaxTurnsPerWave)
        return Engine::Log::Str("it has ", wave.turnData.size(), " lines, at most ", kMaxTurnsPerWave);
    for (size_t i = 0; i < wave.turnData.size(); ++i)
        if (wave.turnData[i].enemyKey.size() > kMaxSlotsPerTurn)
            return Engine::Log::Str("line ", i + 1, " has ", wave.turnData[i].enemyKey.size(), " slots, at most ",
                                    kMaxSlotsPerTurn);
    // Keeping each line within its slots is not enough: 100 lines of 10 slots could hold 1000
    // enemies.
    if (int n = wave.EnemyCount(); n > kMaxEnemiesPerWave)
        return Engine::Log::Str("it has ", n, " enemies, at most ", kMaxEnemiesPerWave);
    return {};
}

std::optional<std::string> LevelScriptText(const std::string& name) {
    return Engine::Resources::LoadText(std::string(Utils::ResourcePathUtils::WaveData) + name);
}

WaveData LoadLevelScript(const std::string& name, int stage) {
    const std::string where = "level script \"" + Engine::Printable(name) + "\" of stage " + std::to_string(stage);
    const std::string path = std::string(Utils::ResourcePathUtils::WaveData) + name;
    // Tested before reading so that a missing script is reported with its name and stage.
    if (!Engine::Resources::Exists(path)) {
        Engine::Log::Error("StageManager: " + where + " is missing; its wave spawns nothing");
        return {};
    }
    auto text = Engine::Resources::LoadText(path);  // an unreadable file is reported there
    if (!text) return {};
    WaveData wave = ParseLevelScript(*text);
    if (std::string fault = CheckLevelScriptLimits(wave); !fault.empty()) {
        Engine::Log::Error("StageManager: " + where + " is past a limit: " + fault + "; its wave spawns nothing");
        return {};
    }
    return wave;
}

float SlotViewportX(int index, int count, float edge) {
    // Also keeps the division below from a zero divisor when there is one slot.
    if (count <= 1) return 0.5f;
    // The first and last slots sit on the margins, so there are count - 1 gaps. Five slots with
    // edge 0.1 stand 0.2 apart, at 0.1, 0.3, 0.5, 0.7 and 0.9.
    return edge + static_cast<float>(index) * (1.0f - 2.0f * edge) / static_cast<float>(count - 1);
}

}  // namespace Manager
