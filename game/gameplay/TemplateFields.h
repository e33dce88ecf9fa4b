#pragma once
// Readers of authored template fields: the table readers' checks (type, finite,
// whole, range) on the objects of a template, each error naming the field by
// its full path ("collider.radius"), so a builder reports a broken template as
// one clear error and builds nothing.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/io/Resources.h"

namespace Gameplay::PlayCore::TemplateFields {

// Ranges shared by the builders. The view is 9 x 16 world units.
inline constexpr double kMaxExtent = 20;      // sizes and positions, world units
inline constexpr double kMinSize = 0.01;     // a collider or sprite smaller than this is a typo
inline constexpr double kMaxSpeed = 100;      // world units per second
inline constexpr double kMaxMass = 10000;
inline constexpr double kMaxSeconds = 3600;   // durations and lifetimes
inline constexpr int kMaxOrder = 100000;      // sorting orders
inline constexpr int kMaxParticles = 10000;   // particle bursts
inline constexpr double kMaxDamage = 1e9;

/// "Prefabs/Enemy/Creep1" -> "Creep1".
std::string StemOf(const std::string& path);

/// One JSON object of a template, with the path of its field names.
class Fields {
public:
    /// Throws when `j` is not an object; `prefix` names it ("" for the document).
    explicit Fields(const nlohmann::json& j, std::string prefix = {});

    bool Has(const char* key) const;
    /// The full name of a field ("hpBar.width").
    std::string Name(const char* key) const;
    /// The object at `key`; an empty one when absent.
    Fields Object(const char* key) const;
    /// The array at `key`; an empty one when absent.
    const nlohmann::json& Array(const char* key) const;
    /// A required string.
    std::string String(const char* key) const;
    std::string String(const char* key, const std::string& fallback) const;
    /// A number in [min, max] (finite).
    float Number(const char* key, float fallback, double min, double max) const;
    /// A whole number in [min, max]; 2.5 or 2^40 are errors, not truncated.
    int Int(const char* key, int fallback, int min, int max) const;
    bool Bool(const char* key, bool fallback) const;
    /// `[x, y]` with both parts in [min, max].
    Engine::Vec2 Vec2(const char* key, Engine::Vec2 fallback, double min, double max) const;
    /// "#RRGGBB(AA)".
    Engine::Color Color(const char* key, Engine::Color fallback) const;

    const nlohmann::json& Doc() const { return *_j; }

private:
    const nlohmann::json* _j;
    std::string _prefix;
};

/// A builder whose errors (thrown by the readers, or by the build itself) are
/// logged once as "<what> template <path> is malformed: ..." naming the file;
/// the template is then not built.
using BuildFn = std::unique_ptr<Engine::GameObject> (*)(const nlohmann::json&, const std::string&);
Engine::Resources::TemplateBuilder Guarded(const char* what, BuildFn build);

}  // namespace Gameplay::PlayCore::TemplateFields
