/*
 * Finds assets under a list of root folders and loads them as text, JSON, tables or template
 * objects. Locate turns a relative path into a file, and LoadTemplate hands the parsed file to a
 * registered builder, or calls a registered function when there is no file. Built templates are
 * owned by a shared cache, and paths whose file failed are remembered so the error is reported
 * once. Changing the roots drops both and raises the generation number.
 */
#include "engine/io/Resources.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/core/Printable.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {
struct Store {
    std::vector<std::string> roots{"assets"};
    std::map<std::string, Resources::TemplateBuilder> builders;
    std::map<std::string, std::function<std::unique_ptr<GameObject>()>> codeTemplates;
    std::map<std::string, std::unique_ptr<GameObject>> cache;
    // Grows with each ClearCache, so code that keeps template pointers can tell that those objects
    // are gone.
    unsigned generation = 0;
    std::set<std::string> broken;  // templates that failed to build, until the cache is dropped
};
Store& Stores() {
    static Store s;
    return s;
}
std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    Stores().roots = std::move(roots);
    ClearCache();
}
void Resources::AddRoot(const std::string& root) {
    Stores().roots.push_back(root);
    ClearCache();
}
const std::vector<std::string>& Resources::Roots() { return Stores().roots; }

bool Resources::IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    // Checked part by part, so "a..b" passes and "a/../b" does not. Refusing colons rules out
    // drive prefixes such as "C:".
    fs::path p(path);
    for (auto& part : p)
        if (part == ".." || part.string().find(':') != std::string::npos) return false;
    // A null byte would end the name early once it is passed on as a C string.
    return path.find('\0') == std::string::npos;
}

std::string Resources::Locate(const std::string& path, const std::vector<std::string>& extensions) {
    if (!IsSafeRelativePath(path)) return {};
    static const std::vector<std::string> kDefault{"", ".json", ".txt"};
    const auto& exts = extensions.empty() ? kDefault : extensions;
    auto& roots = Stores().roots;
    // The last root wins, and every extension is tried in one root before the next. With roots
    // "assets" and "mods", mods/a.txt is chosen over assets/a.json.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        for (auto& ext : exts) {
            fs::path f = fs::path(*it) / (path + ext);
            std::error_code ec;
            if (fs::is_regular_file(f, ec)) return f.string();
        }
    }
    return {};
}

bool Resources::Exists(const std::string& path) {
    return !Locate(path).empty() || Stores().codeTemplates.count(path) != 0;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string file = Locate(path);
    if (file.empty()) {
        Log::Error("Resources: asset not found: " + Printable(path));
        return std::nullopt;
    }
    auto text = ReadFile(file);
    if (!text) Log::Error("Resources: cannot read " + Printable(file));
    return text;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    // "a" prefers a.json to a file named just "a", and the empty extension lets a path that
    // already ends in .json match.
    std::string file = Locate(path, {".json", ""});
    if (file.empty()) {
        Log::Error("Resources: asset not found: " + Printable(path));
        return std::nullopt;
    }
    auto text = ReadFile(file);
    if (!text) {
        Log::Error("Resources: cannot read " + Printable(file));
        return std::nullopt;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Resources: malformed JSON in " + Printable(file));
        return std::nullopt;
    }
    return j;
}

nlohmann::json Resources::LoadTable(const std::string& path) {
    auto j = LoadJson(path);
    // Failures give an empty array, so callers can loop over the result without a check.
    if (!j) return nlohmann::json::array();
    if (!j->is_object() || !j->contains("data") || !(*j)["data"].is_array()) {
        Log::Error("Resources: table " + path + " has no \"data\" array");
        return nlohmann::json::array();
    }
    return std::move((*j)["data"]);
}

std::vector<std::string> Resources::List(const std::string& folder) {
    // The set sorts the names and merges repeats: a.json in one root and a.txt in another are
    // listed once, as "a".
    std::set<std::string> names;
    if (!folder.empty() && !IsSafeRelativePath(folder)) return {};
    for (auto& root : Stores().roots) {
        std::error_code ec;
        fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file()) names.insert(e.path().stem().string());
    }
    return {names.begin(), names.end()};
}

void Resources::RegisterTemplateBuilder(const std::string& kind, TemplateBuilder builder) {
    Stores().builders[kind] = std::move(builder);
    // A template may have failed only because this builder was not there yet, so the failed ones
    // get another try. Templates already built stay cached.
    Stores().broken.clear();
}

void Resources::RegisterTemplate(const std::string& path, std::function<std::unique_ptr<GameObject>()> make) {
    Stores().codeTemplates[path] = std::move(make);
    // Destroys the object built for this path, so the next load calls the new function; pointers
    // to the old one end here.
    Stores().cache.erase(path);
    Stores().broken.erase(path);
}

std::unique_ptr<GameObject> Resources::BuildTemplate(const nlohmann::json& doc, const std::string& path,
                                                     const std::string& file) {
    auto& s = Stores();
    const std::string where = "Resources: template " + Printable(path) + " (" + Printable(file) + ")";
    // Null covers both a document that is not an object and one without the field; the message
    // then shows "nothing".
    const nlohmann::json* kind = doc.is_object() && doc.contains("builder") ? &doc["builder"] : nullptr;
    auto b = kind && kind->is_string() ? s.builders.find(kind->get<std::string>()) : s.builders.end();
    if (b == s.builders.end()) {
        // The replace handler keeps dump from throwing on bytes that are not valid UTF-8.
        std::string shown = kind ? kind->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "nothing";
        Log::Error(where + ": field 'builder' names no known builder (" + Printable(shown) + ")");
        return nullptr;
    }
    // A builder reports its own errors; one that throws still yields nothing.
    try {
        return b->second(doc, path);
    } catch (const std::exception& e) {
        Log::Error(where + " could not be built: " + e.what());
        return nullptr;
    }
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    auto& s = Stores();
    // The cache keeps ownership; the pointer holds until ClearCache, or until RegisterTemplate is
    // called for the same path.
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second.get();
    if (s.broken.count(path)) return nullptr;  // reported once already
    std::unique_ptr<GameObject> made;
    // A file takes precedence over a registered function for the same path, and if the file fails
    // to build, the function is not tried instead.
    std::string file = Locate(path, {".json"});
    if (!file.empty()) {
        auto j = LoadJson(path);
        if (!j) {
            s.broken.insert(path);
            return nullptr;
        }
        made = BuildTemplate(*j, path, file);
        if (!made) {
            s.broken.insert(path);
            return nullptr;
        }
    } else if (auto c = s.codeTemplates.find(path); c != s.codeTemplates.end()) {
        made = c->second();
        if (!made) {
            Log::Error("Resources: template " + path + " could not be built");
            return nullptr;
        }
    } else {
        Log::Error("Resources: template not found: " + Printable(path));
        return nullptr;
    }
    GameObject* raw = made.get();
    s.cache[path] = std::move(made);
    return raw;
}

void Resources::ClearCache() {
    Stores().cache.clear();
    Stores().broken.clear();
    ++Stores().generation;
}

unsigned Resources::Generation() { return Stores().generation; }

}  // namespace Engine
