// The bot from an empty data folder, as a new player: it does what the
// battle overlay asks and taps what the menu hints point at. The analytics
// file and the stored tutorial document tell how far it got.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

struct TutorialRun {
    std::string document;             // the stored "Tutorial" document
    std::vector<std::string> events;  // "start tutorial_moving", "finish ..."
};

TutorialRun Play(const std::string& settings) {
    Support::TempDir dir("tutorial-run");
    const std::string analytics = (dir / "events.jsonl").string();
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + TANKFALL_BINARY +
                            " --headless --autoplay --seed 1 --clock 2026-03-01T10:00:00Z --data-dir " +
                            (dir / "data").string() + " --analytics " + analytics + " " + settings + " >/dev/null 2>&1";
    TutorialRun run;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(analytics);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || j.value("name", "") != "tutorial") continue;
        const std::string param = j.value("parameter", "");
        run.events.push_back((param == "total_start" ? "start " : "finish ") + j.value("value", ""));
    }
    std::ifstream doc(dir / "data" / "prefs" / "Tutorial");
    std::getline(doc, run.document);
    return run;
}

/// Whether `want` appears in `got` in its order (repeats in between allowed:
/// the fight step reports at every visit of the menu).
bool InOrder(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    size_t at = 0;
    for (const auto& e : got)
        if (at < want.size() && e == want[at]) ++at;
    return at == want.size();
}

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += e + "\n";
    return s;
}

const std::vector<std::string> BattleTrack = {
    "start tutorial_moving",       "finish tutorial_moving",  "start tutorial_switch_skill",
    "finish tutorial_switch_skill", "start tutorial_timeout",  "finish tutorial_timeout",
    "start tutorial_claim_chest",   "finish tutorial_claim_chest", "start tutorial_open_chest"};

const std::vector<std::string> MenuTrack = {
    "finish tutorial_claim_chest",  "start tutorial_unlock_skill",  "finish tutorial_unlock_skill",
    "start tutorial_upgrade_skill", "finish tutorial_upgrade_skill", "start tutorial_tank",
    "finish tutorial_tank",         "start tutorial_upgrade_tank",  "finish tutorial_upgrade_tank",
    "start tutorial_fight",         "finish tutorial_fight",        "start tutorial_unlock_dungeon",
    "finish tutorial_unlock_dungeon", "start tutorial_quest"};

TEST(TutorialRun, ThreeBattlesPassTheBattleTrackAndOpenTheFirstChest) {
    const TutorialRun run = Play("--set autoplay.battles=3");
    const auto doc = nlohmann::json::parse(run.document, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << run.document;
    EXPECT_EQ(doc["dataInGame"], 0) << "the battle track is done";
    ASSERT_GE(run.events.size(), BattleTrack.size()) << Join(run.events);
    EXPECT_EQ(std::vector<std::string>(run.events.begin(), run.events.begin() + BattleTrack.size()), BattleTrack)
        << Join(run.events);
    EXPECT_TRUE(InOrder(run.events, {"finish tutorial_claim_chest", "start tutorial_unlock_skill"}))
        << "the first chest was opened in the menu:\n" << Join(run.events);
}

// Sessions with breaks on the run's clock (chest timers run out between
// them), up to stage 12, where the last step ends.
TEST(TutorialRun, ALongerRunWalksTheMenuTrackToItsEnd) {
    const TutorialRun run = Play("--seconds 30000 --set autoplay.untilStage=12 --set autoplay.sessionMinutes=4 "
                                 "--set autoplay.battles=30");
    EXPECT_EQ(run.document, R"({"dataInGame":0,"dataMainMenu":0})");
    std::vector<std::string> all = BattleTrack;
    all.insert(all.end(), MenuTrack.begin(), MenuTrack.end());
    EXPECT_TRUE(InOrder(run.events, all)) << Join(run.events);
}

}  // namespace
