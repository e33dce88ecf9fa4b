/*
 * Backs the table cache: the templates in the header ask Find first, and on a miss go through
 * Read, DataArray and the record parser, then hand the result to Keep. The cache and the read
 * counters live in one static object, which nothing here locks. Lookups and inserts pass through
 * Current, so a change of asset roots empties the cache before it is used. Failures are logged
 * here and turned into nullopt or null, which the templates turn into an empty table.
 */
#include "game/collection/Catalogue.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace Collection {

namespace {
// Tables by (path, type); looked up by a view of the path, so a lookup in play copies nothing.
struct TableKeyLess {
    using is_transparent = void;
    // Accepts stored string keys and view keys alike, because both convert to View; ordering is by
    // path, then type, so one path can hold a table for each type.
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        using View = std::pair<std::string_view, std::type_index>;
        return View(a.first, a.second) < View(b.first, b.second);
    }
};
struct Cache {
    unsigned generation = 0;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>, TableKeyLess> tables;
    std::map<std::string, int> parses;
};
Cache& C() {
    static Cache c;
    return c;
}
// Drops the tables read under other asset roots.
Cache& Current() {
    // Counters are left alone here, so read counts carry on across a change of roots.
    auto& c = C();
    if (c.generation != Engine::Resources::Generation()) {
        c.tables.clear();
        c.generation = Engine::Resources::Generation();
    }
    return c;
}

// The key fields a record is known by, for error messages.
std::string RecordLabel(size_t index, const nlohmann::json& record) {
    std::string label = "record " + std::to_string(index);
    if (!record.is_object()) return label;
    for (const char* key : {"id", "level", "levelReach", "map", "day", "no", "bossId", "creepId", "skillId"}) {
        auto it = record.find(key);
        if (it != record.end() && (it->is_number() || it->is_string())) {
            std::string value = it->dump();
            // Keeps one long text field from flooding the log line.
            if (value.size() > 40) value = value.substr(0, 40) + "...";
            return label + " (" + key + " " + value + ")";
        }
    }
    return label;
}
}  // namespace

// A table that failed to load is kept as an empty one and is found here too, so its file is not
// read again, nor its error logged again, on each use.
const void* Catalogue::Find(const std::string& path, std::type_index type) {
    auto& tables = Current().tables;
    auto it = tables.find(std::pair<std::string_view, std::type_index>(path, type));
    return it == tables.end() ? nullptr : it->second.get();
}

// The cache owns the table through the shared pointer, which still destroys it as its real type;
// the returned pointer lasts until the entry is dropped or replaced.
const void* Catalogue::Keep(const std::string& path, std::type_index type, std::shared_ptr<const void> table) {
    auto& slot = Current().tables[{path, type}];
    slot = std::move(table);
    return slot.get();
}

std::optional<nlohmann::json> Catalogue::Read(const std::string& path, std::string& file) {
    // Counted before the file is located, so a missing table also counts as a read.
    ++C().parses[path];
    file = Engine::Resources::Locate(path, {".json", ""});
    if (file.empty()) {
        file = path;
        Engine::Log::Error("Table " + path + ": not found under the asset roots; the table is empty");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes this test and is then reported as not JSON by ParseDocument.
    if (!in) {
        Engine::Log::Error("Table " + file + ": cannot be read; the table is empty");
        return std::nullopt;
    }
    return ParseDocument(text.str(), file);
}

std::optional<nlohmann::json> Catalogue::ParseDocument(std::string_view text, const std::string& name) {
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        Engine::Log::Error("Table " + name + ": not JSON (" + e.what() + "); the table is ignored");
        return std::nullopt;
    }
}

const nlohmann::json* Catalogue::DataArray(const nlohmann::json& document, const std::string& name) {
    if (document.is_object())
        if (auto it = document.find("data"); it != document.end() && it->is_array()) {
            // Points into the caller's document, which must outlive the use of the rows.
            if (!it->empty()) return &*it;
            // Every table the game reads has rows; an empty one is a broken file, not a choice.
            Engine::Log::Error("Table " + name + ": the \"data\" array is empty; the table is ignored");
            return nullptr;
        }
    Engine::Log::Error("Table " + name + ": no \"data\" array; the table is ignored");
    return nullptr;
}

void Catalogue::ReportRecord(const std::string& name, size_t index, const nlohmann::json& record, const char* what) {
    Engine::Log::Error("Table " + name + ": " + RecordLabel(index, record) + " is malformed (" + what +
                       "); the table is ignored");
}

void Catalogue::ReportTable(const std::string& name, const std::string& fault) {
    Engine::Log::Error("Table " + name + ": " + fault + "; the table is ignored");
}

int Catalogue::ParseCount(const std::string& path) {
    auto it = C().parses.find(path);
    return it == C().parses.end() ? 0 : it->second;
}

std::vector<std::pair<std::string, int>> Catalogue::ParseCounts() { return {C().parses.begin(), C().parses.end()}; }

void Catalogue::ResetCounters() { C().parses.clear(); }

void Catalogue::Clear() { C().tables.clear(); }

}  // namespace Collection
