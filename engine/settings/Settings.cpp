/*
 * Holds three process-wide tables: setting values as text, the declarations that describe them,
 * and the run report. Typed handles declare themselves when constructed and parse the stored text
 * anew on each Get, using their fallback when it is absent or does not fit. Settings::Set stores
 * without checking, so a caller that wants an error message for bad input has to call
 * Settings::Check itself. The report keeps plain numbers apart from ready-made JSON and merges the
 * two in RunReport::All.
 */
#include "engine/settings/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"

namespace Engine {
namespace {
std::map<std::string, std::string>& M() {
    static std::map<std::string, std::string> m;
    return m;
}
std::map<std::string, std::string>& RawValues() {
    static std::map<std::string, std::string> m;
    return m;
}
// Being a function-local static, the table is built on first use, so a handle constructed during
// static initialization in another source file finds it ready.
std::map<std::string, SettingInfo>& D() {
    static std::map<std::string, SettingInfo> d;
    return d;
}
// The pointer leads into the table itself: it stays valid while other keys are added, but not past
// Settings::Clear.
const std::string* Value(const std::string& k) {
    auto it = M().find(k);
    return it == M().end() ? nullptr : &it->second;
}

// Edits between two keys (for the "did you mean" hint).
size_t Distance(const std::string& a, const std::string& b) {
    // A single row stands in for the whole edit-distance table: after pass i, row[j] is the number
    // of edits between the first i characters of a and the first j of b.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous pass's value at j - 1, which row[j - 1] no longer has once it is
        // overwritten.
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            // Takes the cheapest of deleting, inserting and replacing. Swapped letters count as
            // two edits: "fsp" against "fps" ends at 2.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// The 9e15 limit lies just below 2^53, where doubles still hold every integer and the cast to long
// long is exact. NaN and infinities fall through to the JSON library, which writes them as null.
std::string NumberText(double v) {
    // Whole numbers read as integers ("stage":2, not 2.0).
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15)
        return nlohmann::json(static_cast<long long>(v)).dump();
    return nlohmann::json(v).dump();
}

std::string ChoiceText(const std::vector<std::string>& choices, const char* between) {
    std::string out;
    for (auto& c : choices) out += (out.empty() ? "" : between) + c;
    return out;
}
bool IsChoice(const std::vector<std::string>& choices, const std::string& v) {
    return std::find(choices.begin(), choices.end(), v) != choices.end();
}

std::string RangeText(const SettingInfo& s) {
    switch (s.type) {
        case SettingType::Switch: return "0 or 1";
        case SettingType::Whole: return "a whole number from " + NumberText(s.min) + " to " + NumberText(s.max);
        case SettingType::Number: return "a number from " + NumberText(s.min) + " to " + NumberText(s.max);
        case SettingType::Choice: return "one of " + ChoiceText(s.choices, ", ");
        default: return "text";
    }
}
}  // namespace

// strtoll would skip leading blanks, hence the check up front. Trailing characters ("12x") and
// overflow (through errno) are refused as well, and out is left untouched on failure.
bool ParseWhole(const std::string& s, long long& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

// Follows the same rules as ParseWhole. strtod also accepts "inf" and "nan", which the isfinite
// test turns away.
bool ParseFinite(const std::string& s, double& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Matches exact lower-case words only, so "True" is refused and out keeps its old value.
bool ParseSwitch(const std::string& v, bool& out) {
    if (v == "1" || v == "true" || v == "yes" || v == "on") out = true;
    else if (v == "0" || v == "false" || v == "no" || v == "off") out = false;
    else return false;
    return true;
}

void Settings::Set(const std::string& k, const std::string& v) { M()[k] = v; }
bool Settings::Has(const std::string& k) { return M().count(k) != 0; }
std::string Settings::Get(const std::string& k, const std::string& f) {
    const std::string* v = Value(k);
    return v ? *v : f;
}
// The fallback covers only a missing key: a stored value that is no switch word reads as false
// even when f is true. GetNumber, by contrast, returns f for unparsable text.
bool Settings::GetBool(const std::string& k, bool f) {
    const std::string* v = Value(k);
    if (!v) return f;
    bool b = false;
    return ParseSwitch(*v, b) && b;
}
double Settings::GetNumber(const std::string& k, double f) {
    const std::string* v = Value(k);
    double d = 0;
    return v && ParseFinite(*v, d) ? d : f;
}
void Settings::Clear() { M().clear(); }
const std::map<std::string, std::string>& Settings::All() { return M(); }

// Repeating an identical declaration is harmless, so several handles may share a key. The help
// text is not compared, and the first one is kept. Any other difference ends the program.
void Settings::Declare(const SettingInfo& info) {
    auto [it, added] = D().emplace(info.key, info);
    if (added) return;
    const SettingInfo& old = it->second;
    if (old.type != info.type || old.fallback != info.fallback || old.min != info.min || old.max != info.max ||
        old.choices != info.choices) {
        std::fprintf(stderr, "setting '%s' is declared twice, differently\n", info.key.c_str());
        std::abort();
    }
}
const SettingInfo* Settings::Find(const std::string& k) {
    auto it = D().find(k);
    return it == D().end() ? nullptr : &it->second;
}
const std::map<std::string, SettingInfo>& Settings::Declared() { return D(); }

// Returns nothing when the value is acceptable and otherwise a message for the user; it stores
// nothing either way.
std::optional<std::string> Settings::Check(const std::string& key, const std::string& value) {
    const SettingInfo* s = Find(key);
    if (!s) {
        std::string msg = "unknown setting '" + Printable(key) + "'";
        const std::string* best = nullptr;
        // With the strict comparison below, a hint needs at most 3 edits, and on a tie the key
        // that sorts first wins.
        size_t bestDistance = 4;  // hint only for near misses
        for (auto& [k, info] : D())
            if (size_t d = Distance(key, k); d < bestDistance) bestDistance = d, best = &k;
        if (best) msg += " (did you mean '" + *best + "'?)";
        return msg;
    }
    bool good = true;
    switch (s->type) {
        case SettingType::Switch: {
            bool b;
            good = ParseSwitch(value, b);
            break;
        }
        case SettingType::Whole: {
            long long n;
            good = ParseWhole(value, n) && n >= s->min && n <= s->max;
            break;
        }
        case SettingType::Number: {
            double d;
            good = ParseFinite(value, d) && d >= s->min && d <= s->max;
            break;
        }
        case SettingType::Choice: good = IsChoice(s->choices, value); break;
        case SettingType::Text: break;
    }
    if (good) return std::nullopt;
    return "setting '" + key + "' needs " + RangeText(*s) + ", got '" + Printable(value) + "'";
}

std::string Settings::Describe() {
    std::ostringstream os;
    for (auto& [k, s] : D()) {
        std::string type = s.type == SettingType::Switch   ? "0|1"
                           : s.type == SettingType::Text   ? "text"
                           : s.type == SettingType::Choice ? ChoiceText(s.choices, "|")
                                                           : NumberText(s.min) + ".." + NumberText(s.max);
        std::string line = "  " + k + " (" + type + (s.fallback.empty() ? "" : ", default " + s.fallback) + ")";
        // Pads to column 52 so the help texts line up; a longer line gets two spaces instead.
        if (line.size() < 52) line.resize(52, ' ');
        else line += "  ";
        os << line << s.help << '\n';
    }
    return os.str();
}

// ---- Typed handles ----

SwitchSetting::SwitchSetting(const Setup& s) : _key(s.key), _fallback(s.fallback) {
    // The fallback is declared as text, in a form ParseSwitch accepts, because Declare compares
    // fallbacks as strings.
    Settings::Declare({.key = _key, .type = SettingType::Switch, .fallback = s.fallback ? "1" : "0", .help = s.help});
}
bool SwitchSetting::Get() const {
    const std::string* v = Value(_key);
    bool b = false;
    return v && ParseSwitch(*v, b) ? b : _fallback;
}

WholeSetting::WholeSetting(const Setup& s) : _key(s.key), _fallback(s.fallback), _min(s.min), _max(s.max) {
    Settings::Declare({.key = _key,
                       .type = SettingType::Whole,
                       .fallback = std::to_string(s.fallback),
                       .min = static_cast<double>(s.min),
                       .max = static_cast<double>(s.max),
                       .help = s.help});
}
// A value out of range counts as missing and is not clamped: with bounds 1 to 10 and fallback 5, a
// stored "12" gives 5, not 10.
long long WholeSetting::Get() const {
    const std::string* v = Value(_key);
    long long n = 0;
    return v && ParseWhole(*v, n) && n >= _min && n <= _max ? n : _fallback;
}

// NumberText shapes the declared fallback, so 2.0 is listed as 2 in Settings::Describe.
NumberSetting::NumberSetting(const Setup& s) : _key(s.key), _fallback(s.fallback), _min(s.min), _max(s.max) {
    Settings::Declare({.key = _key,
                       .type = SettingType::Number,
                       .fallback = NumberText(s.fallback),
                       .min = s.min,
                       .max = s.max,
                       .help = s.help});
}
double NumberSetting::Get() const {
    const std::string* v = Value(_key);
    double d = 0;
    return v && ParseFinite(*v, d) && d >= _min && d <= _max ? d : _fallback;
}

TextSetting::TextSetting(const Setup& s) : _key(s.key), _fallback(s.fallback) {
    Settings::Declare({.key = _key, .type = SettingType::Text, .fallback = _fallback, .help = s.help});
}
// A stored empty string is a value like any other and is returned in place of the fallback.
std::string TextSetting::Get() const {
    const std::string* v = Value(_key);
    return v ? *v : _fallback;
}

ChoiceSetting::ChoiceSetting(const Setup& s) : _key(s.key), _fallback(s.fallback), _choices(s.choices) {
    Settings::Declare(
        {.key = _key, .type = SettingType::Choice, .fallback = _fallback, .choices = _choices, .help = s.help});
}
// Tests against the handle's own copy of the choices, so reading needs no lookup in the
// declarations.
std::string ChoiceSetting::Get() const {
    const std::string* v = Value(_key);
    return v && IsChoice(_choices, *v) ? *v : _fallback;
}

// ---- Run report ----

// Numbers are kept as numbers and turned into text only when the summary is
// written: games report some of them every frame.
namespace {
std::map<std::string, double>& Numbers() {
    static std::map<std::string, double> n;
    return n;
}
}  // namespace

// Expects j to be JSON already, as it is stored unchanged. The pending number under the same key
// must go, or the next All would write it over j.
void RunReport::Set(const std::string& k, const std::string& j) {
    Numbers().erase(k);
    RawValues()[k] = j;
}
// Dumping adds the quotes and escapes that Set leaves to its caller; the library throws if v is
// not valid UTF-8.
void RunReport::SetString(const std::string& k, const std::string& v) { Set(k, nlohmann::json(v).dump()); }
// A repeated report costs one lookup and an assignment, with no text built. Only the first number
// for a key, or the first after a Set, reaches the lines below.
void RunReport::SetNumber(const std::string& k, double v) {
    auto& n = Numbers();
    if (auto it = n.find(k); it != n.end()) {
        it->second = v;
        return;
    }
    RawValues()[k] = "null";  // keeps the key's place in the summary
    n.emplace(k, v);
}
// Formats the pending numbers into the text table and returns that table by reference. A number
// set afterwards shows up there only after another call.
const std::map<std::string, std::string>& RunReport::All() {
    for (auto& [k, v] : Numbers()) RawValues()[k] = NumberText(v);
    return RawValues();
}
// Both tables have to be emptied: a number left behind would bring its key back at the next All.
void RunReport::Clear() {
    RawValues().clear();
    Numbers().clear();
}

}  // namespace Engine
