/*
 * Picks the benchmarks' stage by counting the letters C and B in the level scripts of its waves.
 */
#pragma once
#include <cstddef>

#include "game/battle/LevelData.h"
#include "game/collection/LevelConfig.h"

namespace Bench {

/// The stage whose level scripts hold the most enemies.
inline int BusiestStage() {
    auto stages = Collection::LevelDesignCollection::Get().data;
    int best = 1;
    size_t most = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        size_t count = 0;
        for (auto& name : stages[i].waveInfo)
            if (auto text = Manager::LevelScriptText(name))
                for (char c : *text) count += c == 'C' || c == 'B';
        // Strictly greater, so the earliest stage wins a tie; index 0 is stage 1, also the result
        // when nothing is counted.
        if (count > most) most = count, best = static_cast<int>(i) + 1;
    }
    return best;
}

}  // namespace Bench
