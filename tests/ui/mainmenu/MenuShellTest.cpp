/*
 * Drives the main menu as a player would, with back presses, taps and finger moves, and checks
 * what opens, closes or starts. Scene tests prepare the save or the screen size first, load the
 * menu and let frames run so that layout and animations settle before anything is measured. A
 * started battle shows up as a rising counter, because the battle scene is replaced by a function
 * that counts. Cover and layout are judged by screen rectangles and raycasts. One plain test of
 * number text needs no scene.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/MainScene.h"
#include "game/sound/SoundControl.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/shell/CurrencyView.h"
#include "game/ui/mainmenu/shell/ExitMenu.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/userdata/UserDataBase.h"
#include "MenuFixture.h"

using namespace Engine;
using ::Ui::MainMenu::CurrencyView;
using UserData::UserDataBase;

// The suffix is chosen from the unrounded number and the two decimals are rounded afterwards. So
// 1499 becomes 1.499 and reads 1.50K, while 999999 becomes 999.999 and reads 1000.00K, not 1.00M.
// The last case is the largest 32-bit int.
TEST(CurrencyViewTest, CompactNumbers) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},         {1000, "1.00K"},        {1499, "1.50K"},
                 {999999, "1000.00K"}, {1250000, "1.25M"}, {2147483647, "2.15B"}};
    for (auto& c : cases) EXPECT_EQ(CurrencyView::ConvertNumberToString(c.n), c.text) << c.n;
}

class MenuSceneTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        // Loading InGame runs this counter and builds nothing, so a test can tell whether PLAY was
        // accepted and how many times.
        world.RegisterScene("InGame", [this] { ++battles; });
    }
    // Declaring Tap here hides the inherited overload that takes a game object, hence the
    // qualified call. The button is dereferenced, so it must exist.
    void Tap(Engine::Ui::Button* b) { MenuSceneFixture::Tap(b->gameObject()); }
    void Back() {
        Input::PressBackKey();
        Frames(30);
    }
    int battles = 0;
};

TEST_F(MenuSceneTest, BackKeyOpensTheExitPromptOnce) {
    world.LoadScene("MainScene");
    Frames(2);
    auto* exit = world.FindObjectOfType<::Ui::MainMenu::ExitMenu>(true);
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->gameObject()->activeSelf());
    Back();
    EXPECT_TRUE(exit->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(exit->transform().localScale().x, 1);
    Back();  // already open: nothing more happens
    EXPECT_TRUE(exit->gameObject()->activeSelf());
    EXPECT_FALSE(world.QuitRequested());
    exit->close->Press();
    Frames(30);
    EXPECT_FALSE(exit->gameObject()->activeSelf());
    Back();
    EXPECT_TRUE(exit->gameObject()->activeSelf());
    exit->escape->Press();
    EXPECT_TRUE(world.QuitRequested());
}

// One back press acts on one thing: the first closes the settings popup and leaves the exit prompt
// hidden, the second finds no popup open and brings the prompt up.
TEST_F(MenuSceneTest, BackKeyClosesAnOpenPopupBeforeAskingToQuit) {
    world.LoadScene("MainScene");
    Frames(2);
    auto* exit = world.FindObjectOfType<::Ui::MainMenu::ExitMenu>(true);
    auto* settings = world.FindObjectOfType<::Sound::SoundControl>(true);
    ASSERT_TRUE(exit && settings);
    settings->Active();
    Frames(30);
    Back();
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_FALSE(exit->gameObject()->activeSelf());
    Back();
    EXPECT_TRUE(exit->gameObject()->activeSelf());
}

TEST_F(MenuSceneTest, StageButtonStartsTheBattleOnlyWhileStagesRemain) {
    // The level goes into the save before the scene loads, so the button is built from it. With
    // two stages, 2 is still playable and 3 lies past the end.
    UserDataBase::SetHighestLevel(2);
    world.LoadScene("MainScene");
    Frames(2);
    auto* play = Named<Engine::Ui::Button>("PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->interactable);
    Tap(play);
    EXPECT_EQ(battles, 1);

    UserDataBase::SetHighestLevel(3);  // both stages of the small pack done
    world.LoadScene("MainScene");
    Frames(2);
    play = Named<Engine::Ui::Button>("PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->interactable);
}

// The third skill moves from its place to the owned ones, which leaves an empty place and
// something to fill it with. PLAY then refuses, turns from page 2 to the skills page and shows the
// notice.
TEST_F(MenuSceneTest, AnEmptySkillPlaceShowsTheNoticeOnTheSkillPage) {
    // An owned skill the player can put there (with nothing to equip the
    // menu fills the place itself).
    UserDataBase::SetEquipToCollectSkillById(UserDataBase::GetSkillEquip()[2]->ID);
    world.LoadScene("MainScene");
    Frames(2);
    auto* pages = Named<Engine::Ui::PageView>("Pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentPage(), 2);
    Tap(Named<Engine::Ui::Button>("PlayButton"));
    Frames(40);
    EXPECT_EQ(battles, 0);
    EXPECT_EQ(pages->currentPage(), ::Ui::MainMenu::MenuPageIndex("Skills"));
    auto* notice = Named<::Ui::Popup>("SkillNotification");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->gameObject()->activeSelf());
}

// Here the places are emptied directly, so the removed skills don't become owned and nothing is
// left to choose from. The menu fills both on loading, before PLAY is tapped.
TEST_F(MenuSceneTest, EmptySkillPlacesWithNothingToEquipAreFilledAndPlayStarts) {
    auto& slots = UserDataBase::GetSkillEquip();
    slots[1].reset();
    slots[2].reset();
    world.LoadScene("MainScene");
    Frames(2);
    for (const auto& s : UserDataBase::GetSkillEquip()) EXPECT_TRUE(s.has_value());
    Tap(Named<Engine::Ui::Button>("PlayButton"));
    Frames(40);
    EXPECT_EQ(battles, 1) << "no PLAY that refuses with nothing to equip";
}

TEST_F(MenuSceneTest, TabsTurnPagesAndTheMarkerFollowsTheSelectedTab) {
    world.LoadScene("MainScene");
    Frames(30);
    auto* pages = Named<Engine::Ui::PageView>("Pages");
    auto* skills = world.Find("TabSkills");
    auto* battle = world.Find("TabBattle");
    auto* marker = world.Find("Marker");
    ASSERT_TRUE(pages && skills && battle && marker);
    auto center = [](Engine::GameObject* o) { return Engine::Ui::RectOf(o)->ScreenRect().Center().x; };
    EXPECT_NEAR(center(marker), center(battle), 1.0f);
    EXPECT_FALSE(skills->FindChild("Caption")->activeSelf());
    EXPECT_FALSE(battle->GetComponent<Engine::Ui::Toggle>()->interactable);  // the selected tab can't be pressed again

    Vec2 at = Engine::Ui::RectOf(skills)->ScreenRect().Center();
    // The press and the release fall in different frames, so the UI sees the finger go down before
    // it comes up.
    Input::FingerDown(0, at);
    Frames(1);
    Input::FingerUp(0, at);
    Frames(40);
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_TRUE(skills->FindChild("Caption")->activeSelf());
    EXPECT_FALSE(battle->FindChild("Caption")->activeSelf());
    EXPECT_TRUE(battle->GetComponent<Engine::Ui::Toggle>()->interactable);
    EXPECT_NEAR(center(marker), center(skills), 1.0f);
}

TEST_F(MenuSceneTest, TheSelectedTabGrowsInsideTheScreenWithoutCoveringItsNeighbours) {
    for (Vec2 screen : {Vec2{540, 960}, Vec2{540, 1170}, Vec2{1536, 2048}}) {
        Engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        world.LoadScene("MainScene");
        Frames(30);
        auto* row = world.Find("Tabs");
        ASSERT_TRUE(row);
        std::vector<Engine::Rect> tabs;
        for (auto& t : row->children()) tabs.push_back(Engine::Ui::RectOf(t.get())->ScreenRect());
        ASSERT_GE(tabs.size(), 2u);
        for (size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_GE(tabs[i].x, -0.5f) << i;
            EXPECT_LE(tabs[i].x + tabs[i].w, screen.x + 0.5f) << i;
            if (i > 0) { EXPECT_LE(tabs[i - 1].x + tabs[i - 1].w, tabs[i].x + 0.5f) << i; }  // side by side
        }
        // The selected tab's highlight covers that tab, no more.
        auto* battle = world.Find("TabBattle");
        Engine::Rect marker = Engine::Ui::RectOf(world.Find("Marker"))->ScreenRect();
        Engine::Rect selected = Engine::Ui::RectOf(battle)->ScreenRect();
        EXPECT_NEAR(marker.w, selected.w, 1.0f);
        // The last tab serves as the unselected one: if it is 100 wide, the selected tab must be
        // wider than 140.
        EXPECT_GT(selected.w, tabs.back().w * 1.4f);
    }
    // The screen size is global state, so 540 by 960 is put back for the tests that follow.
    Engine::Screen::SetSize(540, 960);
}

// The gear is built before the popups' layer: every shade covers it and takes its taps.
TEST_F(MenuSceneTest, EveryPopupCoversTheSettingsGear) {
    world.LoadScene("MainScene");
    Frames(2);
    auto* gear = world.Find("SettingsButton");
    ASSERT_NE(gear, nullptr);
    const Vec2 at = Engine::Ui::RectOf(gear)->ScreenRect().Center();
    // Walks from the hit object up to the root, since the raycast may return a child of the gear
    // rather than the gear itself.
    auto underGear = [&](Engine::GameObject* g) {
        for (; g; g = g->parent())
            if (g == gear) return true;
        return false;
    };
    std::vector<::Ui::Popup*> popups;
    world.FindObjectsOfType(popups, true);
    ASSERT_FALSE(popups.empty());
    int covering = 0;
    for (auto* popup : popups) {
        SCOPED_TRACE(popup->gameObject()->name);
        popup->Active();
        Frames(30);
        // Tooltips that stand elsewhere on their page are not over the gear.
        if (Engine::Ui::RectOf(popup->gameObject())->ScreenRect().Contains(at)) {
            ++covering;
            auto* hit = Engine::Ui::UiSystem::Raycast(at);
            EXPECT_TRUE(hit && !underGear(hit->gameObject())) << (hit ? hit->gameObject()->name : "nothing");
        }
        // Closed before the next one opens, or this popup's shade could take the ray and let the
        // next popup pass wrongly.
        popup->InActive();
        Frames(30);
    }
    // Keeps the test from passing when no popup reaches the gear: at least six must cover it.
    EXPECT_GT(covering, 5);
}
