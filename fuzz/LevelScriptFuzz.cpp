// Fuzz target: the level-script parser, its limits and the log escaping of
// what a script names.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Printable.h"
#include "game/battle/LevelData.h"

// A broken rule ends in abort(), which the fuzzer records as a crash; returning 0 means the input
// passed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Manager::WaveData wave = Manager::ParseLevelScript(text);
    // One turn per line feed, plus one.
    if (wave.turnData.size() != static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1) std::abort();
    // Counts every key in every turn, an upper bound for EnemyCount() below.
    size_t slots = 0;
    for (const auto& turn : wave.turnData) {
        slots += turn.enemyKey.size();
        const int n = static_cast<int>(turn.enemyKey.size());
        for (int j = 0; j < n; ++j) {
            const float x = Manager::SlotViewportX(j, n, 0.2f);
            // With a margin of 0.2, slots lie between 0.2 and 0.8, give or take float rounding.
            // The negated test also catches NaN, which fails both comparisons.
            if (!(x >= 0.2f - 1e-5f && x <= 0.8f + 1e-5f)) std::abort();
            for (char c : Engine::Printable(turn.enemyKey[static_cast<size_t>(j)]))
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        }
    }
    if (wave.EnemyCount() < 0 || static_cast<size_t>(wave.EnemyCount()) > slots) std::abort();
    const bool within = Manager::CheckLevelScriptLimits(wave).empty();
    // Checked one way only: a wave the limits accept must fit both maxima, while a refused one may
    // have any size.
    if (within && (wave.turnData.size() > Manager::kMaxTurnsPerWave || wave.EnemyCount() > Manager::kMaxEnemiesPerWave))
        std::abort();
    return 0;
}
