/*
 * Registers extra pages and buttons with the menu, loads the real scene and checks what gets
 * built, and when. Registration comes before the scene is loaded, since loading builds a tab and a
 * page for each entry in the list. A page names the user documents it shows; changing one marks
 * the page, and its content is built again at the end of the frame. Pointers into page content
 * therefore go stale after a change, while the page itself, its tab and its overlay popups stay.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiBuild.h"
#include "game/scenes/MainScene.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/shell/CurrencyView.h"
#include "game/ui/mainmenu/shell/MenuPage.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/NoticeMark.h"
#include "game/ui/widgets/Popups.h"
#include "game/userdata/SoundDataBase.h"
#include "game/userdata/UserDataBase.h"
#include "MenuFixture.h"

using namespace Engine;
using namespace ::Ui::MainMenu;
using UserData::UserDataBase;

namespace {

class MenuPagesTest : public MenuSceneFixture {
protected:
    // The page object carries the registered name plus "Page". It outlives rebuilds of its
    // content, so the result can be kept while data changes.
    MenuPage* Page(const std::string& name) {
        auto* o = world.Find(name + "Page");
        return o ? o->GetComponent<MenuPage>() : nullptr;
    }
};

// A page that counts its builds and shows the coins.
PageSetup CoinPage(int* builds, std::vector<UserData::Document> shows = {UserData::Document::Data}) {
    // Order 35 puts the tab right after Battle and ahead of the raids and chests. The page
    // rebuilds when a document in `shows` changes, by default the one with the coins and gems.
    return {.name = "Coins",
            .caption = "COINS",
            .icon = "icon_coin",
            .order = 35,
            .build =
                [builds](PageContext& ctx) {
                    // Writes through a pointer to the test's own counter, so the counter must live
                    // as long as frames are being stepped.
                    ++*builds;
                    Engine::Ui::MakeText(ctx.content, "Amount", std::to_string(UserDataBase::GetCoin()), 40, {}, {400, 80});
                },
            .shows = shows};
}

TEST_F(MenuPagesTest, RegisteredPagesGetATabAndAPageInOrder) {
    int builds = 0;
    AddMenuPage(CoinPage(&builds));
    // Takes a built-in page out before loading, so neither its tab nor its page is created.
    RemoveMenuPage("Raids");
    world.LoadScene("MainScene");
    Frames(2);
    EXPECT_EQ(builds, 1);
    auto* tabs = world.Find("Tabs");
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> names;
    for (auto& t : tabs->children()) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"TabShop", "TabSkills", "TabBattle", "TabCoins", "TabChests",
                                                "TabTanks", "TabMap"}));
    EXPECT_EQ(world.Find("RaidsPage"), nullptr);
    // The menu still opens on the home page, wherever it now stands.
    auto* pages = world.Find("Pages")->GetComponent<Engine::Ui::PageView>();
    EXPECT_EQ(pages->currentPage(), MenuPageIndex("Battle"));
    // Positions count from 0 over the sorted list: Shop, Skills, Battle, then Coins at 3. The
    // removed page leaves no gap.
    EXPECT_EQ(MenuPageIndex("Coins"), 3);

    // A registration under a taken name replaces the page.
    auto replaced = CoinPage(&builds);
    replaced.caption = "GOLD";
    AddMenuPage(replaced);
    EXPECT_EQ(MenuPageIndex("Coins"), 3);
    EXPECT_EQ(MenuPageList()[3]->caption, "GOLD");
}

TEST_F(MenuPagesTest, APageIsBuiltAgainOnceAtTheEndOfAFrameInWhichItsDocumentChanged) {
    int builds = 0, soundBuilds = 0;
    AddMenuPage(CoinPage(&builds));
    // The same page under another name and tied to the sound document only, so coin changes must
    // leave its counter alone.
    auto sound = CoinPage(&soundBuilds, {UserData::Document::Sound});
    sound.name = "Sound";
    AddMenuPage(sound);
    world.LoadScene("MainScene");
    Frames(2);
    ASSERT_EQ(builds, 1);
    auto* page = Page("Coins");
    ASSERT_NE(page, nullptr);
    // Kept to compare addresses later. The rebuild replaces this object, so it must not be
    // dereferenced after that.
    auto* first = page->gameObject()->FindChild("Amount");
    ASSERT_NE(first, nullptr);

    // Three changes in one frame: one rebuild, at the frame's end.
    UserDataBase::AddCoin(5);
    UserDataBase::AddCoin(5);
    UserDataBase::AddGem(1);
    // The changes only mark the page. Building on each one would already give 4 here.
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(page->refreshPending());
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(soundBuilds, 1);  // it shows another document
    auto* amount = world.Find("Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_NE(amount, first);
    EXPECT_EQ(amount->GetComponent<Engine::Ui::Text>()->text, std::to_string(UserDataBase::GetCoin()));
    // The currency bar follows too.
    auto* bar = ::Ui::MainMenu::CurrencyView::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->coin->text, CurrencyView::ConvertNumberToString(UserDataBase::GetCoin()));
    EXPECT_EQ(bar->gem->text, CurrencyView::ConvertNumberToString(UserDataBase::GetGem()));
    // One more frame passes before the children are counted, so that the replaced content has been
    // removed as well.
    Frames(1);
    EXPECT_EQ(page->gameObject()->children().size(), 1u);  // the old content is gone

    // Flips the current value, so the document really changes whatever the default is. Only the
    // sound page may rebuild: the coin count stays at 2.
    UserData::SoundDataBase::SetSound(!UserData::SoundDataBase::GetSound());
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(soundBuilds, 2);
}

TEST_F(MenuPagesTest, APopupOfAPageSurvivesItsRebuild) {
    ::Ui::Popup* popup = nullptr;
    int builds = 0;
    AddMenuPage({.name = "Notes", .order = 5, .build = [&](PageContext& ctx) {
                     ++builds;
                     // Runs on every build, but under the same name Overlay hands back the popup
                     // made the first time. It sits outside the page's content, so a rebuild
                     // doesn't destroy it.
                     auto* o = ctx.Overlay("NotesPopup", [](GameObject* layer) {
                         return ::Ui::Widgets::MakeNotice(layer, {.name = "NotesPopup", .message = "Hi"})->gameObject();
                     });
                     popup = o->GetComponent<::Ui::Popup>();
                 }});
    world.LoadScene("MainScene");
    Frames(2);
    ASSERT_NE(popup, nullptr);
    auto* first = popup;
    // The coin is added while the popup is still growing in. A final scale of 1 shows that the
    // rebuild didn't cut the animation short.
    popup->Active();
    UserDataBase::AddCoin(1);
    Frames(30);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(popup, first);
    EXPECT_TRUE(popup->isShown());
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1);
}

TEST_F(MenuPagesTest, ALockedPageBuildsLockedAndItsTabIsFaded) {
    world.LoadScene("MainScene");
    Frames(2);
    auto* raids = Page("Raids");
    ASSERT_NE(raids, nullptr);
    // Both `raids` and `icon` are used again after the unlock. That works because the page object
    // and the tab stay and only the content below the page is replaced; `info` belongs to that
    // content and is read only before.
    auto* icon = world.Find("TabRaids")->FindChild("NonUse/View")->GetComponent<Engine::Ui::Image>();
    auto* info = raids->gameObject()->FindChild("RaidLocked/Info")->GetComponent<Engine::Ui::Text>();
    EXPECT_FALSE(raids->context.unlocked);
    EXPECT_EQ(info->text, "Raids open at stage 10");
    EXPECT_EQ(icon->color, ::Ui::Theme::Palette::Locked);

    // Reaching the stage changes the document the page shows, so one frame is enough to swap the
    // locked notice for the raids and restore the icon's colour.
    UserDataBase::SetHighestLevel(10);
    Frames(1);
    EXPECT_TRUE(raids->context.unlocked);
    EXPECT_EQ(raids->gameObject()->FindChild("RaidLocked"), nullptr);
    EXPECT_NE(raids->gameObject()->FindChild("DungeonGroup"), nullptr);
    EXPECT_EQ(icon->color, ::Ui::Theme::Palette::Plain);
}

TEST_F(MenuPagesTest, APageButtonOpensItsPopupAndWearsItsNoticeWhileItHolds) {
    // The setup names no page, so the button lands on the battle page. The notice condition is
    // false at first, as a fresh save has no gems.
    AddMenuButton({.name = "Gift",
                   .icon = "icon_chest",
                   .caption = "GIFT",
                   .popup = [](PageContext&, GameObject* layer) {
                       return ::Ui::Widgets::MakeNotice(layer, {.message = "A gift"});
                   },
                   .notice = [] { return UserDataBase::GetGem() > 0; }});
    AddMenuButton({.name = "Later", .icon = "icon_raid", .unlocked = [] { return false; }});
    world.LoadScene("MainScene");
    Frames(2);
    auto* button = world.Find("GiftButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transform().parent()->gameObject()->name, "BattlePage");
    EXPECT_EQ(world.Find("LaterButton"), nullptr);  // locked: not shown
    // The popup is found under the button's name plus "Popup", although the notice was made
    // without a name.
    auto* popupObject = world.Find("MenuCanvas")->FindChild("GiftPopup");  // over the tabs, hidden
    auto* popup = popupObject ? popupObject->GetComponent<::Ui::Popup>() : nullptr;
    auto* mark = button->GetComponent<::Ui::Widgets::NoticeMark>();
    ASSERT_TRUE(popup && mark);
    EXPECT_FALSE(mark->shown());

    Tap(button);
    Frames(30);
    EXPECT_TRUE(popup->isShown());

    UserDataBase::AddGem(1);  // the page is built again; the popup stays open, the new button wears the mark
    Frames(2);
    EXPECT_TRUE(popup->isShown());
    // The rebuild replaced the button, so the earlier pointer is stale and the mark has to be read
    // from the new one.
    button = world.Find("GiftButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetComponent<::Ui::Widgets::NoticeMark>()->shown());
}

}  // namespace
