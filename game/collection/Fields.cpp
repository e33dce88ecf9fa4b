/*
 * Reads single fields out of JSON records and refuses values that do not fit. Find separates
 * absent from present, Required turns absence into an error, and WholeValue and NumberValue test
 * type and range before the typed readers narrow the result. The fallback overloads look first and
 * then hand a present value to the required ones, so both kinds apply the same checks. Errors are
 * FieldErrors whose text starts with the field's name, except when the record itself is not an
 * object.
 */
#include "game/collection/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Collection::Fields {

namespace {
std::string Named(const char* key) { return std::string("field '") + key + "'"; }

[[noreturn]] void Outside(const std::string& what, const nlohmann::json& v, const std::string& lo,
                          const std::string& hi) {
    throw FieldError(what + ": " + v.dump() + " is outside " + lo + ".." + hi);
}
[[noreturn]] void Outside(const std::string& what, const nlohmann::json& v, long long lo, long long hi) {
    Outside(what, v, std::to_string(lo), std::to_string(hi));
}
[[noreturn]] void Outside(const std::string& what, const nlohmann::json& v, double lo, double hi) {
    // Printing through JSON keeps bounds short: 0.01 stays "0.01", where std::to_string would
    // write "0.010000".
    Outside(what, v, nlohmann::json(lo).dump(), nlohmann::json(hi).dump());
}

const nlohmann::json* Find(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) throw FieldError("a record must be an object");
    auto it = j.find(key);
    // An explicit null counts as absent. The pointer refers into j, so it is good only while j
    // lives unchanged.
    return it == j.end() || it->is_null() ? nullptr : &*it;
}
}  // namespace

long long WholeValue(const nlohmann::json& v, long long lo, long long hi, const std::string& what) {
    // Must come before the is_number_integer test, which is also true for unsigned values: reading
    // one above the int64 maximum as signed would wrap to a negative number.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // The order matters: a negative hi would become a huge bound once cast to unsigned, and u
        // may be cast to signed only after it is known not to exceed hi.
        if (hi < 0 || u > static_cast<std::uint64_t>(hi) || static_cast<long long>(u) < lo)
            Outside(what, v, lo, hi);
        return static_cast<long long>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) Outside(what, v, lo, hi);
        return i;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Infinity equals its own floor, so it would pass the whole-number test below.
        if (!std::isfinite(d)) throw FieldError(what + ": not a finite number");
        if (d != std::floor(d)) throw FieldError(what + ": " + v.dump() + " is not a whole number");
        // The range is tested before the cast because converting a double that long long cannot
        // hold is undefined. With a range of 0..10, 3.0 returns 3, 3.5 fails the test above and
        // 11.0 fails here.
        if (d < double(lo) || d > double(hi)) Outside(what, v, lo, hi);
        return static_cast<long long>(d);
    }
    throw FieldError(what + ": expected a whole number, got " + v.dump());
}

double NumberValue(const nlohmann::json& v, double lo, double hi, const std::string& what) {
    if (!v.is_number()) throw FieldError(what + ": expected a number, got " + v.dump());
    const double d = v.get<double>();
    // NaN compares false against both bounds, so the range test alone would let it through.
    if (!std::isfinite(d)) throw FieldError(what + ": not a finite number");
    if (d < lo || d > hi) Outside(what, v, lo, hi);
    return d;
}

const nlohmann::json& Required(const nlohmann::json& j, const char* key) {
    if (const auto* v = Find(j, key)) return *v;
    throw FieldError(Named(key) + " is missing");
}

int Int(const nlohmann::json& j, const char* key, long long lo, long long hi) {
    // The range never reaches past int, so the narrowing below keeps the value.
    lo = std::max<long long>(lo, std::numeric_limits<int>::min());
    // A caller's hi of 5'000'000'000 is lowered to 2'147'483'647, so 3'000'000'000 is reported as
    // outside the range instead of being narrowed.
    hi = std::min<long long>(hi, std::numeric_limits<int>::max());
    return static_cast<int>(WholeValue(Required(j, key), lo, hi, Named(key)));
}
float Float(const nlohmann::json& j, const char* key, double lo, double hi) {
    // The bounds are tested in double; narrowing to float afterwards may round the value slightly.
    return static_cast<float>(NumberValue(Required(j, key), lo, hi, Named(key)));
}
std::string String(const nlohmann::json& j, const char* key) {
    const auto& v = Required(j, key);
    if (!v.is_string()) throw FieldError(Named(key) + ": expected a text, got " + v.dump());
    return v.get<std::string>();
}
bool Bool(const nlohmann::json& j, const char* key) {
    const auto& v = Required(j, key);
    if (v.is_boolean()) return v.get<bool>();
    return WholeValue(v, 0, 1, Named(key)) != 0;  // tables converted from sheets write 0 / 1
}

int Int(const nlohmann::json& j, const char* key, long long lo, long long hi, int fallback) {
    // The fallback is returned as given, without being tested against lo and hi.
    return Find(j, key) ? Int(j, key, lo, hi) : fallback;
}
float Float(const nlohmann::json& j, const char* key, double lo, double hi, float fallback) {
    return Find(j, key) ? Float(j, key, lo, hi) : fallback;
}
std::string String(const nlohmann::json& j, const char* key, const std::string& fallback) {
    return Find(j, key) ? String(j, key) : fallback;
}
bool Bool(const nlohmann::json& j, const char* key, bool fallback) { return Find(j, key) ? Bool(j, key) : fallback; }

std::vector<std::string> Strings(const nlohmann::json& j, const char* key, size_t maxCount) {
    std::vector<std::string> out;
    const auto* v = Find(j, key);
    // A missing list and an empty one both give an empty result.
    if (!v) return out;
    if (!v->is_array() || v->size() > maxCount)
        throw FieldError(Named(key) + ": expected a list of at most " + std::to_string(maxCount) + " texts");
    for (const auto& e : *v) {
        if (!e.is_string()) throw FieldError(Named(key) + ": expected texts, got " + e.dump());
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<float> Floats(const nlohmann::json& j, const char* key, double lo, double hi, size_t maxCount) {
    std::vector<float> out;
    const auto* v = Find(j, key);
    if (!v) return out;
    if (!v->is_array() || v->size() > maxCount)
        throw FieldError(Named(key) + ": expected a list of at most " + std::to_string(maxCount) + " numbers");
    // One bad element throws and discards the whole list, so a partly filled result never reaches
    // the caller.
    for (const auto& e : *v) out.push_back(static_cast<float>(NumberValue(e, lo, hi, Named(key))));
    return out;
}

}  // namespace Collection::Fields
