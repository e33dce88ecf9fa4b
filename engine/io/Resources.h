#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;

/// The resource store: assets under one or more root folders. A later root
/// overrides an earlier one path by path. Paths are relative, with '/'
/// separators and without extension ("Levels/Stage1"); the store tries the
/// path as given and then with ".json", ".txt".
class Resources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static void AddRoot(const std::string& root);
    static const std::vector<std::string>& Roots();

    /// Full file path of an asset, trying the known extensions; empty when absent.
    static std::string Locate(const std::string& path, const std::vector<std::string>& extensions = {});
    static bool Exists(const std::string& path);
    /// Text of an asset; logs one error and returns nullopt when absent.
    static std::optional<std::string> LoadText(const std::string& path);
    /// Parsed JSON of an asset; logs one error naming the path when absent or malformed.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    /// The `data` array of a table asset `{"data": [...]}`; empty with one error when broken.
    static nlohmann::json LoadTable(const std::string& path);
    /// Names of the assets directly inside a folder (without extension), over all roots.
    static std::vector<std::string> List(const std::string& folder);

    /// Templates: a builder per kind turns an asset's JSON into a detached
    /// object tree. A template asset names its builder in "builder". A builder
    /// that returns nullptr has logged why; one that throws is logged here.
    using TemplateBuilder = std::function<std::unique_ptr<GameObject>(const nlohmann::json&, const std::string& path)>;
    static void RegisterTemplateBuilder(const std::string& kind, TemplateBuilder builder);
    /// Also registers code-only templates under a path (no asset file needed).
    static void RegisterTemplate(const std::string& path, std::function<std::unique_ptr<GameObject>()> make);
    /// The cached template at the path (built once); nullptr with one error when absent
    /// or broken (a broken one is not tried again until the cache is dropped).
    static GameObject* LoadTemplate(const std::string& path);
    /// Builds a template from its document as LoadTemplate does (the builder
    /// named in "builder"), without caching it; nullptr with one error naming
    /// `file` when it cannot be built.
    static std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& doc, const std::string& path,
                                                     const std::string& file);
    /// Drops cached templates (tests, scene reloads of changed assets).
    static void ClearCache();
    /// Counts changes of the roots and cache drops; caches built over the
    /// store keep the value they were filled under and refill when it moves.
    static unsigned Generation();

    /// True when the relative path stays inside a root (no "..", no absolute path).
    static bool IsSafeRelativePath(const std::string& path);
};

}  // namespace Engine
