#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// A skill's level table: one row per level, in level order.
template <typename Row>
struct SkillTable {
    std::vector<Row> data;

    /// First row with that level (skill menu).
    std::optional<Row> GetSkillByLevel(int level) const {
        for (const auto& r : data)
            if (r.level == level) return r;
        return std::nullopt;
    }
    /// The battle's row for a card level: position level - 1, kept inside
    /// the table (levels past the end use the last row). None when empty.
    std::optional<Row> RowForLevel(int level) const {
        if (data.empty()) return std::nullopt;
        int i = level - 1;
        if (i < 0) i = 0;
        if (i >= static_cast<int>(data.size())) i = static_cast<int>(data.size()) - 1;
        return data[static_cast<size_t>(i)];
    }
};

}  // namespace Collection
