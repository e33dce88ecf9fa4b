/*
 * Builds the main menu's stage locks and new-tank panel, then sets them from the save.
 * BuildMenuUnlocks creates the covers and the hidden panel and hands their objects to a
 * HandleUiMainMenu component, whose Start later calls HandleTutorial to compare the highest stage
 * with the unlock limits. During the UnlockTank step, HandleTutorial also fills and shows the
 * panel, and remembers the offered id for UseAction. While the shop is locked, LateUpdate keeps
 * reapplying the lock, because other menu code can rebuild the page or enable its tab again.
 */
#include "game/ui/tutorial/HandleUiMainMenu.h"

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/collection/TankAssetInfo.h"
#include "game/ui/mainmenu/tank/TankMenuController.h"
#include "game/ui/mainmenu/tank/TankPreview.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/tutorial/TutorialMainMenu.h"
#include "game/ui/tutorial/TutorialNotice.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Tutorial {
using Engine::GameObject;
using namespace ::Ui::Widgets;
namespace Palette = ::Ui::Theme::Tutorial;
namespace Font = ::Ui::Theme::Font::Tutorial;

namespace {
Engine::InstanceSlot<HandleUiMainMenu>& HandleUiMainMenuSlot() {
    static Engine::InstanceSlot<HandleUiMainMenu> slot;
    return slot;
}

constexpr int TankStages[] = {16, 46, 76};  // the stage after the winning stages 15, 45, 75

/// A cover over a locked entry: a shade, a lock and the stage it opens at.
/// A touchable cover takes the entry's touches and says when it opens.
GameObject* MakeCover(GameObject* entry, const std::string& name, const std::string& caption, bool touchable,
                      const std::string& notice) {
    // The lock and caption are sized once, from the entry's size at this moment, so the entry
    // needs its final size before it is covered. With a shorter side of 100, the lock is 45 by 45
    // and sits 12 above the centre, and the caption sits 28 below it.
    auto* rect = Engine::Ui::RectOf(entry);
    auto* cover = MakeImage(entry, {.name = name, .sprite = "ui_white", .box = rect->size(), .color = Palette::Cover,
                                    .touchable = touchable});
    Engine::Ui::RectOf(cover->gameObject())->Stretch();
    const float side = std::min(rect->size().x, rect->size().y);
    MakeImage(cover->gameObject(), {.name = "Lock", .sprite = Theme::Look::Lock, .pos = {0, side * 0.12f},
                                    .box = {side * 0.45f, side * 0.45f}});
    MakeText(cover->gameObject(), {.name = "Stage", .text = caption, .size = Font::Cover, .bold = true,
                                   .color = Palette::Text, .pos = {0, -side * 0.28f}, .box = {rect->size().x, 50}});
    if (touchable && !notice.empty()) {
        auto* touch = cover->gameObject()->AddComponent<Engine::Ui::PointerListener>();
        // The notice is captured by value because the listener outlives this call and its
        // reference parameter.
        touch->onClick.Subscribe([notice](Engine::Ui::PointerEventData&) { ShowNotice(notice); });
    }
    return cover->gameObject();
}

/// The new tank's power against the tank in use, and what to do about it.
std::string PowerLine(int id) {
    using ::Ui::TankMenu::TankPower;
    const int usedId = UserData::UserDataBase::GetCurrentTankId();
    const auto* tank = UserData::UserDataBase::GetExpTankById(id);
    const auto* used = UserData::UserDataBase::GetExpTankById(usedId);
    // Without a saved record for the offered tank there is no level to work from, so the line
    // stays empty.
    if (!tank) return "";
    const int power = TankPower(id, tank->Level);
    // With no record of the tank in use, or when it is the offered tank itself, there is nothing
    // to compare and only the power is shown.
    if (!used || usedId == id) return "Power " + std::to_string(power);
    const auto usedInfo = Collection::TankAssetCollection::Get().GetTankWithId(usedId);
    const std::string name = usedInfo ? usedInfo->tankName : "tank";
    const int theirs = TankPower(usedId, used->Level);
    std::string line = "Power " + std::to_string(power) + " (your " + name + ": " + std::to_string(theirs) + ")\n";
    if (power >= theirs) return line + "Stronger than your " + name + "!";
    // The search starts one above the current level, since the current level has just proved too
    // weak. For example, a level 3 tank with power 120 against 150 asks for a level from 4 up that
    // reaches 150. A result of zero or less is taken as no such level, and the line then promises
    // nothing.
    const int level = ::Ui::TankMenu::LevelReaching(id, theirs, tank->Level + 1);
    line += level > 0 ? "Weaker for now; stronger from level " + std::to_string(level) + "."
                      : "Weaker than your " + name + ".";
    // Only the tank in use earns experience in battle.
    return line + "\nBattles level up the tank in use.";
}

const std::string ShopNotice = "Clear stage " + std::to_string(HandleUiMainMenu::ShopAfterStage) + " to open the shop";
}  // namespace

HandleUiMainMenu* HandleUiMainMenu::Instance() { return HandleUiMainMenuSlot().Get(); }
// The slot is filled in Awake and cleared in OnDestroy, so Instance follows the component's life.
void HandleUiMainMenu::Awake() { HandleUiMainMenuSlot().Set(this); }
void HandleUiMainMenu::OnDestroy() { HandleUiMainMenuSlot().Clear(this); }

int HandleUiMainMenu::OfferedTank(int highest) {
    // The match is exact: 16 gives tank 1, 46 gives tank 2, 76 gives tank 3, and 17 already gives
    // -1. The position in TankStages decides the id, so reordering the table changes the tanks
    // offered. The bound 3 is the table's length and must change with it.
    for (int i = 0; i < 3; ++i)
        if (TankStages[i] == highest) return i + 1;
    return -1;
}

void HandleUiMainMenu::Start() {
    Engine::Time::SetTimeScale(1);
    Engine::Screen::SetTargetFrameRate(90);
    // Either toggle value counts as a press, so the bool is ignored. Closing the panel is a
    // separate listener on the same toggle, added in BuildMenuUnlocks.
    if (useButton)
        useButton->onValueChanged.Subscribe([this](bool) { UseAction(); });
    HandleTutorial();
}

void HandleUiMainMenu::HandleTutorial() {
    const int h = UserData::UserDataBase::GetStageHighestLevel();
    if (chest && h > 0) chest->SetActive(true);
    if (ShopOpen(h)) {
        if (shop) shop->SetActive(true);
        if (shopToggle) shopToggle->interactable = true;
    }
    // Set before CoverShopPage runs below, which does nothing unless this flag is true. At highest
    // stage 5 the shop is still locked; at 6 it is open.
    _shopLocked = !ShopOpen(h);
    if (lockShop) lockShop->SetActive(_shopLocked);
    // The same limit as DungeonOpen, written the other way round: 9 keeps the cover, 10 removes
    // it.
    if (lockDungeon) lockDungeon->SetActive(h < DungeonAfterStage + 1);
    if (dungeon && DungeonOpen(h)) dungeon->SetActive(true);
    CoverShopPage();

    // The unlocks above apply at every tutorial step; the tank offer below belongs to this step
    // alone.
    if (UserData::TutorialDataBase::GetTutorialMainMenu() != UserData::TutorialMainMenuType::UnlockTank) return;
    const int id = OfferedTank(h);
    if (id < 0) return;
    if (newTank) newTank->SetActive(true);
    if (tankImage) {
        // Parent and position are read before the old object is destroyed, so the new preview
        // lands in the same place. The field then points at the new preview, which a further call
        // would replace in turn.
        auto* parent = tankImage->parent();
        const auto pos = Engine::Ui::RectOf(tankImage)->anchoredPosition;
        Engine::World::Get().Destroy(tankImage);
        tankImage = ::Ui::TankMenu::MakeTankPreview(parent, "TankImage", id, pos, 260);
    }
    const auto info = Collection::TankAssetCollection::Get().GetTankWithId(id);
    if (nameTank) nameTank->SetText(info ? info->tankName : "");
    // UseAction passes this id on, so it has to be set before USE can be pressed.
    indexTank = id;
    if (powerLine) powerLine->SetText(PowerLine(id));
}

void HandleUiMainMenu::UseAction() {
    if (auto* tanks = ::Ui::TankMenu::TankMenuController::Instance()) tanks->SwitchTankUnlock(indexTank);
}

void HandleUiMainMenu::LateUpdate() {
    CoverShopPage();
    // The tab bar lets a tab be chosen again when another is chosen.
    if (_shopLocked && shopToggle) shopToggle->interactable = false;
    // A swipe can still choose the tab: its name would show through the cover.
    if (_shopLocked && shopCaption && shopCaption->activeSelf()) shopCaption->SetActive(false);
}

void HandleUiMainMenu::CoverShopPage() {
    // The child's name is the test for an existing cover. As this runs every frame, the name here
    // must stay the same as the one given to MakeCover, or a new cover would be added each frame.
    if (!shopPage || !_shopLocked || shopPage->FindChild("ShopCover")) return;
    // A page built again drops its children: put the cover back on top.
    MakeCover(shopPage, "ShopCover", "Clear stage " + std::to_string(ShopAfterStage) + " to open the shop", true,
              ShopNotice);
}

void BuildMenuUnlocks(Engine::World& world) {
    auto* canvas = Engine::Ui::MakeCanvas("UnlockCanvas", 60)->gameObject();
    // The fields are filled in below and Start reads them, so the whole build has to finish before
    // Start runs. An entry missing from the scene leaves its fields null, which HandleTutorial
    // checks for.
    auto* ui = canvas->AddComponent<HandleUiMainMenu>();
    if (auto* tab = world.Find("TabShop")) {
        ui->shop = tab->FindChild("NonUse");
        if (ui->shop) ui->shop->SetActive(false);
        ui->shopToggle = tab->GetComponent<Engine::Ui::Toggle>();
        ui->shopCaption = tab->FindChild("Caption");
        if (ui->shopToggle) ui->shopToggle->interactable = false;
        // The caption names the first stage at which ShopOpen is true, 6, while the notice names
        // the stage to clear, 5.
        ui->lockShop = MakeCover(tab, "LockShop", "STAGE " + std::to_string(HandleUiMainMenu::ShopAfterStage + 1), true,
                                 ShopNotice);
    }
    ui->shopPage = world.Find("ShopPage");
    if (auto* tab = world.Find("TabRaids")) {
        ui->dungeon = tab->FindChild("NonUse");
        // The raid tab still opens its page, which says when raids open.
        ui->lockDungeon = MakeCover(tab, "LockDungeon", "STAGE " + std::to_string(HandleUiMainMenu::DungeonAfterStage + 1),
                                    false, "");
    }
    if (auto* home = world.Find("Chests")) ui->chest = home;

    // The new-tank panel: the tank, how it stands against the tank in use, USE and LATER.
    auto frame = MakePopupFrame(canvas, {.name = "NewTank", .box = {860, 1040}});
    GameObject* panel = frame.panel->gameObject();
    MakeText(panel, {.name = "Title", .text = "NEW TANK!", .size = Font::Title, .bold = true, .color = Palette::Title,
                     .pos = {0, 430}, .box = {780, 110}});
    // An empty placeholder: HandleTutorial takes its parent and position for the real preview,
    // which has its own size of 260.
    ui->tankImage = Engine::Ui::MakeRect(panel, "TankImage", {0, 170}, {300, 300})->gameObject();
    ui->nameTank = MakeText(panel, {.name = "NameTank", .size = Font::Text, .bold = true, .color = Palette::Text,
                                    .pos = {0, -20}, .box = {780, 70}});
    ui->powerLine = MakeText(panel, {.name = "PowerLine", .size = Font::Power, .color = Palette::Text,
                                     .pos = {0, -160}, .box = {780, 190}});
    auto* useBack = MakeImage(panel, {.name = "NewTankUse", .sprite = Theme::Look::Confirm, .pos = {190, -390},
                                      .box = {340, 140}, .sliced = true, .touchable = true});
    MarkControl(useBack->gameObject(), Controls::NewTankUse);
    MakeText(useBack->gameObject(), {.name = "Text", .text = "USE", .size = Font::Button, .bold = true,
                                     .box = {320, 120}});
    auto* use = useBack->gameObject()->AddComponent<Engine::Ui::Toggle>();
    use->targetGraphic = useBack;
    ui->useButton = use;
    // LATER keeps the tank in use; the new one waits on the tanks page.
    auto* later = MakeButton(panel, {.name = "NewTankLater", .sprite = Theme::Look::Disabled, .label = "LATER",
                                     .labelSize = Font::Button, .pos = {-190, -390}, .box = {340, 140}});
    MarkControl(later->gameObject(), Controls::NewTankLater);
    ui->newTank = frame.root;
    MarkControl(frame.root, Controls::NewTankPanel);
    // Hidden until HandleTutorial finds a tank to offer. The root is switched rather than the
    // inner panel, so the whole popup frame goes with it.
    frame.root->SetActive(false);
    // Using the tank, or putting the panel away, ends the new-tank step.
    auto done = [root = frame.root] {
        // Without a tutorial menu the event is skipped, but the panel still closes. The root is
        // captured by value because the frame is local to this function.
        if (auto* menu = TutorialMainMenu::Instance()) menu->HandleEvent(3);
        root->SetActive(false);
    };
    use->onValueChanged.Subscribe([done](bool) { done(); });
    later->onClick.Subscribe(done);
}

}  // namespace Ui::Tutorial
