/*
 * Hands the menu registry seven pages and two buttons, each described by its own feature's setup
 * function.
 */
#include "game/ui/mainmenu/MenuPages.h"

#include "game/ui/mainmenu/campaign/CampaignPages.h"
#include "game/ui/mainmenu/checkin/DailyCheckinButton.h"
#include "game/ui/mainmenu/chest/ChestPage.h"
#include "game/ui/mainmenu/home/HomePage.h"
#include "game/ui/mainmenu/offline/OfflineRewardButton.h"
#include "game/ui/mainmenu/dungeon/DungeonPage.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/ui/mainmenu/shop/ShopPage.h"
#include "game/ui/mainmenu/skill/SkillPage.h"
#include "game/ui/mainmenu/tank/TankPage.h"

namespace Ui::MainMenu {

void InstallMenuPages() {
    // The pages are added in the order of the MenuPage values, Shop = 0 to Map = 6, with
    // DungeonPage in the place of Raids. Keep the two lists in step when adding or moving a page.
    AddMenuPage(Shop::ShopPage());
    AddMenuPage(Ui::Skill::SkillPage());
    AddMenuPage(Ui::Home::BattlePage());
    AddMenuPage(Ui::Chest::ChestPage());
    AddMenuPage(Ui::TankMenu::TankPage());
    AddMenuPage(Ui::DungeonMenu::DungeonPage());
    AddMenuPage(Ui::Campaign::MapPage());
    AddMenuButton(Ui::CheckIn::DailyCheckinButton());
    AddMenuButton(Ui::Offline::OfflineRewardButton());
}

}  // namespace Ui::MainMenu
