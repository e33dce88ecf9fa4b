/*
 * Runs the game binary as a child process with many command lines and checks its exit code, its
 * error text and the JSON summary on its output. The fixture gives each test a temporary folder,
 * and one helper starts the binary through the shell and collects both output streams. The option
 * parser tests skip the process: they call the parser directly and compare the options it returns
 * or the message it leaves. Because flags and settings files feed one ordered list of settings,
 * several tests compare that list entry by entry.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Options.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {
struct Result {
    // Stays -1 unless the child exits normally, so a crash by signal can't be mistaken for one of
    // the program's own exit codes.
    int code = -1;
    std::string out, err;
    /// The summary line, or a discarded value when there is none.
    nlohmann::json Summary() const {
        // The search runs from the end, so log lines with braces before the summary do no harm. It
        // relies on the summary being a flat object: with a nested one, the last brace would open
        // the inner object.
        auto at = out.rfind('{');
        if (at == std::string::npos) return nlohmann::json(nlohmann::json::value_t::discarded);
        // The false turns exceptions off: text that is not valid JSON also comes back as a
        // discarded value, so callers need just one check.
        return nlohmann::json::parse(out.substr(at), nullptr, false);
    }
};

class CommandLine : public ::testing::Test {
protected:

    // The command goes through the shell, so env is written as NAME=value words before the binary
    // and args may use quotes, as the empty folder name '' does. Output comes back through the
    // pipe, while errors go to a file because popen carries a single stream.
    Result Run(const std::string& args, const std::string& env = "") {
        std::string errFile = (dir / "stderr.txt").string();
        std::string cmd = "SDL_AUDIODRIVER=dummy " + env + " " + std::string(TANKFALL_BINARY) + " " + args + " 2>" +
                          errFile;
        FILE* p = ::popen(cmd.c_str(), "r");
        Result r;
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        // pclose waits for the child to end, so the error file is complete when it is read below.
        // The status is in wait format and needs the macros to yield the exit code.
        int status = ::pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream e(errFile);
        std::stringstream ss;
        ss << e.rdbuf();
        r.err = ss.str();
        return r;
    }
    // Begins with a space so that it can be appended straight to an argument string. It keeps a
    // run's data inside the test's own folder.
    std::string Data() const { return " --data-dir " + (dir / "data").string(); }

    Support::TempDir tmp{"cli"};
    // Must stay below tmp: members are initialised in declaration order, and this one is taken
    // from tmp.
    const fs::path& dir = tmp.path();
};
}  // namespace

// Everything named on the command line is checked before the run: exit 2, a
// message naming the culprit, and no summary (nothing ran).
TEST_F(CommandLine, BadFlagsPathsAndSettingsExitWithCode2BeforeTheRun) {
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "misspelt.txt") << "# bot\nautoplay=1\nautoplay.battle = 3\n";
    std::ofstream(dir / "broken.txt") << "autoplay\n";
    struct Case {
        std::string args;
        const char* named;  // the message names this
    } cases[] = {
        {"--bogus", "--bogus"},
        {"--headless --frames", "--frames"},
        {"--headless --frames ten", "ten"},
        {"--headless --seed -3", "-3"},
        {"--headless --seconds nan", "nan"},
        {"--headless --seconds inf", "inf"},
        {"--headless --seconds 1e999", "1e999"},
        {"--headless --data-dir ''", "--data-dir"},
        {"--headless --assets /nonexistent/assets", "/nonexistent/assets"},
        {"--headless --input /nonexistent/script.txt", "/nonexistent/script.txt"},
        {"--headless --clock notadate", "notadate"},
        {"--headless --scene NoSuchScene", "NoSuchScene"},
        {"--window-size 12", "12"},
        {"--headless --set autoplay.battle=3", "did you mean 'autoplay.battles'"},
        {"--headless --set autoplay.battles=0", "autoplay.battles"},
        {"--headless --set autoplay=maybe", "maybe"},
        {"--headless --set battle.timeLimit=nan", "battle.timeLimit"},
        {"--headless --set battle.timeLimit=12abc", "12abc"},
        {"--headless --frames 10 --screenshot /nonexistent/shot.png", "/nonexistent"},
        {"--headless --frames 10 --screenshot " + (dir / "folder").string(), "is a folder"},
        {"--headless --analytics /nonexistent/events.jsonl", "/nonexistent"},
        {"--headless --settings /nonexistent/settings.txt", "/nonexistent/settings.txt"},
        {"--headless --settings " + (dir / "misspelt.txt").string(), "did you mean 'autoplay.battles'"},
        {"--headless --settings " + (dir / "broken.txt").string(), "line 1"},
    };
    // Cases are independent, so EXPECT is used throughout and one failing command line does not
    // hide the rest.
    for (auto& c : cases) {
        // The case that tests --data-dir brings its own, so the temporary one is left out there.
        // For the case ending in --frames, the appended flag lands where the number should be, and
        // the message must still name --frames.
        Result r = Run(c.args + (c.args.find("--data-dir") == std::string::npos ? Data() : ""));
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_TRUE(r.Summary().is_discarded()) << c.args << " ran: " << r.out;
    }
}

TEST_F(CommandLine, HeadlessRunEndsWithOneJsonSummaryLine) {
    Result r = Run("--headless --frames 30 --seed 1" + Data());
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = r.Summary();
    EXPECT_EQ(j["frames"], 30);
    // Headless time advances by a fixed 1/60 second per frame: 30 frames make 0.5 seconds, however
    // fast the machine is.
    EXPECT_NEAR(j["seconds"].get<double>(), 0.5, 1e-3);
    EXPECT_EQ(j["errors"], 0);
    EXPECT_TRUE(j.contains("scene"));
    EXPECT_TRUE(j.contains("outcome"));
}

TEST_F(CommandLine, AssetErrorsEndAHeadlessRunWithCode4AndAreCounted) {
    // A broken stage table layered over the game's assets.
    fs::create_directories(dir / "broken/Collection");
    // The array and the object are never closed, so parsing must fail. The folder is passed as the
    // second --assets, and a later root wins over an earlier one for the same path.
    std::ofstream(dir / "broken/Collection/level_design_collection.json") << R"({"data": [)";
    Result r = Run("--headless --frames 30 --assets " + std::string(TANKFALL_SOURCE_DIR) + "/assets --assets " +
                   (dir / "broken").string() + Data());
    EXPECT_EQ(r.code, 4) << r.err;
    // The exact count is left open, since one broken table may lead to more than one logged error.
    EXPECT_GT(r.Summary()["errors"].get<int>(), 0) << r.out;
    EXPECT_NE(r.err.find("level_design_collection.json"), std::string::npos) << r.err;
}

TEST_F(CommandLine, AHeadlessRunStoppedByTheTimeCapExitsWith5AndSaysSo) {
    // Nobody plays the menu: only the cap ends the run.
    Result r = Run("--headless --seed 1" + Data());
    // The cap has an exit code of its own, so a script can tell a run that was cut off from one
    // that finished. At 60 frames per second, 600 seconds are 36000 frames, and the tolerance of
    // 0.05 allows for three of them.
    EXPECT_EQ(r.code, 5) << r.err;
    EXPECT_NEAR(r.Summary()["seconds"].get<double>(), 600, 0.05);
    EXPECT_NE(r.err.find("time cap"), std::string::npos) << r.err;
    // A length asked for is no cap.
    EXPECT_EQ(Run("--headless --seconds 2" + Data()).code, 0);
}

TEST_F(CommandLine, HelpListsTheRegisteredScenesSettingsAndExitCodes) {
    Result r = Run("--help");
    ASSERT_EQ(r.code, 0);
    // Returns the whole line that begins with start, without its line break, or an empty string.
    // The leading break in the search pins the match to a line start, so the very first line of
    // the output can't be found. On the last line the second find may give npos; the length is
    // then huge and substr stops at the end of the text.
    auto line = [&](const std::string& start) {
        auto at = r.out.find("\n" + start);
        return at == std::string::npos ? std::string() : r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
    };
    // Exactly the registered scenes.
    std::string registered;
    {
        // The expected list comes from the same registration hook the game uses, run on a world
        // inside the test process. A newly registered scene therefore needs no change here.
        Engine::World world;
        Game::Hooks().registerScenes(world);
        for (auto& s : world.SceneNames()) registered += (registered.empty() ? "" : ", ") + s;
    }
    EXPECT_EQ(line("Scenes:"), "Scenes: " + registered + " (first: " + Game::FirstScene() + ")");
    // The entries for 4 and 5 include the line break and the indent, so they match rows of the
    // exit code table and not digits elsewhere in the text.
    for (const char* s : {"--autoplay", "--analytics FILE", "battle.timeLimit", "autoplay.battles", "ads.failOpen",
                          "rating.launchFail", "\n  4  ", "\n  5  "})
        EXPECT_NE(r.out.find(s), std::string::npos) << s;
}

TEST_F(CommandLine, ScreenshotRunsCloseWhatTheyOpen) {
    // Under the sanitizer build LeakSanitizer reports anything left open.
    Result r = Run("--headless --frames 20 --screenshot " + (dir / "shot.png").string() + Data(),
                   "ASAN_OPTIONS=detect_leaks=1");
    // A build without AddressSanitizer ignores the variable, so there the test checks the exit
    // code and the picture file alone.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

TEST(OptionParser, ASettingsFileGivesItsLinesInOrderBeforeLaterSets) {
    Support::TempDir tmp("settings-file");
    // Covers a comment, an empty line and blanks around both key and value; none of these may
    // reach the parsed settings.
    std::ofstream(tmp / "run.txt") << "# balance run\n\n  autoplay.stage = 12 \nads.noFill=1\n";
    std::string err;
    auto o = Engine::ParseOptions({"--settings", (tmp / "run.txt").string(), "--set", "autoplay.stage=3"}, err);
    ASSERT_TRUE(o) << err;
    using KV = std::vector<std::pair<std::string, std::string>>;
    // Duplicates are kept, not merged: autoplay.stage appears with 12 and then with 3. A caller
    // that applies the list in order ends with the value from the command line.
    EXPECT_EQ(o->settings, (KV{{"autoplay.stage", "12"}, {"ads.noFill", "1"}, {"autoplay.stage", "3"}}));
}

TEST(OptionParser, OnlyASmallRegularFileOfTextIsASettingsFile) {
    Support::TempDir tmp("settings-hostile");
    // Takes a std::string so that NUL bytes survive, and writes in binary mode so that line ends
    // reach the file unchanged. It returns the path for direct use in the table.
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(tmp / name, std::ios::binary) << bytes;
        return (tmp / name).string();
    };
    fs::create_directories(tmp / "folder");
    // The NUL text needs its length spelt out, as a plain literal would stop at the NUL: 16
    // characters up to the 1, then the NUL, the 2 and the line break make 19. The literal is split
    // because \02 would be read as one octal escape. The large file has 1048577 bytes, one more
    // than 1024 KiB. A device such as /dev/zero never ends, so it has to be refused by its kind
    // and not by reading it.
    struct Case {
        const char* name;
        std::string path;
        const char* says;
    } cases[] = {
        {"a folder", (tmp / "folder").string(), "is not a regular file"},
        {"a device", "/dev/zero", "is not a regular file"},
        {"a NUL inside a value", write("nul.txt", std::string("autoplay.stage=1\0" "2\n", 19)), "line 1: holds the control byte 0x00"},
        {"an escape byte", write("esc.txt", "# fine\nautoplay.stage=\x1b[2J3\n"), "line 2: holds the control byte 0x1b"},
        {"too large", write("big.txt", std::string((1 << 20) + 1, '#')), "is larger than 1024 KiB"},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_FALSE(Engine::ParseOptions({"--settings", c.path}, err)) << c.name;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
        // The message may be printed to a terminal, so the offending byte must appear as text. The
        // loop variable is unsigned because a signed char would make UTF-8 bytes negative and thus
        // smaller than 0x20.
        for (unsigned char ch : err) EXPECT_FALSE(ch < 0x20 || ch == 0x7f) << c.name << ": raw control byte in the message";
    }
    // CRLF line ends and tabs are text; a bad line is shown with its control bytes escaped.
    std::string err;
    auto o = Engine::ParseOptions({"--settings", write("crlf.txt", "autoplay.stage\t= 4\r\n")}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->settings.at(0), (std::pair<std::string, std::string>{"autoplay.stage", "4"}));
    // Check returns a message only when it objects. An accepted key would give the empty string
    // here, and the search below would fail.
    std::string bad = Engine::Settings::Check("no.such\x1b[31m", "1").value_or("");
    EXPECT_NE(bad.find("\\x1b[31m"), std::string::npos) << bad;
}

TEST(OptionParser, ParsesRepeatedRootsSettingsAndGameFlags) {
    Engine::OptionParser parser;
    parser.Add(Engine::SwitchFlag("--fast", "speed.fast", "go fast"));
    // An output flag is recorded twice: as a setting for the game and, under the flag's own name,
    // in outputFiles.
    parser.Add(Engine::SettingFlag("--events", "FILE", "events.file", "events to FILE", /*output=*/true));
    std::string err;
    auto o = parser.Parse({"--assets", "a", "--assets", "b", "--set", "ads.fill=none", "--window-size", "720x1280",
                           "--seconds", "2.5", "--fast", "--events", "e.jsonl"},
                          err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->assetRoots, (std::vector<std::string>{"a", "b"}));
    using KV = std::vector<std::pair<std::string, std::string>>;
    // Game flags join the same list as --set, in command line order. A switch takes no value and
    // is stored as 1.
    EXPECT_EQ(o->settings, (KV{{"ads.fill", "none"}, {"speed.fast", "1"}, {"events.file", "e.jsonl"}}));
    EXPECT_EQ(o->outputFiles, (KV{{"--events", "e.jsonl"}}));
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_NE(parser.FlagLines().find("--events FILE"), std::string::npos);
    // The engine alone knows no game flag.
    EXPECT_FALSE(Engine::ParseOptions({"--fast"}, err));
    EXPECT_NE(err.find("--fast"), std::string::npos);
}
