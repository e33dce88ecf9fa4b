// The menu tutorial in the real menu: the hints stand over the real controls
// and the save changes those controls make move the steps on.
#include <climits>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/skill/SkillEquipView.h"
#include "game/ui/mainmenu/skill/UpgradeToolTip.h"
#include "game/ui/tutorial/TutorialHint.h"
#include "game/ui/tutorial/TutorialMainMenu.h"
#include "tests/ui/tutorial/TutorialFixture.h"

using namespace Ui::Tutorial;
using UserData::TutorialDataBase;
using UserData::UserDataBase;
using Step = UserData::TutorialMainMenuType;

namespace {

class MenuTrackTest : public TutorialTest::Fixture {
protected:
    void OpenMenu(int highest, Step step) {
        UserDataBase::SetHighestLevel(highest);
        TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::None);
        TutorialDataBase::SetTutorialMainMenu(step);
        world.LoadScene("MainScene");
        Frames(3);
    }
    /// What the shown hint named `name` points at ("" when hidden or pointing at nothing).
    std::string PointedAt(const char* name) {
        auto* o = world.Find(name);
        auto* hint = o ? o->GetComponent<TutorialHint>() : nullptr;
        auto* at = hint ? hint->pointedAt() : nullptr;
        return at ? at->name : "";
    }
};

TEST_F(MenuTrackTest, TheChestHintPointsAtTheChestAndOpeningItStartsTheSkillStep) {
    UserDataBase::AddRandomChest(Collection::ChestType::Wooden, 300);
    OpenMenu(2, Step::OpenChest);
    EXPECT_EQ(PointedAt("ChestHint"), "ChestSlot0");
    EXPECT_NE(world.Find("ChestTextHint"), nullptr);
    TakeEvents();
    // On another page the hand leads back to the battle tab and the line stays off the tab bar.
    Tap(world.Find("TabTanks"));
    Frames(40);
    EXPECT_EQ(PointedAt("ChestHint"), "TabBattle");
    EXPECT_FALSE(world.Find("ChestTextHint")->FindChild("Body/Bubble")->activeInHierarchy());
    Tap(world.Find("TabBattle"));
    Frames(40);
    EXPECT_TRUE(world.Find("ChestTextHint")->FindChild("Body/Bubble")->activeInHierarchy());

    Tap(world.Find("ChestSlot0"));
    Frames(20);
    EXPECT_EQ(PointedAt("ChestHint"), "StartCountDown") << "then the tooltip's start button";

    // The chest is opened and its reward claimed.
    UserDataBase::RemoveChest(UserDataBase::GetChestCollect().Chest[0].Id);
    Frames(2);
    EXPECT_EQ(world.Find("ChestHint"), nullptr);
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::UnlockSkill);
    EXPECT_EQ(Stored(), R"({"dataInGame":0,"dataMainMenu":2})");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_claim_chest", "start tutorial_unlock_skill"}));
    EXPECT_EQ(PointedAt("SkillHint"), "") << "no hint over the chest's tooltip";
    ::Ui::Popup::Topmost()->InActive();
    Frames(30);
    EXPECT_EQ(PointedAt("SkillHint"), "TabSkills") << "the skill hint leads to the skills tab";
}

TEST_F(MenuTrackTest, AnUpgradedSkillStartsTheTankStepAndAnUpgradedTankTheFightStep) {
    OpenMenu(4, Step::UpgradeSkill);
    EXPECT_EQ(PointedAt("SkillHint"), "TabSkills");
    Tap(world.Find("TabSkills"));
    Frames(40);
    // On the skills page the tooltip opens on the first equipped card, its
    // use button off, and the hand points at its UPGRADE.
    auto* tip = Ui::Skill::UpgradeToolTip::Instance();
    ASSERT_TRUE(tip && tip->isOpen());
    ASSERT_TRUE(tip->GetCurrent());
    EXPECT_EQ(tip->GetCurrent()->ID, UserDataBase::GetSkillEquip()[0]->ID);
    EXPECT_FALSE(tip->use->IsInteractable()) << "the step cannot take the skill off";
    EXPECT_EQ(PointedAt("SkillHint"), "UpgradeButton");
    {
        // The hand comes from below the button, clear of the tooltip's lines above it.
        auto* hand = world.Find("SkillHint")->FindChild("Body")->FindChild("Turn");
        EXPECT_EQ(hand->transform().localRotation(), 0.0f);
        const auto finger = Engine::Ui::RectOf(hand->FindChild("Hand"))->ScreenRect();
        const auto lines = Engine::Ui::RectOf(tip->infoSkillView.description->gameObject())->ScreenRect();
        EXPECT_GE(finger.y, lines.y + lines.h) << "the hand covers the description";
        EXPECT_LE(finger.y + finger.h, Engine::Screen::height() + 1.0f) << "the hand stays on the screen";
    }
    TakeEvents();

    const auto& first = *UserDataBase::GetSkillEquip()[0];
    UserDataBase::LevelUpSkillById(first.ID, true, 0);
    Frames(2);
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::Tank);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_upgrade_skill", "start tutorial_tank"}));
    EXPECT_EQ(world.Find("SkillHint"), nullptr);
    EXPECT_TRUE(tip->use->IsInteractable()) << "the step is over";
    EXPECT_EQ(PointedAt("TankHint"), "") << "it waits for the skill's tooltip to close";
    tip->InActive();
    Frames(30);
    EXPECT_EQ(PointedAt("TankHint"), "TabTanks");

    // The next menu turns Tank into UpgradeTank; upgrading the tank then starts the fight step.
    world.LoadScene("MainScene");
    Frames(3);
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::UpgradeTank);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_tank", "start tutorial_upgrade_tank"}));
    UserDataBase::SetCurrentExperienceLevel(UserDataBase::GetCurrentExperienceLevel() + 1);
    Frames(2);
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::Fight);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_upgrade_tank", "start tutorial_fight"}));
    EXPECT_EQ(PointedAt("FightHint"), "PlayButton");
}

// Where a label's letters stand (its box can be much wider than its text).
Engine::Rect Ink(Engine::Ui::Text* t) {
    auto* rt = t->rectTransform();
    const auto box = rt->ScreenRect();
    const float scale = box.w / rt->size().x;
    const auto ink = t->PreferredSize(rt->size().x) * scale;
    const float w = std::min(box.w, ink.x), h = std::min(box.h, ink.y);
    const int a = static_cast<int>(t->alignment);
    return {box.x + (box.w - w) * static_cast<float>(a % 3) / 2, box.y + (box.h - h) * static_cast<float>(a / 3) / 2, w, h};
}

bool Under(const Engine::GameObject* o, const Engine::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

/// Names of the page's texts and controls the line of hint `name` stands on.
std::vector<std::string> CoveredBy(Engine::World& world, const char* name) {
    auto* hint = world.Find(name);
    auto* bubble = hint ? hint->FindChild("Body/Bubble") : nullptr;
    if (!bubble || !bubble->activeInHierarchy()) return {"(no line)"};
    const auto line = Engine::Ui::RectOf(bubble)->ScreenRect();
    const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::width()),
                              static_cast<float>(Engine::Screen::height())};
    std::vector<std::string> covered;
    if (line.y < 0 || line.y + line.h > screen.h) covered.push_back("(off screen)");
    auto overlaps = [&](const Engine::Rect& r) {
        return r.w > 1 && r.h > 1 && r.Overlaps(screen) && line.x < r.x + r.w && r.x < line.x + line.w &&
               line.y < r.y + r.h && r.y < line.y + line.h;
    };
    for (auto* t : world.FindObjectsOfType<Engine::Ui::Text>())
        if (!t->text.empty() && !Under(t->gameObject(), hint->parent()) && overlaps(Ink(t)))
            covered.push_back(t->gameObject()->name + " \"" + t->text + "\"");
    for (auto* c : world.FindObjectsOfType<Engine::Ui::Selectable>())
        if (!Under(c->gameObject(), hint->parent()) && overlaps(Engine::Ui::RectOf(c->gameObject())->ScreenRect()))
            covered.push_back(c->gameObject()->name);
    return covered;
}

// The tank step's line beside its hand covers none of the page's texts and
// controls (the tiles under the detail panel, their captions, the button it is
// about), on a short and on tall screens; the tab's arrow gives way on its own page.
TEST_F(MenuTrackTest, TheTankHintsLineLeavesThePageReadable) {
    for (auto [w, h] : {std::pair{540, 960}, {540, 1170}, {390, 844}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine::Screen::SetSize(w, h);
        OpenMenu(3, Step::UpgradeTank);
        Tap(world.Find("TabTanks"));
        Frames(40);
        ASSERT_EQ(PointedAt("TankHint"), "UpgradeButton");
        EXPECT_EQ(PointedAt("TankUpgradeIcon"), "");
        EXPECT_EQ(CoveredBy(world, "TankHint"), std::vector<std::string>{});
    }
}

// Levels as high as the save can hold add up without overflow, and a tank
// upgraded next to them still moves the step on.
TEST_F(MenuTrackTest, StoredLevelsAtTheirLimitStillAddUp) {
    UserDataBase::SetCurrentExperienceLevel(INT_MAX);
    UserDataBase::AddNewTank(1);
    UserDataBase::SetExperienceTankById({1, INT_MAX, 0});
    UserDataBase::AddNewTank(2);
    UserDataBase::SetExperienceTankById({2, 1, 0});
    OpenMenu(4, Step::UpgradeTank);
    TakeEvents();
    UserDataBase::SetExperienceTankById({2, 2, 0});
    Frames(2);
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::Fight);
}

// A player who upgrades in the same visit that showed the step (no menu
// reload in between) moves on just the same.
TEST_F(MenuTrackTest, UpgradesInTheVisitThatShowedTheStepMoveItOn) {
    UserDataBase::AddRandomChest(Collection::ChestType::Wooden, 300);
    OpenMenu(2, Step::OpenChest);
    UserDataBase::RemoveChest(UserDataBase::GetChestCollect().Chest[0].Id);
    Frames(2);
    ASSERT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::UnlockSkill);
    TakeEvents();
    UserDataBase::LevelUpSkillById(UserDataBase::GetSkillEquip()[0]->ID, true, 0);
    Frames(2);
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::Tank);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_unlock_skill", "start tutorial_upgrade_skill",
                                                      "finish tutorial_upgrade_skill", "start tutorial_tank"}));

    UserDataBase::SetCurrentExperienceLevel(UserDataBase::GetCurrentExperienceLevel() + 1);
    Frames(2);
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), Step::Fight);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"finish tutorial_tank", "start tutorial_upgrade_tank",
                                                      "finish tutorial_upgrade_tank", "start tutorial_fight"}));
    EXPECT_EQ(PointedAt("FightHint"), "PlayButton");
}

}  // namespace
