#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// What the command line asked for.
struct Options {
    bool headless = false;
    bool help = false;
    std::vector<std::string> assetRoots;  // empty = the built-in assets folder
    std::string dataDir;                  // unset = the user's data folder
    std::optional<unsigned long long> seed;
    std::string scene;                    // empty = the game's first scene
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string logFile;
    std::string screenshotFile;
    std::string clock;                    // ISO-8601 start of the wall clock
    std::string inputFile;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string windowTitle;              // the game's name
    std::vector<std::pair<std::string, std::string>> settings;  // --set k=v, and settings from flags
    /// Files the run writes (flag, path): their folders are checked before the run.
    std::vector<std::pair<std::string, std::string>> outputFiles;
};

/// One command-line flag: what it is called, the value it takes (empty for a
/// switch), one help line, and what it does to the options. `apply` returns
/// an error message, or an empty string when the value is good.
struct Flag {
    std::string name;   // "--seed"
    std::string value;  // "N", "FILE"; empty = takes no value
    std::string help;
    std::function<std::string(const std::string& value, Options& options)> apply;
};

/// The command line as a table of flags: the engine's own, then the game's.
class OptionParser {
public:
    /// Starts with the engine's flags.
    OptionParser();
    /// Adds (or, for a name already there, replaces) a flag.
    void Add(Flag flag);
    const std::vector<Flag>& Flags() const { return _flags; }
    /// Parses argv; on failure returns nullopt and fills `error`.
    std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) const;
    /// The flag lines of `--help`.
    std::string FlagLines() const;

private:
    std::vector<Flag> _flags;
};

/// A flag that turns a switch setting on.
Flag SwitchFlag(std::string name, std::string setting, std::string help);
/// A flag whose value becomes a setting; `output` marks it as a file the run writes.
Flag SettingFlag(std::string name, std::string value, std::string setting, std::string help, bool output = false);

/// The lines of a settings file into `options.settings`: "" or a message
/// starting with `name` (which says what was read, for people). A control
/// byte other than a tab is an error; no message holds one.
std::string ParseSettingsText(const std::string& text, const std::string& name, Options& options);

/// Parses argv with the engine's flags only.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace Engine
