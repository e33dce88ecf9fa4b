#pragma once
#include <map>
#include <string>

namespace Engine {

/// Run settings: `--set key=value` on the command line, or `settings.json`
/// lines in the data directory. Services read their switches here (advert
/// fill, cloud latency, store address, ...).
class Settings {
public:
    static void Set(const std::string& key, const std::string& value);
    static bool Has(const std::string& key);
    static std::string Get(const std::string& key, const std::string& fallback = "");
    static bool GetBool(const std::string& key, bool fallback = false);
    static double GetNumber(const std::string& key, double fallback = 0);
    static void Clear();
    static const std::map<std::string, std::string>& All();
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
