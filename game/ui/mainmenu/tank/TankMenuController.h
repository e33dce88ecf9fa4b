#pragma once
// The tank tab: the owned and not-owned tank lists, the detail area of the
// chosen tank (stats at this level and the next, experience), the use button
// and the upgrade button.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine::Ui {
class Button;
class Text;
}  // namespace Engine::Ui
namespace Ui::Widgets {
class ProgressBar;
}
namespace Ui::Battle {
class LevelView;
}

namespace Ui::TankMenu {

class TankItem;
class TankLockInfoView;

/// A stat at this level and the next, with the marker that it rises.
struct StatInfoView {
    Engine::Ui::Text* current = nullptr;
    Engine::Ui::Text* next = nullptr;
    Engine::GameObject* isIncrease = nullptr;
};
using AttackInfoView = StatInfoView;
using AttackSpeedInfoView = StatInfoView;
using HpInfoView = StatInfoView;

struct ExpInfoView {
    ::Ui::Widgets::ProgressBar* expSlider = nullptr;  // its label is the "exp/needed" text
    Engine::Ui::Text* currentLevel = nullptr;
    Engine::Ui::Text* nextLevel = nullptr;
};

/// The detail area.
struct TankChooseInfoView {
    AttackInfoView attackInfoView;
    AttackSpeedInfoView attackSpeedInfoView;
    HpInfoView hpInfoView;
    StatInfoView powerInfoView;  // TankPower at this level and the next
    ExpInfoView expInfoView;
    Engine::Color canIncrease;
    Engine::Color notIncrease;
};

/// Raises the choice of a tile to the controller.
struct TankMenuEventHandle {
    Engine::Event<int> HandleChangeChoosing;
    void OnHandleChangeChoosing(int data) { HandleChangeChoosing.Invoke(data); }
};

class TankMenuController : public Engine::ComponentT<TankMenuController> {
public:
    /// The live tank tab, or nullptr.
    static TankMenuController* Instance();

    // Set by the page builder.
    Engine::GameObject* collectedSpawn = nullptr;  // parent of the owned tiles
    Engine::GameObject* lockSpawn = nullptr;       // parent of the not-owned tiles
    TankItem* iconTank = nullptr;                  // the detail area's tile
    Engine::Ui::Text* tankName = nullptr;
    /// How the shown tank stands against the tank in use (PowerAgainstTankInUse).
    Engine::Ui::Text* powerNote = nullptr;
    TankChooseInfoView infoView;
    Engine::Ui::Button* useButton = nullptr;
    Engine::Ui::Text* useText = nullptr;
    Engine::Ui::Button* upgradeButton = nullptr;
    Engine::Ui::Text* coinText = nullptr;
    Engine::GameObject* canUpgradeNotice = nullptr;
    Engine::GameObject* vfxShine = nullptr;
    TankLockInfoView* tankLockInfoView = nullptr;
    ::Ui::Battle::LevelView* levelView = nullptr;  // optional
    Engine::Vec2 tileSize{230, 250};
    float tileGap = 24;

    /// Builds the lists and the detail area for the tank in use, and wires the buttons.
    void Init();

    void ChangeChoose(int data);
    void ChangeChooseView();
    void CheckInUse();
    void CheckCanUpgradeCurrentTank();
    /// A tap on the switched-off upgrade: says what is missing (experience or coins).
    void ExplainUpgrade();
    /// Refreshes every owned tile's upgrade marker and the notice.
    void CheckCanUpgradeAllTank();
    void AddTankCollect();
    void AddTankLock();
    void SwitchTankUsing();
    /// Puts tank `indexTank` in use and shows it selected (the tank tutorial).
    void SwitchTankUnlock(int indexTank);
    void SwitchTarget(TankItem* tankItem);
    void SettingLockView(int id);
    void UpgradeTank();

    int currentTankId() const { return _currentTankId; }
    const std::vector<TankItem*>& collectedItems() const { return _collected; }
    const std::vector<TankItem*>& lockedItems() const { return _locked; }
    TankMenuEventHandle& events() { return _events; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    TankItem* AddTile(Engine::GameObject* spawn, int index, bool blank);
    TankItem* CollectedTile(int id) const;
    void SetStat(StatInfoView& view, const std::string& current, const std::string& next, bool rises);

    int _currentTankId = 0;
    std::vector<TankItem*> _collected;
    std::vector<TankItem*> _locked;
    TankMenuEventHandle _events;
    bool _dirty = false;
    bool _subscribed = false;
};

/// The tank tab's SELECT and UPGRADE, for a driver.
namespace Controls {
inline const Widgets::ControlId Use{"tank.use"};
inline const Widgets::ControlId Upgrade{"tank.upgrade"};
}  // namespace Controls

}  // namespace Ui::TankMenu
