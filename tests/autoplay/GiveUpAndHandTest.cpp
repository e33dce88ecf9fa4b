// The bot's own rules: when a round of taps means it gets nowhere, and how a
// less skilled hand drags and lifts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/BattleHand.h"

namespace {
// Repeats the round, which must not be empty, up to exactly `total` taps. A non-empty `first`
// takes the place of the round's first tap: with "Claim" and the round of three, the list runs
// Claim, PlayButton, OkButton, TabBattle and so on.
std::vector<std::string> Taps(const std::vector<std::string>& round, int total, const std::string& first = "") {
    std::vector<std::string> taps;
    if (!first.empty()) taps.push_back(first);
    while (static_cast<int>(taps.size()) < total) taps.push_back(round[taps.size() % round.size()]);
    return taps;
}
}  // namespace

TEST(BotGiveUp, ARoundOfAFewControlsTappedOverAndOver) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        int period;
    };
    // The period is the length of the shortest repeating round, and 0 means no loop was found. The
    // cases pin both limits: 40 taps give 3 where 39 give 0, and a round of four counts where one
    // of five does not.
    const Case cases[] = {
        {"PLAY, the notice, the tab: a round of three", Taps({"TabBattle", "PlayButton", "OkButton"}, 40), 3},
        {"two controls in turn", Taps({"UseGem", "ChestSlot0"}, 40), 2},
        {"a round of four", Taps({"a", "b", "c", "d"}, 40), 4},
        {"a round of five is errands, not a loop", Taps({"a", "b", "c", "d", "e"}, 40), 0},
        {"too few taps to tell", Taps({"TabBattle", "PlayButton", "OkButton"}, 39), 0},
        {"one odd tap in the window", Taps({"TabBattle", "PlayButton", "OkButton"}, 40, "Claim"), 0},
        {"one control alone (the taps-in-a-row rule gives up on it)", Taps({"PlayButton"}, 40), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay::RepeatingPeriod(c.taps), c.period) << c.name;
}

TEST(BattleHand, SharpHandFollowsAtOnceAndAnUnskilledOneLags) {
    Autoplay::BattleHand sharp({.skill = 1, .seed = 3});
    EXPECT_EQ(sharp.Aim(500, 100, 720, 1.0 / 60), 500) << "skill 1 goes straight to the target";
    EXPECT_TRUE(sharp.LiftForSkill(true, 1.0 / 60)) << "and lifts the frame the skill is ready";

    Autoplay::BattleHand slow({.skill = 0.6, .seed = 3});
    float x = 100;
    int frames = 0;
    // Stops once the hand is within 144 of the target (720 * 0.2), so from 100 it has to reach at
    // least 356. The cap of 600 frames ends the loop if the hand never arrives.
    for (; frames < 600 && std::abs(x - 500) > 720 * 0.2f; ++frames) x = slow.Aim(500, x, 720, 1.0 / 60);
    EXPECT_GT(frames, 5) << "a person drags over a few frames";
    EXPECT_LT(frames, 60) << "but gets there within a second";

    int waited = 0;
    while (!slow.LiftForSkill(true, 0.1) && waited < 100) ++waited;
    // Each refused call stands for 0.1 s, so 1.2 s is 12 calls, with one to spare.
    EXPECT_LE(waited, 13) << "lifts within the most wait of its skill (1.2 s at 0.6)";
    EXPECT_FALSE(slow.LiftForSkill(false, 0.1)) << "nothing to release";
}
