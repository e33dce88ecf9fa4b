#pragma once
// Checked readers for authored numbers and texts. Every reader throws a
// FieldError naming the field when the value is missing (unless a fallback is
// given), of the wrong type, not finite, not whole where a whole number is
// wanted, or outside its range; nothing is truncated or wrapped silently.
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// A field that is missing, mistyped or outside its range.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace Fields {

// Sane ranges of authored numbers.
inline constexpr long long kMaxAmount = 100'000'000;  // coins, gems, experience, cards, prices
inline constexpr long long kMaxLevel = 10'000;         // tank, skill and stage levels
inline constexpr long long kMaxId = 1'000'000;         // record ids
inline constexpr double kMaxStat = 10'000'000;         // health and attack
inline constexpr double kMaxSeconds = 30.0 * 24 * 3600;
inline constexpr double kMaxRatio = 1000;  // multipliers and fractions
inline constexpr long long kMaxCells = 1000;  // sizes in cells of the play field's grid
inline constexpr long long kMaxTicks = 10'000;  // repeats of a timed effect

/// A whole number in [lo, hi]. Integral floats (3.0) are accepted.
long long WholeValue(const nlohmann::json& v, long long lo, long long hi, const std::string& what);
/// A finite number in [lo, hi].
double NumberValue(const nlohmann::json& v, double lo, double hi, const std::string& what);

/// Required fields of a record object. Int keeps its range within int.
int Int(const nlohmann::json& j, const char* key, long long lo, long long hi);
float Float(const nlohmann::json& j, const char* key, double lo, double hi);
std::string String(const nlohmann::json& j, const char* key);
bool Bool(const nlohmann::json& j, const char* key);

/// Optional fields: missing or null gives the fallback; a present value is checked.
int Int(const nlohmann::json& j, const char* key, long long lo, long long hi, int fallback);
float Float(const nlohmann::json& j, const char* key, double lo, double hi, float fallback);
std::string String(const nlohmann::json& j, const char* key, const std::string& fallback);
bool Bool(const nlohmann::json& j, const char* key, bool fallback);
std::vector<std::string> Strings(const nlohmann::json& j, const char* key, size_t maxCount);
std::vector<float> Floats(const nlohmann::json& j, const char* key, double lo, double hi, size_t maxCount);

/// The value at `key` (required), for readers of other kinds (enums).
const nlohmann::json& Required(const nlohmann::json& j, const char* key);
/// A field read with its own from_json (enums), its error named after the field.
template <class T>
T As(const nlohmann::json& j, const char* key) {
    const auto& v = Required(j, key);
    try {
        return v.get<T>();
    } catch (const std::exception& e) {
        throw FieldError(std::string("field '") + key + "': " + e.what());
    }
}
template <class T>
T As(const nlohmann::json& j, const char* key, T fallback) {
    if (!j.is_object()) throw FieldError("a record must be an object");
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return As<T>(j, key);
}

}  // namespace Fields
}  // namespace Collection
