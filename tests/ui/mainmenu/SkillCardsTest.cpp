// The skills tab through the real menu: the three rows, upgrading with cards
// and coins, the maximum level, use and remove, swap mode and the tooltip.
#include <gtest/gtest.h>

#include <cctype>
#include <string>


#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/mainmenu/skill/SkillContainer.h"
#include "game/ui/mainmenu/skill/SkillEquipView.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/ui/mainmenu/skill/SkillListControllers.h"
#include "game/ui/mainmenu/skill/UpgradeToolTip.h"
#include "game/ui/widgets/NoticeMark.h"
#include "game/userdata/UserDataBase.h"
#include "tests/ui/mainmenu/MenuFixture.h"

using namespace ::Ui::Skill;
using UserData::SkillConfig;
using UserData::UserDataBase;

namespace {

// Runs the skills tab on the full menu scene. Tests change the save, open the tab and compare the
// rows on screen with the stored data; both are turned into lists with the same codes, so they can
// be compared directly.
class SkillCardsTest : public MenuSceneFixture {
protected:
    // Loads the scene afresh, so the cards are built from the save as it stands at the call.
    // Anything the first build should see must be stored before.
    SkillContainer* Open() {
        world.LoadScene("MainScene");
        Frames(2);
        Tap(world.Find("TabSkills"));
        Frames(30);  // the page slides in
        return SkillContainer::Instance();
    }
    /// Presses a card and lets the tooltip grow in.
    void Press(SkillEquipView* card) {
        ASSERT_NE(card, nullptr);
        Tap(card->gameObject());
        Frames(20);
    }
    void TapButton(Engine::Ui::Button* b) {
        ASSERT_NE(b, nullptr);
        Tap(b->gameObject());
        Frames(20);
    }
    static std::vector<int> Ids(const std::vector<Engine::Ref<SkillEquipView>>& cards) {
        std::vector<int> ids;
        // Gives the id for a real card, -1 for the blank one and 0 for an empty place. Blank is
        // checked before the id is read.
        for (SkillEquipView* c : cards) ids.push_back(c ? (c->blank ? -1 : c->ID) : 0);
        return ids;
    }
    static std::vector<int> StoredSlots() {
        std::vector<int> ids;
        for (auto& s : UserDataBase::GetSkillEquip()) ids.push_back(s ? s->ID : 0);
        return ids;
    }
    // Skips empty places and blank cards, so a lookup can't return a blank whose id happens to
    // match. Null means the skill isn't in that row.
    static SkillEquipView* Card(const std::vector<Engine::Ref<SkillEquipView>>& cards, int id) {
        for (SkillEquipView* c : cards)
            if (c && !c->blank && c->ID == id) return c;
        return nullptr;
    }
    static std::string TextOf(Engine::Ui::Text* t) { return t ? t->text : "<none>"; }
    static void SetCoins(int n) { UserDataBase::AddCoin(n - UserDataBase::GetCoin()); }
    static UpgradeToolTip* Tip() { return UpgradeToolTip::Instance(); }
};

TEST_F(SkillCardsTest, ANewPlayerSeesThreeEquippedNoOwnedAndTwoLockedFilledOnFirstBuild) {
    auto* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Ids(c->skillEquipped->skillEquipped), (std::vector<int>{1, 5, 3}));
    EXPECT_EQ(Ids(c->skillCollect->skillCollect), (std::vector<int>{-1}));  // only the blank card
    EXPECT_EQ(Ids(c->skillLock->lockSkills), (std::vector<int>{2, 4, -1}));
    for (SkillEquipView* card : c->skillLock->lockSkills) {
        if (card->blank) continue;
        EXPECT_EQ(TextOf(card->value), "0/0");
        EXPECT_FALSE(card->upgradeButton->interactable);
    }
    auto& lock = UserDataBase::GetSkillData().SkillLock;
    // The fields are id, level and cards: a locked skill is stored at level 0 with no cards.
    EXPECT_EQ(lock, (std::vector<SkillConfig>{{2, 0, 0}, {4, 0, 0}}));
    auto* freeze = Card(c->skillEquipped->skillEquipped, 1);
    EXPECT_EQ(TextOf(freeze->value), "2/2");
    EXPECT_EQ(TextOf(freeze->level), "Lv.1");
    EXPECT_TRUE(freeze->notify->shown()) << "cards and coins enough: the tutorial's first upgrade";
}

// The new player's Freeze already holds the two cards needed, so just the coins are set. The
// upgrade takes both to zero, and the card then counts towards level 3: 0 of 4 cards, 250 coins.
TEST_F(SkillCardsTest, UpgradeWithExactlyEnoughCardsAndCoinsLeavesNothingAndShowsTheNextStep) {
    SetCoins(50);  // level 1 -> 2: 2 cards and 50 coins
    auto* c = Open();
    auto* freeze = Card(c->skillEquipped->skillEquipped, 1);
    EXPECT_TRUE(freeze->notify->shown());
    Press(freeze);
    ASSERT_TRUE(Tip()->isOpen());
    EXPECT_EQ(TextOf(Tip()->costUpgrade), "50");
    EXPECT_TRUE(Tip()->upgrade->interactable);
    EXPECT_TRUE(Tip()->vfxShine->activeSelf());
    TapButton(Tip()->upgrade);
    const auto* stored = UserDataBase::GetSkillEquipById(1);
    EXPECT_EQ(stored->Level, 2);
    EXPECT_EQ(stored->CurrentCard, 0);
    EXPECT_EQ(UserDataBase::GetCoin(), 0);
    // Looked up again, so the checks read the card now in the row and not one from before the
    // upgrade.
    freeze = Card(c->skillEquipped->skillEquipped, 1);
    EXPECT_EQ(TextOf(freeze->value), "0/4");
    EXPECT_EQ(TextOf(freeze->level), "Lv.2");
    EXPECT_FALSE(freeze->notify->shown());
    EXPECT_EQ(TextOf(Tip()->costUpgrade), "250");
    EXPECT_FALSE(Tip()->upgrade->interactable);
    EXPECT_FALSE(Tip()->vfxShine->activeSelf());
    EXPECT_EQ(TextOf(Tip()->infoSkillView.cooldown), "COOLDOWN: 11.4s");
    // Pressing again changes nothing.
    Tap(Tip()->upgrade->gameObject());
    EXPECT_EQ(UserDataBase::GetSkillEquipById(1)->Level, 2);
}

TEST_F(SkillCardsTest, CardsLeftOverShowAgainstTheNextLevelAndShortCoinsBlockTheUpgrade) {
    UserDataBase::UnlockSkill(2, 7);  // Slow, level 1, 7 cards
    // One coin short of the price of 50. The seven cards are plenty, so the coins alone block the
    // upgrade and keep the notice mark off.
    SetCoins(49);
    auto* c = Open();
    auto* slow = Card(c->skillCollect->skillCollect, 2);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(TextOf(slow->value), "7/2");
    EXPECT_FALSE(slow->notify->shown());
    Press(slow);
    EXPECT_FALSE(Tip()->upgrade->interactable);
    EXPECT_EQ(UserDataBase::GetSkillCollectById(2)->Level, 1);
    // The tooltip stays open and must pick up the new balance by itself within two frames.
    SetCoins(50);  // a reward while the tooltip is open
    Frames(2);
    EXPECT_TRUE(Tip()->upgrade->interactable);
    TapButton(Tip()->upgrade);
    // Two of the seven cards pay for level 2, and the five left show against the four the next
    // step costs.
    EXPECT_EQ(UserDataBase::GetSkillCollectById(2)->CurrentCard, 5);
    EXPECT_EQ(TextOf(Card(c->skillCollect->skillCollect, 2)->value), "5/4");
}

TEST_F(SkillCardsTest, TheMaximumLevelShowsMaxLevelAndOffersNoUpgrade) {
    // Level 10 with 50 cards and plenty of coins, so the level is the one thing left that can stop
    // an upgrade.
    UserDataBase::SetOneSkill({1, 10, 50});
    SetCoins(100000);
    auto* c = Open();
    auto* freeze = Card(c->skillEquipped->skillEquipped, 1);
    EXPECT_EQ(TextOf(freeze->value), "MAX LEVEL");
    EXPECT_FLOAT_EQ(freeze->fill(), 1);
    EXPECT_FALSE(freeze->notify->shown());
    Press(freeze);
    EXPECT_EQ(TextOf(Tip()->costUpgrade), "MAX LEVEL");
    EXPECT_FALSE(Tip()->upgrade->interactable);
    EXPECT_FALSE(Tip()->vfxShine->activeSelf());
}

namespace {
// std::toupper is undefined for negative values other than EOF, and char may be signed, hence the
// cast to unsigned char first.
std::string ToUpper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// Asks for the figures directly, with no scene loaded. An empty expected line means not checked,
// so a case can name just the lines it is about.
TEST_F(SkillCardsTest, TheTooltipShowsTheFiguresOfTheSkillAtItsLevel) {
    struct Case {
        int id, level;
        std::vector<std::string> lines;  // name, damage, effect, mana, cooldown
    };
    const Case cases[] = {
        {2, 1, {"Slow", "ATK DMG: 120%", "SLOW: 30%", "MANA: 35", "COOLDOWN: 10s"}},
        {1, 1, {"", "", "SLOW: 100%", "", ""}},
        {4, 1, {"", "BLOCKED", "100% DAMAGE", "", ""}},
    };
    for (const auto& k : cases) {
        const auto f = SkillFigures(k.id, k.level);
        // One name per skill: the panel's title is the card's name.
        EXPECT_EQ(ToUpper(f.skill), SkillName(k.id)) << "skill " << k.id;
        const std::string got[] = {f.skill, f.damage, f.effect, f.mana, f.skillCooldown};
        for (size_t i = 0; i < 5; ++i)
            if (!k.lines[i].empty()) { EXPECT_EQ(got[i], k.lines[i]) << "skill " << k.id << " line " << i; }
    }
}

// A press on the card the tooltip already shows acts as a toggle, while a press on another card
// moves the open tooltip to it.
TEST_F(SkillCardsTest, PressingTheSameCardClosesTheTooltipAndAnotherSwitchesIt) {
    auto* c = Open();
    auto* freeze = Card(c->skillEquipped->skillEquipped, 1);
    auto* heal = Card(c->skillEquipped->skillEquipped, 5);
    Press(freeze);
    ASSERT_TRUE(Tip()->isOpen());
    EXPECT_EQ(Tip()->GetCurrent(), freeze);
    EXPECT_EQ(TextOf(Tip()->useText), "Remove");
    Press(heal);
    EXPECT_TRUE(Tip()->isOpen());
    EXPECT_EQ(Tip()->GetCurrent(), heal);
    EXPECT_EQ(Tip()->view->ID, 5);
    Press(heal);
    EXPECT_FALSE(Tip()->isOpen());
}

// The places start as 1, 5, 3. Taking out 5 moves 3 forward and leaves the gap at the end, so
// using 5 again puts it last: 1, 3, 5. Screen and save must agree after both steps.
TEST_F(SkillCardsTest, RemovingTheMiddleSkillClosesUpAndUsingOneFillsTheLastPlace) {
    auto* c = Open();
    Press(Card(c->skillEquipped->skillEquipped, 5));
    TapButton(Tip()->use);
    EXPECT_FALSE(Tip()->isOpen());
    EXPECT_EQ(Ids(c->skillEquipped->skillEquipped), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(StoredSlots(), (std::vector<int>{1, 3, 0})) << "the battle's order is the one on screen";
    EXPECT_EQ(Ids(c->skillCollect->skillCollect), (std::vector<int>{5, -1}));
    Press(Card(c->skillCollect->skillCollect, 5));
    EXPECT_EQ(TextOf(Tip()->useText), "Use");
    TapButton(Tip()->use);
    EXPECT_EQ(Ids(c->skillEquipped->skillEquipped), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(StoredSlots(), (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(UserDataBase::GetSkillData().SkillCollected.empty());
}

// With all three places taken, Use can't place the skill at once and asks which one to replace.
// The stored places stay as they were until one is tapped; then 2 takes the middle place and 5
// goes to the owned row.
TEST_F(SkillCardsTest, SwapModePlacesTheChosenCardAndKeepsItOwnedUntilAPlaceIsChosen) {
    UserDataBase::UnlockSkill(2, 1);
    auto* c = Open();
    Press(Card(c->skillCollect->skillCollect, 2));
    TapButton(Tip()->use);
    EXPECT_TRUE(c->inSwapMode());
    EXPECT_TRUE(c->fullSkill->activeSelf());
    for (SkillEquipView* card : c->skillEquipped->skillEquipped) EXPECT_TRUE(card->switchIcon->activeSelf());
    EXPECT_NE(UserDataBase::GetSkillCollectById(2), nullptr) << "nothing stored before a place is chosen";
    EXPECT_EQ(StoredSlots(), (std::vector<int>{1, 5, 3}));
    Frames(5);  // other changes of the save leave swap mode on
    UserDataBase::AddCoin(5);
    Frames(2);
    EXPECT_TRUE(c->inSwapMode());

    Tap(Card(c->skillEquipped->skillEquipped, 5)->gameObject());
    Frames(5);
    EXPECT_FALSE(c->inSwapMode());
    EXPECT_FALSE(c->fullSkill->activeSelf());
    EXPECT_EQ(StoredSlots(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(c->skillEquipped->skillEquipped), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(c->skillCollect->skillCollect), (std::vector<int>{5, -1}));
    for (SkillEquipView* card : c->skillEquipped->skillEquipped) EXPECT_FALSE(card->switchIcon->activeSelf());
}

// Cancelling has nothing to undo, as swap mode stores nothing before a place is chosen: skill 2 is
// still owned and the places keep 1, 5, 3.
TEST_F(SkillCardsTest, CancellingSwapModeChangesNothing) {
    UserDataBase::UnlockSkill(2, 1);
    auto* c = Open();
    Press(Card(c->skillCollect->skillCollect, 2));
    TapButton(Tip()->use);
    ASSERT_TRUE(c->inSwapMode());
    TapButton(c->cancelSwap);
    EXPECT_FALSE(c->inSwapMode());
    EXPECT_EQ(StoredSlots(), (std::vector<int>{1, 5, 3}));
    EXPECT_NE(UserDataBase::GetSkillCollectById(2), nullptr);
}

TEST_F(SkillCardsTest, CardsFromElsewhereUnlockASkillAndLightTheTabNotice) {
    // With no coins Freeze can't be upgraded despite its two cards, so the tab's notice starts
    // dark.
    SetCoins(0);
    auto* c = Open();
    auto* tab = world.Find("TabSkills")->GetComponentInChildren<::Ui::Widgets::NoticeMark>();
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->shown());
    UserDataBase::UnlockSkill(4, 3);  // a chest, while the tab is open
    SetCoins(100);
    Frames(2);
    EXPECT_EQ(Ids(c->skillLock->lockSkills), (std::vector<int>{2, -1}));
    auto* immortal = Card(c->skillCollect->skillCollect, 4);
    ASSERT_NE(immortal, nullptr);
    EXPECT_TRUE(immortal->notify->shown());
    EXPECT_TRUE(tab->shown());
}

}  // namespace

namespace {

TEST_F(SkillCardsTest, EveryLevelAnUpgradeReachesHasFiguresAndTheTablesEndAtTheMaximum) {
    const auto& cards = Collection::SkillUpgradeCollection::Get().data;
    const auto& costs = Collection::SkillCostCollection::Get().data;
    ASSERT_FALSE(cards.empty());
    for (int id = 1; id <= 5; ++id) {
        int level = 1;
        // A missing entry and a negative one both read as below zero, so either marks the maximum
        // level and ends the climb. If levels 1 to 9 had a requirement, the loop would stop with
        // level at 10.
        while (CardsNeeded(id, level).value_or(-1) >= 0) {
            EXPECT_GE(UpgradePrice(id, level).value_or(-1), 0) << "skill " << id << " level " << level;
            // The level a step leads to is checked before it is entered, so an upgrade can't reach
            // a level without figures.
            EXPECT_FALSE(SkillFigures(id, level + 1).skill.empty()) << "skill " << id << " level " << level + 1;
            ++level;
        }
        EXPECT_LT(level, static_cast<int>(cards.size())) << "skill " << id << " has a maximum level";
        // The price must stop at the same level as the cards, or the two tables would disagree
        // about the maximum.
        EXPECT_LT(UpgradePrice(id, level).value_or(-1), 0) << "skill " << id << ": the price ends with the cards";
        EXPECT_FALSE(SkillFigures(id, level).skill.empty());
    }
    EXPECT_EQ(cards.size(), costs.size());
}

}  // namespace
