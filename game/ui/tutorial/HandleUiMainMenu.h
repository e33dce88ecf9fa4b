#pragma once
// The main menu's features by the stage reached: the shop opens after stage 5
// and the raids after stage 9; until then their tabs wear a cover with a
// lock. A tank granted on winning stage 15, 45 or 75 is offered on a panel
// that weighs it against the tank in use: USE puts it in use at once, LATER
// keeps the tank in use.
#include "engine/core/GameObject.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine::Ui {
class Image;
class Text;
class Toggle;
}  // namespace Engine::Ui

namespace Ui::Tutorial {

class HandleUiMainMenu : public Engine::ComponentT<HandleUiMainMenu> {
public:
    /// Stages after which the shop and the raids open.
    static constexpr int ShopAfterStage = 5;
    static constexpr int DungeonAfterStage = 9;
    static bool ShopOpen(int highest) { return highest > ShopAfterStage; }
    static bool DungeonOpen(int highest) { return highest > DungeonAfterStage; }
    /// The tank the panel offers at highest stage `highest` (-1: none).
    static int OfferedTank(int highest);

    static HandleUiMainMenu* Instance();

    // Menu entries and their covers (set by the scene).
    Engine::GameObject* chest = nullptr;
    Engine::GameObject* dungeon = nullptr;
    Engine::GameObject* lockDungeon = nullptr;
    Engine::GameObject* shop = nullptr;
    Engine::GameObject* lockShop = nullptr;
    Engine::Ui::Toggle* shopToggle = nullptr;
    /// The shop tab's name, shown when the tab is chosen (hidden under the cover).
    Engine::GameObject* shopCaption = nullptr;
    /// The shop page, covered while the shop is locked (the cover is kept
    /// over it when the page is built again).
    Engine::GameObject* shopPage = nullptr;
    // The new-tank panel.
    Engine::Ui::Toggle* useButton = nullptr;
    Engine::GameObject* newTank = nullptr;
    Engine::GameObject* tankImage = nullptr;
    Engine::Ui::Text* nameTank = nullptr;
    /// Its power against the tank in use.
    Engine::Ui::Text* powerLine = nullptr;

    int IndexTank() const { return indexTank; }
    void SetIndexTank(int id) { indexTank = id; }

    /// Applies the unlocks and offers the new tank (when the menu is created).
    void HandleTutorial();
    /// The new tank goes into use (the panel's toggle).
    void UseAction();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CoverShopPage();
    int indexTank = 0;
    bool _shopLocked = false;
};

/// Builds the covers and the new-tank panel into the menu scene.
void BuildMenuUnlocks(Engine::World& world);

/// The panel of a newly granted tank and its USE, for a driver.
namespace Controls {
inline const Widgets::ControlId NewTankPanel{"tutorial.newTank"};
inline const Widgets::ControlId NewTankUse{"tutorial.newTankUse"};
inline const Widgets::ControlId NewTankLater{"tutorial.newTankLater"};
}  // namespace Controls

}  // namespace Ui::Tutorial
