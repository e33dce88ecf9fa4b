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
    return v == "1" || v == "true" || v == "yes" || v == "on";
}
double Settings::GetNumber(const std::string& k, double f) {
    auto it = M().find(k);
    if (it == M().end()) return f;
    try {
        return std::stod(it->second);
    } catch (...) {
        return f;
    }
}
void Settings::Clear() { M().clear(); }
const std::map<std::string, std::string>& Settings::All() { return M(); }

void RunReport::Set(const std::string& k, const std::string& j) { R()[k] = j; }
void RunReport::SetString(const std::string& k, const std::string& v) { R()[k] = nlohmann::json(v).dump(); }
void RunReport::SetNumber(const std::string& k, double v) {
    // Whole numbers read as integers ("stage":2, not 2.0).
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15)
        R()[k] = nlohmann::json(static_cast<long long>(v)).dump();
    else
        R()[k] = nlohmann::json(v).dump();
}
const std::map<std::string, std::string>& RunReport::All() { return R(); }
void RunReport::Clear() { R().clear(); }

}  // namespace Engine
