#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// The configuration tables, each read and parsed once and kept until the
/// asset roots change (Engine::Resources::Generation). A table is a document
/// `{"data": [...]}` read record by record with the record's from_json. A
/// missing, empty or broken table logs one error naming the file (and the record) and
/// is kept as an empty table: the feature gets nothing rather than half a table.
/// A collection may add `std::string Check() const` for rules across records;
/// a non-empty answer rejects the table the same way.
class Catalogue {
public:
    /// The table at the resource path `path` ("Collection/chest_collection").
    /// The reference stays valid until the asset roots change.
    template <class C>
    static const C& Get(const std::string& path) {
        if (const void* t = Find(path, typeid(C))) return *static_cast<const C*>(t);
        std::string file = path;
        auto document = Read(path, file);
        auto table = std::make_shared<const C>(document ? Parse<C>(*document, file) : C{});
        return *static_cast<const C*>(Keep(path, typeid(C), table));
    }

    /// Parses a table document; empty with one error naming `name` and the
    /// first bad record.
    template <class C>
    static C Parse(const nlohmann::json& document, const std::string& name) {
        const nlohmann::json* rows = DataArray(document, name);
        if (!rows) return C{};
        C table;
        using Record = typename decltype(table.data)::value_type;
        table.data.reserve(rows->size());
        for (size_t i = 0; i < rows->size(); ++i) {
            try {
                table.data.push_back((*rows)[i].template get<Record>());
            } catch (const std::exception& e) {
                ReportRecord(name, i, (*rows)[i], e.what());
                return C{};
            }
        }
        if constexpr (requires { table.Check(); }) {
            if (std::string fault = table.Check(); !fault.empty()) {
                ReportTable(name, fault);
                return C{};
            }
        }
        return table;
    }

    /// The same from the text of a table file (tools, fuzzing).
    template <class C>
    static C ParseText(std::string_view text, const std::string& name) {
        auto document = ParseDocument(text, name);
        return document ? Parse<C>(*document, name) : C{};
    }

    /// Times the table at `path` was read since the counters were reset.
    static int ParseCount(const std::string& path);
    /// Every table read since the counters were reset, with its count.
    static std::vector<std::pair<std::string, int>> ParseCounts();
    static void ResetCounters();
    /// Drops every table; each is read again on its next use.
    static void Clear();

private:
    static const void* Find(const std::string& path, std::type_index type);
    static const void* Keep(const std::string& path, std::type_index type, std::shared_ptr<const void> table);
    /// The document of the table at `path` (counted); `file` becomes the file
    /// read. nullopt after one error when it is missing or not JSON.
    static std::optional<nlohmann::json> Read(const std::string& path, std::string& file);
    static std::optional<nlohmann::json> ParseDocument(std::string_view text, const std::string& name);
    static const nlohmann::json* DataArray(const nlohmann::json& document, const std::string& name);
    static void ReportRecord(const std::string& name, size_t index, const nlohmann::json& record, const char* what);
    static void ReportTable(const std::string& name, const std::string& fault);
};

}  // namespace Collection
