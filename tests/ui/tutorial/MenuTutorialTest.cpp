// The menu tutorial's steps by the stage reached, and the controls' steps.
#include "game/services/account/AccountLogin.h"
#include "game/ui/tutorial/TutorialMainMenu.h"
#include "tests/ui/tutorial/TutorialFixture.h"

using namespace Ui::Tutorial;
using UserData::TutorialDataBase;
using UserData::UserDataBase;
using Step = UserData::TutorialMainMenuType;

namespace {

// Checks the menu tutorial by calling its handlers directly and comparing three results: the
// tutorial documents saved, the analytics events sent and the hint objects left active. The
// player's stage, chests and tutorial step live in static stores, so a test sets them there before
// it calls the menu. Saves and events pile up in the fixture's lists, and taking them empties the
// lists. A test therefore takes them once after its setup and again after the call it checks. The
// last test goes another way: it loads the real sign-in scene and waits for the battle.
class MenuTutorialTest : public TutorialTest::Fixture {
protected:
    /// A menu tutorial with plain hint objects, all hidden.
    TutorialMainMenu* Make() {
        // No frame is stepped between here and the handler calls in the tests that use this menu,
        // so what they see comes from those calls and not from the menu's own updates.
        auto* root = world.CreateObject("Tutorial");
        auto* menu = root->AddComponent<TutorialMainMenu>();
        // The handlers switch these objects on through the menu's fields, so the fields need real
        // objects. They start hidden, so a hint that is active later was shown by the call under
        // test.
        for (auto* o : {&menu->chest, &menu->chestText, &menu->dungeon, &menu->skill, &menu->skillUpgradeIcon,
                         &menu->tank, &menu->tankUpgradeIcon, &menu->fightIcon, &menu->fight}) {
            *o = world.CreateObject("Hint", root);
            (*o)->SetActive(false);
        }
        return menu;
    }
    // The tutorial document as saved at a menu step. The battle part stays 5 because the table
    // test never touches the battle track; the menu part is the step's number, so Step::None gives
    // {"dataInGame":5,"dataMainMenu":0}.
    static std::string Doc(Step step) {
        return R"({"dataInGame":5,"dataMainMenu":)" + std::to_string(static_cast<int>(step)) + "}";
    }
};

// A row with two saves lists them in writing order, and the later one is the step that remains.
// With "skill at 10", UnlockDungeon is saved and its hint shown, then UpgradeSkill is saved over
// it. Some rows report events without saving: "fight" at stage 7 keeps its step, so the same pair
// of events comes again at the next visit.
TEST_F(MenuTutorialTest, EachStepAtTheMenuDependsOnTheHighestStage) {
    const struct {
        const char* name;
        Step step;
        int highest;
        // -1 stores a chest and leaves it untouched; 0 or more also starts it. The chest hint
        // needs the untouched chest and stage 2 together.
        int chestClicked;  // -2: no chest stored
        std::vector<Step> saved;
        std::vector<std::string> shown;
        std::vector<std::string> events;
    } cases[] = {
        {"chest at stage 2", Step::OpenChest, 2, -1, {}, {"chest", "chestText"}, {}},
        {"chest started", Step::OpenChest, 2, 0, {}, {}, {}},
        {"no chest", Step::OpenChest, 2, -2, {}, {}, {}},
        {"chest at stage 3", Step::OpenChest, 3, -1, {}, {}, {}},
        {"skill", Step::UnlockSkill, 4, -2, {Step::UpgradeSkill}, {}, {"finish tutorial_unlock_skill", "start tutorial_upgrade_skill"}},
        {"skill at 10", Step::UnlockSkill, 10, -2, {Step::UnlockDungeon, Step::UpgradeSkill}, {"dungeon"},
         {"finish tutorial_unlock_skill", "start tutorial_upgrade_skill"}},
        {"tank", Step::Tank, 6, -2, {Step::UpgradeTank}, {}, {"finish tutorial_tank", "start tutorial_upgrade_tank"}},
        {"tank at 10", Step::Tank, 10, -2, {Step::Fight, Step::UpgradeTank}, {"dungeon"},
         {"finish tutorial_tank", "start tutorial_upgrade_tank"}},
        {"fight", Step::Fight, 7, -2, {}, {}, {"finish tutorial_fight", "start tutorial_unlock_dungeon"}},
        {"fight at 10", Step::Fight, 10, -2, {Step::UnlockDungeon}, {"dungeon"},
         {"finish tutorial_fight", "start tutorial_unlock_dungeon"}},
        {"raids at 10", Step::UnlockDungeon, 10, -2, {}, {"dungeon"}, {"finish tutorial_unlock_dungeon", "start tutorial_quest"}},
        {"raids at 11", Step::UnlockDungeon, 11, -2, {Step::Quest}, {}, {"finish tutorial_unlock_dungeon", "start tutorial_quest"}},
        {"quest at 11", Step::Quest, 11, -2, {}, {}, {}},
        {"quest at 12", Step::Quest, 12, -2, {Step::None}, {}, {}},
        // Reached later than the stage it waits for: the track goes on instead of stalling.
        {"fight past 10", Step::Fight, 13, -2, {Step::UnlockDungeon}, {"dungeon"},
         {"finish tutorial_fight", "start tutorial_unlock_dungeon"}},
        {"raids past 11", Step::UnlockDungeon, 14, -2, {Step::Quest}, {}, {"finish tutorial_unlock_dungeon", "start tutorial_quest"}},
        {"quest past 12", Step::Quest, 15, -2, {Step::None}, {}, {}},
        {"none", Step::None, 12, -2, {}, {}, {}},
        {"new tank", Step::UnlockTank, 16, -2, {}, {}, {}},
        {"upgrade skill", Step::UpgradeSkill, 3, -2, {}, {}, {}},
        {"upgrade tank", Step::UpgradeTank, 3, -2, {}, {}, {}},
        {"from a newer game", static_cast<Step>(42), 3, -2, {}, {}, {}},
    };
    // The rows share one world and one set of stores, so a row has to set whatever it depends on
    // before it builds its menu.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataBase::SetHighestLevel(c.highest);
        // Emptied first, or a chest from an earlier row would still be there for a row that wants
        // none.
        UserDataBase::GetChestCollect() = {.IdClicked = -1, .Chest = {}, .MaxChest = 4};
        if (c.chestClicked != -2) {
            UserDataBase::AddRandomChest(Collection::ChestType::Wooden, 300);
            if (c.chestClicked >= 0) UserDataBase::SetChestClick(UserDataBase::GetChestCollect().Chest[0].Id);
        }
        TutorialDataBase::SetTutorialMainMenu(c.step);
        auto* menu = Make();
        // Setting the step writes the tutorial document too. Both lists are emptied here so that
        // the checks below see what HandleTutorial did and nothing of the setup.
        TakeEvents();
        TakeSaves();
        menu->HandleTutorial();
        std::vector<std::string> saved;
        for (Step s : c.saved) saved.push_back(Doc(s));
        EXPECT_EQ(TakeSaves(), saved);
        EXPECT_EQ(TakeEvents(), c.events);
        std::vector<std::string> shown;
        // The order matters: the names are collected in this order and compared as a list with the
        // row's own. The two upgrade icons and the fight icon are left out here; the next test
        // checks them.
        const std::pair<const char*, Engine::GameObject*> hints[] = {
            {"chest", menu->chest}, {"chestText", menu->chestText}, {"dungeon", menu->dungeon},
            {"skill", menu->skill}, {"tank", menu->tank},           {"fight", menu->fight}};
        for (auto [name, o] : hints)
            if (o->activeSelf()) shown.push_back(name);
        EXPECT_EQ(shown, c.shown);
        // The hints are children of this object and go with it. The frame comes after the checks,
        // and whatever it reports is dropped when the next row empties the lists.
        world.Destroy(menu->gameObject());
        Frames(1);
    }
}

// HandleSkill answers at UnlockSkill, HandleTank at UpgradeSkill and HandleFight at UpgradeTank.
// The skill handler shows its hints and leaves the step as it is, while the other two also move
// the step on, to Tank and to Fight.
TEST_F(MenuTutorialTest, TheControlsStepsActOnlyAtTheirOwnStep) {
    auto* menu = Make();
    TutorialDataBase::SetTutorialMainMenu(Step::OpenChest);
    TakeEvents();
    menu->HandleSkill();
    menu->HandleTank();
    menu->HandleFight();
    EXPECT_TRUE(TakeEvents().empty()) << "none of them acts at the chest step";

    // Event 0 is the opened chest's way forward: it stores UnlockSkill, the step HandleSkill waits
    // for. The two events checked below are what both calls sent together.
    menu->HandleEvent(0);
    menu->HandleSkill();
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::UnlockSkill);
    EXPECT_TRUE(menu->skill->activeSelf() && menu->skillUpgradeIcon->activeSelf());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_claim_chest", "start tutorial_unlock_skill"}));

    // The events are not taken after this, so the exact list below also shows that setting a step
    // by itself reports nothing.
    TutorialDataBase::SetTutorialMainMenu(Step::UpgradeSkill);
    menu->HandleTank();
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::Tank);
    EXPECT_TRUE(menu->tank->activeSelf() && menu->tankUpgradeIcon->activeSelf());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_upgrade_skill", "start tutorial_tank"}));

    TutorialDataBase::SetTutorialMainMenu(Step::UpgradeTank);
    menu->HandleFight();
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::Fight);
    EXPECT_TRUE(menu->fight->activeSelf() && menu->fightIcon->activeSelf());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_upgrade_tank", "start tutorial_fight"}));

    // The index is the event id. An id sets its step whatever the step was before, and
    // neighbouring entries differ, so an id that did nothing would fail its check. The loop ends
    // at Fight.
    const Step byId[] = {Step::UnlockSkill, Step::UnlockDungeon, Step::Quest, Step::None, Step::Tank, Step::Fight};
    for (int id = 0; id < 6; ++id) {
        menu->HandleEvent(id);
        EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), byId[id]) << id;
    }
    // The nearest ids outside 0 to 5; Fight is still there from id 5.
    menu->HandleEvent(6);
    menu->HandleEvent(-1);
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::Fight) << "other ids do nothing";
}

TEST_F(MenuTutorialTest, TheFirstMenuHidesTheLoadingScreenBeforeTheFirstBattle) {
    world.LoadScene("testLogin");
    Frames(1);
    auto* loading = world.Find("AccountLogin");
    ASSERT_NE(loading, nullptr);
    // The sign-in loads the menu; the loading screen must not stay over the battle.
    for (int i = 0; i < 600 && world.ActiveSceneName() != "InGame"; ++i) Frames(1);
    ASSERT_EQ(world.ActiveSceneName(), "InGame");
    // Asked for again through Instance() because the scene has changed since the object was found
    // by name.
    auto* account = Account::AccountLogin::Instance();
    ASSERT_NE(account, nullptr);
    EXPECT_FALSE(account->background->activeInHierarchy());
}

}  // namespace
