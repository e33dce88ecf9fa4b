/*
 * Reads the boss and enemy skill tables row by row without caching, so each Load call parses its
 * table again. Unlike Catalogue::Parse, which empties the table at the first bad record, it keeps
 * the good rows.
 */
#include "game/collection/BossTables.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Collection {

namespace {
template <typename Row>
std::vector<Row> ParseRows(const nlohmann::json& rows, const std::string& source) {
    std::vector<Row> out;
    if (!rows.is_array()) {
        // Null rows give an empty table silently; any other non-array is logged first.
        if (!rows.is_null()) Engine::Log::Error(Engine::Log::Str("Table ", source, ": \"data\" is not an array"));
        return out;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // The try sits inside the loop so a fault costs one row. Later rows move up: if row 1 of
        // three fails, row 2 lands at index 1.
        try {
            out.push_back(rows[i].get<Row>());
        } catch (const std::exception& e) {
            Engine::Log::Error(Engine::Log::Str("Table ", source, " row ", i, " skipped: ", e.what()));
        }
    }
    return out;
}
}  // namespace

BossDataCollection ParseBossDataCollection(const nlohmann::json& rows, const std::string& source) {
    return BossDataCollection{ParseRows<BossConfig>(rows, source)};
}

EnemySkillCollection ParseEnemySkillCollection(const nlohmann::json& rows, const std::string& source) {
    return EnemySkillCollection{ParseRows<EnemySkillConfig>(rows, source)};
}

BossDataCollection LoadBossDataCollection() {
    return ParseBossDataCollection(Engine::Resources::LoadTable(kBossDataPath), kBossDataPath);
}

EnemySkillCollection LoadEnemySkillCollection() {
    return ParseEnemySkillCollection(Engine::Resources::LoadTable(kEnemySkillPath), kEnemySkillPath);
}

}  // namespace Collection
