#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// One campaign stage: enemy multipliers, its wave scripts and the clear bonus.
struct LevelConfig {
    int level = 0;
    float creepHpRatio = 1;
    float creepAtkRatio = 1;
    std::vector<std::string> waveInfo;  // level script names, one per wave
    std::vector<float> timeDuration;    // seconds before each wave
    int exp = 0;
};

/// The stage design table; stage N is data[N - 1].
struct LevelDesignCollection {
    std::vector<LevelConfig> data;
};

inline void from_json(const nlohmann::json& j, LevelConfig& c) {
    c.level = j.value("level", 0);
    c.creepHpRatio = j.value("creepHpRatio", 1.0f);
    c.creepAtkRatio = j.value("creepAtkRatio", 1.0f);
    c.waveInfo = j.value("waveInfo", std::vector<std::string>{});
    c.timeDuration = j.value("timeDuration", std::vector<float>{});
    c.exp = j.value("exp", 0);
}

}  // namespace Collection
