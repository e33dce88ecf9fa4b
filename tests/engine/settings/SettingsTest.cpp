/*
 * Holds the settings code to its declarations: raw strings are checked against type and range,
 * handles give typed values or their defaults, and the help text is built from the same
 * declarations. The handles below are constants shared by the tests, while the values set through
 * Settings are shared state that the fixture wipes before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/settings/Settings.h"

namespace {
const Engine::SwitchSetting Loud{{.key = "test.loud", .help = "makes noise"}};
const Engine::WholeSetting Count{{.key = "test.count", .fallback = 3, .min = 1, .max = 9, .help = "how many"}};
const Engine::NumberSetting Speed{{.key = "test.speed", .fallback = 1.5, .min = 0, .max = 10, .help = "how fast"}};
const Engine::TextSetting Name{{.key = "test.name", .fallback = "bob", .help = "who"}};
const Engine::ChoiceSetting Mode{
    {.key = "test.mode", .fallback = "local", .choices = {"local", "null"}, .help = "how"}};

class DeclaredSettings : public ::testing::Test {
protected:
    // Drops the values that were set but not the declarations: the tests still expect test.count
    // and the others to be known after it.
    void SetUp() override { Engine::Settings::Clear(); }
    void TearDown() override { Engine::Settings::Clear(); }
};
}  // namespace

TEST_F(DeclaredSettings, ValuesAreCheckedAgainstTheirDeclaration) {
    using Engine::Settings;
    struct Case {
        const char* key;
        const char* value;
        bool good;
    } cases[] = {
        {"test.loud", "1", true},      {"test.loud", "off", true},   {"test.loud", "2", false},
        {"test.count", "9", true},     {"test.count", "10", false},  {"test.count", "2.5", false},
        {"test.count", "", false},     {"test.count", " 3", false},  {"test.count", "99999999999999999999", false},
        {"test.speed", "0.25", true},  {"test.speed", "-1", false},  {"test.speed", "nan", false},
        {"test.speed", "inf", false},  {"test.speed", "1e400", false}, {"test.name", "anything at all", true},
        {"test.mode", "null", true},   {"test.mode", "nul", false},  {"test.nmae", "x", false},
    };
    for (auto& c : cases) {
        auto error = Settings::Check(c.key, c.value);
        EXPECT_EQ(!error.has_value(), c.good) << c.key << "=" << c.value << ": " << error.value_or("");
        if (error) {
            EXPECT_NE(error->find(c.key), std::string::npos) << *error;
        }
    }
    // Two swapped letters are close enough to a declared key to earn a suggestion; a wholly
    // different key is refused without one.
    EXPECT_NE(Settings::Check("test.nmae", "x")->find("did you mean 'test.name'"), std::string::npos);
    EXPECT_EQ(Settings::Check("zzz.unrelated", "x")->find("did you mean"), std::string::npos);
}

TEST_F(DeclaredSettings, HandlesReadTheValueOrTheirDefault) {
    EXPECT_EQ(Loud.Get(), false);
    EXPECT_EQ(Count.Get(), 3);
    EXPECT_DOUBLE_EQ(Speed.Get(), 1.5);
    EXPECT_EQ(Name.Get(), "bob");
    EXPECT_EQ(Mode.Get(), "local");
    Engine::Settings::Set("test.mode", "null");
    EXPECT_EQ(Mode.Get(), "null");
    Engine::Settings::Set("test.loud", "yes");
    Engine::Settings::Set("test.count", "7");
    Engine::Settings::Set("test.speed", "2");
    Engine::Settings::Set("test.name", "ann");
    EXPECT_EQ(Loud.Get(), true);
    EXPECT_EQ(Count.Get(), 7);
    EXPECT_DOUBLE_EQ(Speed.Get(), 2);
    EXPECT_EQ(Name.Get(), "ann");
    // A value set past the checks (code, tests) never reaches a reader out of range.
    Engine::Settings::Set("test.count", "500");
    Engine::Settings::Set("test.speed", "nan");
    // An out-of-range value is replaced by the declared default, not clamped: 500 against 1..9
    // reads as 3, not 9.
    EXPECT_EQ(Count.Get(), 3);
    EXPECT_DOUBLE_EQ(Speed.Get(), 1.5);
    // Reading by key uses the fallback passed in the call, so the stored nan gives 4 here while
    // the handle gives its declared 1.5.
    EXPECT_DOUBLE_EQ(Engine::Settings::GetNumber("test.speed", 4), 4);
}

TEST_F(DeclaredSettings, DescribeListsTypeRangeDefaultAndHelp) {
    std::string text = Engine::Settings::Describe();
    EXPECT_NE(text.find("test.count (1..9, default 3)"), std::string::npos) << text;
    EXPECT_NE(text.find("how fast"), std::string::npos) << text;
}
