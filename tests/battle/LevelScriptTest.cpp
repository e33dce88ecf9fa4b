/*
 * Checks the level script text format: text goes through ParseLevelScript, and the turns, pauses
 * and enemy counts that come out are compared with hand-written rows. The pause field and the slot
 * placement are also called on their own, so a broken rule there shows up apart from the parser.
 * The limit check takes an already parsed script, which means that parsing itself accepts
 * oversized text. No world or scene is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/LevelData.h"

using Manager::ParseLevelScript;
using Manager::SlotViewportX;

namespace {
struct Turn {
    std::vector<std::string> keys;
    float pause;
};
// The enemies value counts non-empty keys only, so it can be lower than the number of slots.
struct ScriptCase {
    const char* name;
    std::string text;
    std::vector<Turn> turns;
    int enemies;
};

// The last comma-separated field of a line is the pause and the ones before it are slots: "A,,B,3"
// gives the keys "A", "" and "B" and a pause of 3. A line without a comma is a pause alone.
const std::vector<ScriptCase> kCases = {
    {"middle slot empty", "A,,B,3", {{{"A", "", "B"}, 3}}, 2},
    {"trailing line feed adds an empty turn", "A,B,2\n", {{{"A", "B"}, 2}, {{}, 0}}, 2},
    {"fractional pause is 0", "A,B,2.5", {{{"A", "B"}, 0}}, 2},
    {"blank and carriage return around the pause", "A,B, 4\r\nC,D,4 ", {{{"A", "B"}, 4}, {{"C", "D"}, 4}}, 4},
    {"keys are verbatim", " A,B\r,1", {{{" A", "B\r"}, 1}}, 2},
    {"lone number waits", "5\nA,B,1", {{{}, 5}, {{"A", "B"}, 1}}, 2},
    {"carriage return alone does not split", "A,1\rB,2", {{{"A", "1\rB"}, 2}}, 2},
    {"unparsable pause is 0", "A,B,x", {{{"A", "B"}, 0}}, 2},
    {"missing pause is 0", "A,B,", {{{"A", "B"}, 0}}, 2},
    {"empty text is one empty turn", "", {{{}, 0}}, 0},
    {"only empty slots", ",,,2", {{{"", "", ""}, 2}}, 0},
};
}  // namespace

TEST(LevelScript, ParsesTurnsAsTable) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto wave = ParseLevelScript(c.text);
        // Must stop the test on a mismatch, because the loop below indexes the parsed turns by the
        // expected count.
        ASSERT_EQ(wave.turnData.size(), c.turns.size());
        for (size_t i = 0; i < c.turns.size(); ++i) {
            EXPECT_EQ(wave.turnData[i].enemyKey, c.turns[i].keys) << "turn " << i;
            EXPECT_FLOAT_EQ(wave.turnData[i].timePerTurn, c.turns[i].pause) << "turn " << i;
        }
        EXPECT_EQ(wave.EnemyCount(), c.enemies);
    }
}

TEST(LevelScript, PauseFieldRules) {
    struct P {
        const char* field;
        int seconds;
    };
    // Only a whole number with an optional sign counts, once surrounding blanks are dropped. A
    // value too large for an int gives 0 and is not clamped, while a negative one passes through.
    for (auto [field, seconds] : std::vector<P>{{"3", 3}, {" 4\r", 4}, {"2.5", 0}, {"-2", -2}, {"+7", 7},
                                               {"1e3", 0}, {"99999999999", 0}, {"4 4", 0}, {"", 0}})
        EXPECT_EQ(Manager::ParsePauseSeconds(field), seconds) << '"' << field << '"';
}

TEST(LevelScript, SlotPlacement) {
    // Three slots: 0.2, 0.5, 0.8; five slots in 0.15 steps; one slot in the centre.
    EXPECT_FLOAT_EQ(SlotViewportX(0, 3, 0.2f), 0.2f);
    EXPECT_FLOAT_EQ(SlotViewportX(2, 3, 0.2f), 0.8f);
    // The margin of 0.2 on both sides leaves 0.6 of the width; five slots have four gaps, so each
    // is 0.6 / 4 = 0.15.
    const float five[] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(SlotViewportX(j, 5, 0.2f), five[j], 1e-6f) << j;
    EXPECT_FLOAT_EQ(SlotViewportX(0, 1, 0.2f), 0.5f);
}

TEST(LevelScript, LimitsOfAScript) {
    auto line = [](size_t slots, const char* key) {
        std::string l;
        for (size_t i = 0; i < slots; ++i) l += std::string(key) + ",";
        return l + "0";
    };
    // The line feed goes between lines and not after the last, since a trailing one would add an
    // empty turn and push the longest script over its limit.
    auto lines = [](size_t n, const std::string& l) {
        std::string t;
        for (size_t i = 0; i < n; ++i) t += (i ? "\n" : "") + l;
        return t;
    };
    struct L {
        const char* name;
        std::string text;
        const char* fault;  // empty: within the limits
    };
    // Empty slots count towards the width but not towards the enemies. Twenty lines of ten make
    // exactly 200 enemies, and one more line with a single key makes 201 while staying far below
    // the line limit.
    const std::vector<L> cases = {
        {"widest line", line(Manager::kMaxSlotsPerTurn, "A"), ""},
        {"one slot too many", "B,0\n" + line(Manager::kMaxSlotsPerTurn + 1, ""), "line 2 has 11 slots"},
        {"a thousand creeps in one turn", line(1000, "A"), "line 1 has 1000 slots"},
        {"longest script", lines(Manager::kMaxTurnsPerWave, "A,A,1"), ""},
        {"one line too many", lines(Manager::kMaxTurnsPerWave + 1, "5"), "101 lines"},
        {"most enemies", lines(20, line(10, "A")), ""},
        {"one enemy too many", lines(20, line(10, "A")) + "\nA,0", "201 enemies"},
    };
    for (const auto& c : cases) {
        const std::string fault = Manager::CheckLevelScriptLimits(ParseLevelScript(c.text));
        // Needs its own branch: searching for an empty string succeeds in any text, so a wrongly
        // reported fault would pass.
        if (*c.fault == 0)
            EXPECT_EQ(fault, "") << c.name;
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
}
