#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "BattleFixture.h"

using namespace BattleTest;

namespace {
struct RunResult {
    int exitCode;
    std::string out;
};

/// Runs the game as a player who has finished the tutorials (the battle runs without the tutorial's overlay).
RunResult RunGame(const std::string& args) {
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + TANKFALL_BINARY + " --set tutorial.done=1 " + args +
                      " 2>/dev/null";
    RunResult r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

nlohmann::json SummaryLine(const std::string& out) {
    size_t end = out.find_last_not_of('\n');
    size_t start = out.rfind('\n', end);
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1), nullptr, false);
}
}  // namespace

TEST(BattleCommandLine, FixtureStageIsWonHeadless) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tankfall-battleflow-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string log = (dir / "run.log").string(), analytics = (dir / "analytics.jsonl").string();
    auto r = RunGame("--headless --scene InGame --seed 1 --seconds 12 --assets " + FixtureDir() + " --data-dir " +
                     (dir / "data").string() + " --log " + log + " --analytics " + analytics);
    // The fixture pack holds the battle's tables only: its missing sounds and
    // tank are logged as errors, which a headless run reports with code 4.
    ASSERT_EQ(r.exitCode, 4) << r.out;
    auto summary = SummaryLine(r.out);
    ASSERT_FALSE(summary.is_discarded()) << r.out;
    EXPECT_EQ(summary["scene"], "InGame");
    EXPECT_EQ(summary["outcome"], "victory");
    EXPECT_EQ(summary["stage"], 1);
    EXPECT_EQ(summary["experience"], 8 * 15 + 50);

    std::string text = ReadFile(log);
    EXPECT_NE(text.find("Victory"), std::string::npos);
    EXPECT_NE(text.find("victory"), std::string::npos);

    auto lines = ReadLines(analytics);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], R"({"name":"campaign_total","parameter":"total_start","value":"campaign_level_1"})");
    fs::remove_all(dir);
}

TEST(BattleCommandLine, ClaimedVictoryReportsStartDurationAndSuccess) {
    // The game's own assets with the fixture stage over them: the full battle
    // screens run and the bot claims the victory. The duration follows game
    // time whether or not a start of the clock is given.
    namespace fs = std::filesystem;
    for (std::string clock : {" --clock 2026-03-01T10:00:00Z", ""}) {
        fs::path dir = fs::temp_directory_path() / ("tankfall-battleflow-cli3-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string analytics = (dir / "analytics.jsonl").string();
        auto r = RunGame("--headless --autoplay --scene InGame --seed 1 --seconds 25" + clock + " --assets " +
                         std::string(TANKFALL_SOURCE_DIR) + "/assets --assets " + FixtureDir() + " --data-dir " +
                         (dir / "data").string() + " --analytics " + analytics);
        ASSERT_EQ(r.exitCode, 0) << clock << r.out;
        EXPECT_EQ(SummaryLine(r.out)["outcome"], "victory");
        std::vector<std::string> battle;
        for (const auto& l : ReadLines(analytics))
            if (l.find("campaign_") != std::string::npos) battle.push_back(l);
        // The last dummies die 8.5 s after the battle starts.
        ASSERT_EQ(battle.size(), 3u) << r.out;
        EXPECT_EQ(battle[0], R"({"name":"campaign_total","parameter":"total_start","value":"campaign_level_1"})");
        EXPECT_EQ(battle[1], R"({"name":"campaign_level_1","parameter":"success_duration","value":"8"})") << clock;
        EXPECT_EQ(battle[2], R"({"name":"campaign_level_1","parameter":"total_success","value":"times"})");
        fs::remove_all(dir);
    }
}

TEST(BattleCommandLine, TimeLimitDefeatThroughASetting) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tankfall-battleflow-cli2-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto r = RunGame("--headless --scene InGame --seconds 5 --set battle.timeLimit=3 --assets " + FixtureDir() +
                     " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 4) << r.out;  // the fixture pack's missing assets, as above
    auto summary = SummaryLine(r.out);
    EXPECT_EQ(summary["outcome"], "defeat");
    EXPECT_EQ(summary["experience"], 2 * 15);  // the first two dummies died at 2.5 s
    fs::remove_all(dir);
}

// The bot plays the real first stage under time limits on both sides of its
// last kill: whichever ending comes first, the run gets back to the menu.
TEST(BattleCommandLine, TimeLimitsAroundTheLastKillAlwaysEndInTheMenu) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tankfall-battleflow-limits-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::set<std::string> outcomes;
    for (int limit = 20; limit <= 40; ++limit) {
        SCOPED_TRACE("battle.timeLimit=" + std::to_string(limit));
        auto data = dir / std::to_string(limit);
        auto r = RunGame("--headless --autoplay --seed 1 --set battle.timeLimit=" + std::to_string(limit) +
                         " --data-dir " + data.string());
        EXPECT_EQ(r.exitCode, 0) << r.out;
        auto summary = SummaryLine(r.out);
        ASSERT_FALSE(summary.is_discarded()) << r.out;
        EXPECT_EQ(summary["scene"], "MainScene") << r.out;
        outcomes.insert(summary["outcome"].get<std::string>());
    }
    // The range covers both endings.
    EXPECT_EQ(outcomes, (std::set<std::string>{"defeat", "victory"}));
    fs::remove_all(dir);
}
