#include "engine/app/Options.h"

#include <cstdlib>

namespace Engine {
namespace {
bool ParseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end) return false;
    out = v;
    return true;
}
}  // namespace

std::string UsageText() {
    return "Usage: tankfall [options]\n"
           "  --headless            run without a window (fixed frame time, no sound)\n"
           "  --assets DIR          asset root; repeat to layer roots (later ones override)\n"
           "  --data-dir DIR        where saved documents and local files live\n"
           "  --seed N              seed of the random source\n"
           "  --scene NAME          first scene (MainScene, InGame, Dungeon, testLogin)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds\n"
           "  --autoplay            a bot plays the game\n"
           "  --input FILE          script of touches: '<seconds> <finger> <down|move|up|back> [x y]'\n"
           "  --log FILE            also write the log to FILE\n"
           "  --analytics FILE      write analytics events as JSON lines to FILE\n"
           "  --screenshot FILE     write a PNG of the last frame at the end\n"
           "  --window-size WxH     window size in pixels (default 540x960)\n"
           "  --clock ISO-8601      start the wall clock at this time\n"
           "  --set KEY=VALUE       a run setting (repeatable)\n"
           "  --help                this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetRoots.push_back(v);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0) {
                error = "--seed needs a whole number >= 0, got '" + v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0) {
                error = "--frames needs a whole number >= 0, got '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double d;
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, d) || d < 0) {
                error = "--seconds needs a number >= 0, got '" + v + "'";
                return std::nullopt;
            }
            o.seconds = d;
        } else if (a == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else if (a == "--analytics") {
            if (!value(o.analyticsFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (a == "--clock") {
            if (!value(o.clock)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (a == "--window-size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long long w, h;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 90 ||
                h < 160 || w > 8192 || h > 8192) {
                error = "--window-size needs WxH (for example 540x960), got '" + v + "'";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs KEY=VALUE, got '" + v + "'";
                return std::nullopt;
            }
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace Engine
