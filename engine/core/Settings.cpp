/*
 * Keeps run settings and a run's report in process-wide maps behind static functions. The maps are
 * function-local statics, built on first use, so they can be called from static initialisers
 * elsewhere. Report numbers sit in a map of their own, and RunReport::All() writes their JSON text
 * over the placeholders held in the main one.
 */
#include "engine/core/Settings.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {
std::map<std::string, std::string>& M() {
    static std::map<std::string, std::string> m;
    return m;
}
std::map<std::string, std::string>& R() {
    static std::map<std::string, std::string> m;
    return m;
}
}  // namespace

void Settings::Set(const std::string& k, const std::string& v) { M()[k] = v; }
bool Settings::Has(const std::string& k) { return M().count(k) != 0; }
std::string Settings::Get(const std::string& k, const std::string& f) {
    auto it = M().find(k);
    return it == M().end() ? f : it->second;
}
bool Settings::GetBool(const std::string& k, bool f) {
    auto it = M().find(k);
    if (it == M().end()) return f;
    const std::string& v = it->second;
    // A key that is present with any other text, such as "TRUE", is false; the fallback serves
    // only missing keys.
    return v == "1" || v == "true" || v == "yes" || v == "on";
}
double Settings::GetNumber(const std::string& k, double f) {
    auto it = M().find(k);
    if (it == M().end()) return f;
    try {
        // Reads a leading number and ignores the rest: "12ms" gives 12. Text without a number, or
        // one out of range, throws and ends in the fallback.
        return std::stod(it->second);
    } catch (...) {
        return f;
    }
}
void Settings::Clear() { M().clear(); }
const std::map<std::string, std::string>& Settings::All() { return M(); }

// Numbers are kept as numbers and turned into text only when the summary is
// written: games report some of them every frame.
namespace {
std::map<std::string, double>& Numbers() {
    static std::map<std::string, double> n;
    return n;
}
std::string NumberText(double v) {
    // Whole numbers read as integers ("stage":2, not 2.0).
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15)
        return nlohmann::json(static_cast<long long>(v)).dump();
    return nlohmann::json(v).dump();
}
}  // namespace

void RunReport::Set(const std::string& k, const std::string& j) {
    // Otherwise All() would write the key's old number over this text.
    Numbers().erase(k);
    R()[k] = j;
}
void RunReport::SetString(const std::string& k, const std::string& v) { Set(k, nlohmann::json(v).dump()); }
void RunReport::SetNumber(const std::string& k, double v) {
    auto& n = Numbers();
    if (auto it = n.find(k); it != n.end()) {
        it->second = v;
        return;
    }
    R()[k] = "null";  // keeps the key's place in the summary
    n.emplace(k, v);
}
const std::map<std::string, std::string>& RunReport::All() {
    for (auto& [k, v] : Numbers()) R()[k] = NumberText(v);
    return R();
}
void RunReport::Clear() {
    R().clear();
    Numbers().clear();
}

}  // namespace Engine
