// The developer sandbox's tools in their scenes.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Options.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/Game.h"
#include "game/sandbox/Picker.h"
#include "game/sandbox/SandboxTools.h"
#include "game/userdata/UserDataBase.h"
#include "tests/support/DataDirTest.h"

using namespace Sandbox;
using UserData::UserDataBase;

namespace {

// Fixture for the sandbox scenes: each test gets a fresh data folder setup and a world with the
// game installed, and reaches the tools through the objects in the loaded scene.
class SandboxTest : public Support::DataDirTest {
protected:
    // The base set-up goes first, then the screen size, and the game is installed into the world
    // before a test asks for a scene by name.
    void SetUp() override {
        DataDirTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Options options;
        options.headless = true;
        Game::Install(world, options);
    }
    // Two frames follow the load, so a test looks at a scene that has already been running and not
    // at one just built.
    void Open(const char* scene) {
        world.LoadScene(scene);
        Frames(2);
    }
    // Every step has the same length, so game time depends only on the count: 300 frames are 5
    // seconds however fast the machine is.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    Engine::World world;
};

TEST_F(SandboxTest, TheViewerShowsOneBossAndPlaysTheChosenAnimationOnItOnly) {
    Open("SandboxEnemy");
    auto* viewer = world.FindObjectOfType<SandBoxEnemy>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->bossId->options().size(), viewer->bosses.size());
    EXPECT_EQ(viewer->creepId->options().size(), viewer->creep.size());
    auto* creepPicker = viewer->creepAnimation;
    ASSERT_TRUE(viewer->creep[0]->GetCurrent(0));
    // A picker's value is an index into its options. The name under that index must equal the
    // animation on track 0, or the picker would start out of step with the creep.
    EXPECT_EQ(creepPicker->options()[static_cast<size_t>(creepPicker->value())], viewer->creep[0]->GetCurrent(0)->animationName)
        << "the picker names what the creep plays";
    // Picking index 2 must leave that boss alone active, so the loop checks every boss, the hidden
    // ones too.
    viewer->bossId->SetValue(2);
    for (size_t i = 0; i < viewer->bosses.size(); ++i)
        EXPECT_EQ(viewer->bosses[i]->gameObject()->activeSelf(), i == 2) << i;
    const auto& names = viewer->bossAnimation->options();
    // The animation is looked up by name because the picker takes an index: if "skill" is the
    // fourth option, the value set below is 3.
    const auto skill = std::find(names.begin(), names.end(), "skill");
    ASSERT_NE(skill, names.end());
    int events = 0;
    // Subscribed before the animation is chosen, so events fired right at its start are counted as
    // well.
    viewer->bosses[2]->onEvent.Subscribe([&](Engine::TrackEntry&, const Engine::EventData&) { ++events; });
    viewer->bossAnimation->SetValue(static_cast<int>(skill - names.begin()));
    auto playing = viewer->bosses[2]->GetCurrent(0);
    ASSERT_TRUE(playing);
    EXPECT_EQ(playing->animationName, "skill");
    EXPECT_TRUE(playing->loop);
    // Boss 1 has been hidden since the second choice. The new animation must reach only the boss
    // on show, not the whole list.
    EXPECT_NE(viewer->bosses[1]->GetCurrent(0)->animationName, "skill") << "a hidden boss plays on as it was";
    // Five seconds of a looping animation, during which at least one event has to arrive.
    Frames(300);
    EXPECT_GT(events, 0) << "the skill animation fires its events as in a battle";
}

TEST_F(SandboxTest, TheStagePickerStoresTheChosenStageEvenZero) {
    // Stored before the scene loads, since the label and the picker take their first values from
    // it.
    UserDataBase::SetHighestLevel(1);
    Open("SandboxLevel");
    auto* level = world.FindObjectOfType<SandBoxLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->currentLevel->text, "current level: 1");
    const int stages = static_cast<int>(level->dropdown->options().size());
    // With at least two entries, 0 and stages - 1 are different choices, so both ends of the range
    // get tested.
    ASSERT_GE(stages, 2) << "one entry per stage record, from 0";
    EXPECT_EQ(level->dropdown->options().front(), "0");
    EXPECT_EQ(level->dropdown->value(), 1);
    // Zero is a real stage here and must not be taken for "nothing chosen". The picker stood at 1,
    // so this is a true change.
    level->dropdown->SetValue(0);
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 0);
    EXPECT_EQ(level->currentLevel->text, "current level: 0");
    // Entries count from 0, so the last one is stages - 1: with 10 entries the stored level
    // becomes 9.
    level->dropdown->SetValue(stages - 1);
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), stages - 1);
}

TEST_F(SandboxTest, TheExperienceButtonAddsToTheTankInUseAndTheLevelViewFollows) {
    Open("SandboxTankLevel");
    auto* tool = world.FindObjectOfType<SandBoxTankLevel>();
    ASSERT_NE(tool, nullptr);
    // Only the difference is checked, so the test holds whatever amount the tank begins with.
    const int before = UserDataBase::GetCurrentExperience();
    tool->AddExp();
    EXPECT_EQ(UserDataBase::GetCurrentExperience(), before + tool->exp);
    // No frame is stepped after AddExp, so the view has to follow within the call itself.
    auto* exp = world.Find("LevelExp");
    ASSERT_NE(exp, nullptr);
    // The bar shows the new amount, or once full what to do with it.
    const std::string shown = exp->GetComponent<Engine::Ui::Text>()->text;
    // rfind with position 0 can match only at the start, which makes it a prefix test. With 0
    // before and 50 added, "50/200" passes and "150/200" does not.
    EXPECT_TRUE(shown.rfind(std::to_string(before + tool->exp), 0) == 0 || shown.rfind("Upgrade! ", 0) == 0) << shown;
}

TEST_F(SandboxTest, TheBoneCheckMarksBothBuffBonesWhereTheyAre) {
    Open("SandboxSkeleton");
    auto* check = world.FindObjectOfType<SandBoxSkeleton>();
    ASSERT_NE(check, nullptr);
    for (const char* bone : {"buff-l", "buff-r"}) {
        auto* marker = world.Find(std::string("Marker ") + bone);
        ASSERT_NE(marker, nullptr) << bone;
        // Markers hang under the checking object itself, while the positions below are compared in
        // world space.
        EXPECT_EQ(marker->parent(), check->gameObject());
        const auto at = check->skeletonAnimation->BoneWorldPosition(bone);
        EXPECT_NEAR(marker->transform().position().x, at.x, 0.01f) << bone;
        EXPECT_NEAR(marker->transform().position().y, at.y, 0.01f) << bone;
    }
}

TEST_F(SandboxTest, TheChestPreviewOpensOnceInTheBronzeSkin) {
    Open("SandboxChest");
    auto* chest = world.FindObjectOfType<SandBoxChest>()->chest;
    // After two frames the opening is still the current entry, and without a loop it plays a
    // single time.
    ASSERT_TRUE(chest->GetCurrent(0));
    EXPECT_EQ(chest->GetCurrent(0)->animationName, "open");
    EXPECT_FALSE(chest->GetCurrent(0)->loop);
    EXPECT_EQ(chest->skinName(), "Bronze Chest");
}

TEST_F(SandboxTest, TheClockShowsTheDateTimeAndFrameRate) {
    Open("SandboxClock");
    const std::string text = world.Find("DisplayText")->GetComponent<Engine::Ui::Text>()->text;
    int month = 0, day = 0, year = 0;
    // sscanf returns how many numbers it read, so 3 means month, day and year are all there. Their
    // values are not compared, because they change from day to day.
    EXPECT_EQ(std::sscanf(text.c_str(), "%d/%d/%d", &month, &day, &year), 3) << text;
    EXPECT_NE(text.find("fps"), std::string::npos) << text;
}

// Every sandbox scene runs headless from the command line and leaves a picture.
TEST(SandboxCommandLine, EverySandboxSceneRunsAndTakesAScreenshot) {
    // The process id in the name keeps two test runs at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "sandbox-cli-" + std::to_string(::getpid());
    for (const char* scene :
         {"SandboxEnemy", "SandboxLevel", "SandboxTankLevel", "SandboxSkeleton", "SandboxChest", "SandboxClock"}) {
        const std::string shot = dir + "/" + scene + ".png";
        // Each scene gets its own data folder, so nothing saved by one can affect the next. The
        // dummy audio driver lets the program run on a machine without sound.
        const std::string cmd = std::string("mkdir -p ") + dir + " && SDL_AUDIODRIVER=dummy " + TANKFALL_BINARY +
                                " --scene " + scene + " --headless --frames 60 --data-dir " + dir + "/data-" + scene +
                                " --screenshot " + shot + " >/dev/null 2>&1";
        // Because of the && the status is 0 only if both mkdir and the game succeed. A failure is
        // recorded without leaving the loop, so the other scenes still run and the folder is still
        // removed.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << scene;
        // A clean exit does not prove that a picture was written, so the file is opened too. Only
        // its presence is checked, not its content.
        FILE* f = std::fopen(shot.c_str(), "rb");
        EXPECT_NE(f, nullptr) << scene;
        if (f) std::fclose(f);
    }
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace
