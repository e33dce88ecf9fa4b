#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// What a declared setting holds.
enum class SettingType { Switch, Whole, Number, Text, Choice };

/// One declared run setting: its key, type, range, default and a help line.
struct SettingInfo {
    std::string key;
    SettingType type = SettingType::Text;
    std::string fallback = "";  // the default, as the text a user would give
    double min = 0, max = 0;  // Whole and Number only
    std::vector<std::string> choices = {};  // Choice only
    std::string help = "";
};

/// Run settings: `--set key=value` and `--settings FILE`. Every part declares
/// the settings it reads (see SwitchSetting and its siblings below), so the
/// command line can refuse unknown keys and bad values before the run and
/// `--help` can list them all.
class Settings {
public:
    static void Set(const std::string& key, const std::string& value);
    static bool Has(const std::string& key);
    static std::string Get(const std::string& key, const std::string& fallback = "");
    static bool GetBool(const std::string& key, bool fallback = false);
    /// A finite number; the fallback when unset or not a finite number.
    static double GetNumber(const std::string& key, double fallback = 0);
    /// Drops the values (declarations stay).
    static void Clear();
    static const std::map<std::string, std::string>& All();

    /// Adds a declaration; declaring a key twice with a different type or default aborts.
    static void Declare(const SettingInfo& info);
    static const SettingInfo* Find(const std::string& key);
    static const std::map<std::string, SettingInfo>& Declared();
    /// Checks a value for a key: nullopt when both are good, else a message
    /// naming them (an unknown key gets the nearest declared one as a hint).
    static std::optional<std::string> Check(const std::string& key, const std::string& value);
    /// One line per declared setting: key, type and range, default, help.
    static std::string Describe();
};

/// Parsers shared by the settings and the command line. They refuse empty
/// text, trailing characters, out-of-range and non-finite numbers.
bool ParseWhole(const std::string& text, long long& out);
bool ParseFinite(const std::string& text, double& out);
/// "1", "true", "yes", "on" / "0", "false", "no", "off".
bool ParseSwitch(const std::string& text, bool& out);

/// Declared settings as typed handles, defined at namespace scope in the file
/// that reads them:
///   const Engine::NumberSetting TimeLimit{{.key = "battle.timeLimit", .fallback = 125,
///                                          .min = 0, .max = 3600, .help = "seconds a battle lasts"}};
class SwitchSetting {
public:
    struct Setup {
        const char* key = "";
        bool fallback = false;
        const char* help = "";
    };
    explicit SwitchSetting(const Setup& s);
    bool Get() const;
    const std::string& key() const { return _key; }

private:
    std::string _key;
    bool _fallback;
};

class WholeSetting {
public:
    struct Setup {
        const char* key = "";
        long long fallback = 0;
        long long min = 0;
        long long max = 1000000;
        const char* help = "";
    };
    explicit WholeSetting(const Setup& s);
    long long Get() const;
    const std::string& key() const { return _key; }

private:
    std::string _key;
    long long _fallback, _min, _max;
};

class NumberSetting {
public:
    struct Setup {
        const char* key = "";
        double fallback = 0;
        double min = 0;
        double max = 1e6;
        const char* help = "";
    };
    explicit NumberSetting(const Setup& s);
    double Get() const;
    const std::string& key() const { return _key; }

private:
    std::string _key;
    double _fallback, _min, _max;
};

class TextSetting {
public:
    struct Setup {
        const char* key = "";
        const char* fallback = "";
        const char* help = "";
    };
    explicit TextSetting(const Setup& s);
    std::string Get() const;
    const std::string& key() const { return _key; }

private:
    std::string _key;
    std::string _fallback;
};

/// One of a few words ("local" or "null").
class ChoiceSetting {
public:
    struct Setup {
        const char* key = "";
        const char* fallback = "";
        std::vector<std::string> choices;
        const char* help = "";
    };
    explicit ChoiceSetting(const Setup& s);
    std::string Get() const;
    const std::string& key() const { return _key; }

private:
    std::string _key;
    std::string _fallback;
    std::vector<std::string> _choices;
};

/// Named values a run reports in its summary line (the game fills them:
/// outcome, stage, experience, ...).
class RunReport {
public:
    static void Set(const std::string& key, const std::string& jsonValue);
    static void SetString(const std::string& key, const std::string& value);
    static void SetNumber(const std::string& key, double value);
    static const std::map<std::string, std::string>& All();
    static void Clear();
};

}  // namespace Engine
