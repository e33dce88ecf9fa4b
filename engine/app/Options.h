#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// What the command line asked for.
struct Options {
    bool headless = false;
    bool help = false;
    std::vector<std::string> assetRoots;  // empty = the built-in assets folder
    std::string dataDir;                  // empty = the user's data folder
    std::optional<unsigned long long> seed;
    std::string scene;                    // empty = the game's first scene
    std::optional<long long> frames;
    std::optional<double> seconds;
    bool autoplay = false;
    std::string logFile;
    std::string analyticsFile;
    std::string screenshotFile;
    std::string clock;                    // ISO-8601 start of the wall clock
    std::string inputFile;
    int windowWidth = 540;
    int windowHeight = 960;
    std::vector<std::pair<std::string, std::string>> settings;  // --set k=v
};

/// Parses argv; on failure returns nullopt and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace Engine
