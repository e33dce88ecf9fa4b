/*
 * Turns the command line into an Options value by looking each argument up in a table of flags and
 * running that flag's function on it. The table starts with the engine's flags, and a game adds or
 * replaces entries before Parse is called. An empty string from a flag's function means success;
 * Parse stops at the first message and drops the half-filled Options. Settings from --set, from
 * settings files and from flags built by SwitchFlag or SettingFlag go into one list, in
 * command-line order and with duplicates kept.
 */
#include "engine/app/Options.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Printable.h"

#include "engine/settings/Settings.h"

namespace Engine {
namespace {
// Returns "" on success, else the message for the user. A negative number is rejected after it has
// been written to `out`, so callers copy `out` only when the message is empty.
std::string WholeAtLeastZero(const std::string& flag, const std::string& v, long long& out) {
    if (!ParseWhole(v, out) || out < 0) return flag + " needs a whole number >= 0, got '" + v + "'";
    return "";
}

// Strips blanks at both ends and keeps those inside: for "  a b " the first kept index is 2 and
// the last is 4, so 3 characters remain. A string of blanks alone returns early, which also means
// the second search cannot fail.
std::string Trim(const std::string& s) {
    const char* blanks = " \t\r";
    auto a = s.find_first_not_of(blanks);
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// A settings file is a few lines of text; anything larger is not one.
constexpr std::streamsize kMaxSettingsFile = 1 << 20;

// A settings file: KEY=VALUE lines; blank lines and lines starting with # are
// skipped. Only a regular file of text is read: a folder, a device or a pipe,
// one past the size limit, or a control byte (NUL included) is an error.
std::string ReadSettingsFile(const std::string& path, Options& o) {
    const std::string name = "settings file '" + Printable(path) + "'";
    std::error_code ec;
    // Checked before opening, because opening a pipe can block until something writes to it. The
    // error_code overloads report a bad path through `ec` instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (!std::filesystem::exists(path, ec)) return "cannot read " + name;
        return name + " is not a regular file";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + name;
    // One byte more than the limit is asked for: a file of exactly 1 MiB passes, while a larger
    // one fills the extra byte and is caught below without being read whole.
    std::string text(static_cast<size_t>(kMaxSettingsFile) + 1, '\0');
    in.read(text.data(), kMaxSettingsFile + 1);
    text.resize(static_cast<size_t>(in.gcount()));
    // A file shorter than the buffer ends the read with eof and fail set, which is the normal case
    // here; only bad() means a real read error.
    if (in.bad()) return "cannot read " + name;
    if (text.size() > static_cast<size_t>(kMaxSettingsFile))
        return name + " is larger than " + std::to_string(kMaxSettingsFile >> 10) + " KiB";
    return ParseSettingsText(text, name, o);
}
}  // namespace

// Lines read before a faulty one stay in `o.settings`, so a caller must not use the options after
// a non-empty answer. Blank and comment lines count in the reported line numbers.
std::string ParseSettingsText(const std::string& text, const std::string& name, Options& o) {
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        const std::string where = name + " line " + std::to_string(n);
        if (!line.empty() && line.back() == '\r') line.pop_back();  // CRLF line ends
        // The byte must be unsigned: as a signed char, UTF-8 bytes from 0x80 up would be negative
        // and fall below 0x20. This runs before the trim and the comment test, so control bytes in
        // comments are errors too.
        for (unsigned char c : line)
            if ((c < 0x20 && c != '\t') || c == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02x", c);
                return where + ": holds the control byte " + hex;
            }
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first '=', so "a = b=c" gives key "a" and value "b=c". The line is already
        // trimmed, so position 0 means an empty key; an empty value, as in "a=", is accepted.
        auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return where + ": needs KEY=VALUE, got '" + Printable(line) + "'";
        o.settings.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
    return "";
}

namespace {

std::vector<Flag> EngineFlags() {
    // Makes the function of a flag that just stores its text in one string field. The member
    // pointer is captured by value because the inner function outlives this call.
    auto text = [](std::string Options::*field) {
        return [field](const std::string& v, Options& o) {
            o.*field = v;
            return std::string();
        };
    };
    // --help has to be the last entry, since OptionParser::Add inserts new flags just before the
    // end.
    return {
        {"--headless", "", "run without a window (fixed frame time, no sound)",
         [](const std::string&, Options& o) {
             o.headless = true;
             return std::string();
         }},
        {"--assets", "DIR", "asset root; repeat to layer roots (later ones override)",
         [](const std::string& v, Options& o) {
             o.assetRoots.push_back(v);
             return std::string();
         }},
        {"--data-dir", "DIR", "where saved documents and local files live",
         [](const std::string& v, Options& o) {
             o.dataDir = v;
             return std::string();
         }},
        {"--seed", "N", "seed of the random source",
         [](const std::string& v, Options& o) {
             long long n = 0;
             std::string e = WholeAtLeastZero("--seed", v, n);
             if (e.empty()) o.seed = static_cast<unsigned long long>(n);
             return e;
         }},
        {"--scene", "NAME", "first scene (see the list below)", text(&Options::scene)},
        {"--frames", "N", "stop after N frames",
         [](const std::string& v, Options& o) {
             long long n = 0;
             std::string e = WholeAtLeastZero("--frames", v, n);
             if (e.empty()) o.frames = n;
             return e;
         }},
        {"--seconds", "S", "stop after S seconds of game time",
         [](const std::string& v, Options& o) {
             double d = 0;
             if (!ParseFinite(v, d) || d < 0) return "--seconds needs a number >= 0, got '" + v + "'";
             o.seconds = d;
             return std::string();
         }},
        {"--input", "FILE", "script of touches: '<seconds> <finger> <down|move|up|back> [x y]'",
         text(&Options::inputFile)},
        {"--log", "FILE", "also write the log to FILE", text(&Options::logFile)},
        {"--screenshot", "FILE", "write a PNG of the last frame at the end",
         [](const std::string& v, Options& o) {
             o.screenshotFile = v;
             o.outputFiles.emplace_back("--screenshot", v);
             return std::string();
         }},
        {"--window-size", "WxH", "window size in pixels (default 540x960)",
         [](const std::string& v, Options& o) {
             auto x = v.find('x');
             long long w = 0, h = 0;
             // The missing 'x' is tested first, as the substr calls rely on a real position. For
             // "540x960", x is 3, giving "540" and "960". The limits, 90 to 8192 wide and 160 to
             // 8192 high, also keep the casts to int lossless.
             if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h) ||
                 w < 90 || h < 160 || w > 8192 || h > 8192)
                 return "--window-size needs WxH (for example 540x960), got '" + v + "'";
             o.windowWidth = static_cast<int>(w);
             o.windowHeight = static_cast<int>(h);
             return std::string();
         }},
        {"--clock", "ISO-8601", "start the wall clock at this time", text(&Options::clock)},
        {"--set", "KEY=VALUE", "a run setting (repeatable; the settings are listed below)",
         [](const std::string& v, Options& o) {
             auto eq = v.find('=');
             if (eq == std::string::npos || eq == 0) return "--set needs KEY=VALUE, got '" + v + "'";
             // Unlike lines of a settings file, key and value are taken as typed, blanks included.
             o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
             return std::string();
         }},
        {"--settings", "FILE", "run settings from FILE, one KEY=VALUE a line (# comments)",
         ReadSettingsFile},
        {"--help", "", "this text",
         [](const std::string&, Options& o) {
             o.help = true;
             return std::string();
         }},
    };
}
}  // namespace

OptionParser::OptionParser() : _flags(EngineFlags()) {}

void OptionParser::Add(Flag flag) {
    auto it = std::find_if(_flags.begin(), _flags.end(), [&](const Flag& f) { return f.name == flag.name; });
    // A replaced flag keeps its place in the help text. The insert relies on the table never being
    // empty, which the constructor ensures.
    if (it != _flags.end()) *it = std::move(flag);
    else _flags.insert(_flags.end() - 1, std::move(flag));  // --help stays last
}

std::optional<Options> OptionParser::Parse(const std::vector<std::string>& args, std::string& error) const {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string name = a == "-h" ? "--help" : a;
        // The lookup uses the long name, while messages quote `a`, so a user who typed -h sees
        // what was typed.
        auto it = std::find_if(_flags.begin(), _flags.end(), [&](const Flag& f) { return f.name == name; });
        if (it == _flags.end()) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        std::string value;
        if (!it->value.empty()) {
            // An argument starting with "--" is not taken as a value, so "--scene --headless"
            // reports a missing value. A single dash passes: "--seconds -1" reaches the flag's own
            // range check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs a value (" + it->value + ")";
                return std::nullopt;
            }
            value = args[++i];
            // An empty value is never meant: "--data-dir ''" must not fall back to the real save.
            if (value.empty()) {
                error = "option " + a + " needs a value (" + it->value + "), got ''";
                return std::nullopt;
            }
        }
        if (std::string e = it->apply(value, o); !e.empty()) {
            error = e;
            return std::nullopt;
        }
    }
    return o;
}

std::string OptionParser::FlagLines() const {
    std::string out;
    for (const Flag& f : _flags) {
        std::string head = "  " + f.name + (f.value.empty() ? "" : " " + f.value);
        // Help texts line up at column 24: "  --seed N" has 10 characters and gets 14 spaces. A
        // head of 24 or more gets two spaces, so it never touches its help text.
        if (head.size() < 24) head.resize(24, ' ');
        else head += "  ";
        out += head + f.help + "\n";
    }
    return out;
}

// The empty value name makes Parse take no argument for this flag, so the setting is the fixed
// "1".
Flag SwitchFlag(std::string name, std::string setting, std::string help) {
    return {std::move(name), "", std::move(help), [setting](const std::string&, Options& o) {
                o.settings.emplace_back(setting, "1");
                return std::string();
            }};
}

Flag SettingFlag(std::string name, std::string value, std::string setting, std::string help, bool output) {
    // `name` is copied, not moved, because the lambda captures it afterwards; a move here would
    // leave outputFiles with an empty flag name. An output path goes into both lists.
    return {name, std::move(value), std::move(help), [name, setting, output](const std::string& v, Options& o) {
                o.settings.emplace_back(setting, v);
                if (output) o.outputFiles.emplace_back(name, v);
                return std::string();
            }};
}

// A game's own flags are unknown to this fresh parser and fail as unknown options.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    return OptionParser().Parse(args, error);
}

}  // namespace Engine
