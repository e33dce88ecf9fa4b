/*
 * Loads the stage table from the game's own assets and parses the script of each wave it names.
 * Enemy keys met on the way are gathered in a set, so each is looked up as a template only once,
 * at the end. A log capture opened before the table loads makes any error logged on the way fail
 * the test too.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/common/ResourcePathUtils.h"
#include "game/battle/LevelData.h"
#include "game/collection/LevelConfig.h"

// The campaign's own stage table and scripts: every wave has its script and
// delay, every key names an enemy template, and every stage can be won.
TEST(AuthoredStages, TableAndScriptsAreConsistent) {
    Engine::Resources::SetRoots({std::string(TANKFALL_SOURCE_DIR) + "/assets"});
    // Clears what an earlier test may have cached from other asset roots.
    Engine::Resources::ClearCache();
    Engine::LogCapture log;
    auto table = Collection::LevelDesignCollection::Get();
    ASSERT_GE(table.data.size(), 10u);
    std::set<std::string> keys;
    for (size_t i = 0; i < table.data.size(); ++i) {
        const auto& stage = table.data[i];
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        // Levels count from 1 without gaps, so index 0 must hold level 1.
        EXPECT_EQ(stage.level, static_cast<int>(i + 1));
        EXPECT_GT(stage.creepHpRatio, 0);
        EXPECT_GT(stage.creepAtkRatio, 0);
        ASSERT_FALSE(stage.waveInfo.empty());
        // Spare delays are allowed, but a wave without one is not.
        EXPECT_GE(stage.timeDuration.size(), stage.waveInfo.size());
        int enemies = 0;
        for (const auto& name : stage.waveInfo) {
            auto text = Manager::LevelScriptText(name);
            // Stops the test here, because the text is dereferenced next.
            ASSERT_TRUE(text) << name;
            auto wave = Manager::ParseLevelScript(*text);
            for (const auto& turn : wave.turnData) {
                EXPECT_GE(turn.timePerTurn, 0) << name;
                for (const auto& k : turn.enemyKey)
                    if (!k.empty()) keys.insert(k);
            }
            enemies += wave.EnemyCount();
        }
        // Summed over the stage, so a single wave may be empty as long as another has enemies.
        EXPECT_GT(enemies, 0);
    }
    for (const auto& k : keys)
        EXPECT_TRUE(Engine::Resources::Exists(Utils::ResourcePathUtils::Enemy + k)) << "no template for " << k;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << log.Text();
}
