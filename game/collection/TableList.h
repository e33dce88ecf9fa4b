#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Collection {

/// Every configuration table by resource path, for tools and the fuzzers.
/// Game code includes a record header and calls its collection's Get().
struct TableList {
    /// Parses `text` as the table at resource path `path` would be (nothing is
    /// cached): the records kept, nullopt when `path` names no table.
    /// "Collection/TankData/" followed by anything is a tank table.
    static std::optional<size_t> ParseTableText(const std::string& path, std::string_view text);
    /// The resource path of every table (tank tables under their first id).
    static std::vector<std::string> TablePaths();
};

}  // namespace Collection
