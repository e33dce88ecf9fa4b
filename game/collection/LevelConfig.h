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

    /// The stage table ("Collection/level_design_collection").
    static const LevelDesignCollection& Get();
};

/// Most waves a stage may list.
inline constexpr size_t kMaxWavesPerStage = 64;

/// Every field is optional (a missing number keeps its default); a present one is checked.
void from_json(const nlohmann::json& j, LevelConfig& c);

}  // namespace Collection
