#pragma once
// The popup of a tank not owned: its picture, name, first-level stats, the
// stage that unlocks it and its description.
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/tank/TankMenuController.h"

namespace Engine::Ui {
class ScrollRect;
}

namespace Ui::TankMenu {

class TankLockInfoView : public Engine::ComponentT<TankLockInfoView, ::Ui::Popup> {
public:
    TankItem* tankItem = nullptr;
    StatInfoView attackInfoView;
    StatInfoView attackSpeedInfoView;
    StatInfoView hpInfoView;
    StatInfoView powerInfoView;  // TankPower at level 1
    Engine::Ui::Text* description = nullptr;
    Engine::Ui::Text* lvUnlockTxt = nullptr;
    Engine::Ui::Text* tankName = nullptr;
    Engine::Ui::ScrollRect* myScrollRect = nullptr;

    /// Fills the popup for tank `id`.
    void SetView(int id);
    void Active() override;
    void Start() override;
};

/// Builds the popup (hidden) under `layer`.
TankLockInfoView* MakeTankLockInfoView(Engine::GameObject* layer);

}  // namespace Ui::TankMenu
