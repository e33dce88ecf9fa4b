#pragma once
// One tile of the tank lists: the tank's picture, its level, and the marks
// for not owned, maximum level, selected and can-upgrade.
#include <string>

#include "engine/core/GameObject.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui

namespace Ui::TankMenu {

class TankItem : public Engine::ComponentT<TankItem> {
public:
    Engine::Ref<Engine::Ui::Button> click;
    Engine::Ref<Engine::GameObject> icon;       // the picture (rebuilt by SetTank)
    Engine::Ref<Engine::GameObject> locking;    // decoration of a tank not owned
    Engine::Ref<Engine::GameObject> unlocking;  // decoration of an owned tank
    Engine::Ref<Engine::GameObject> maxLevel;
    Engine::Ref<Engine::GameObject> isTarget;   // the selection frame
    Engine::Ref<Engine::Ui::Text> unlockAtText;
    Engine::Ref<Engine::Ui::Text> currentLevel;
    Engine::Ref<Engine::Ui::Image> rankIcon;
    Engine::Ref<Engine::GameObject> canUpgrade;
    int Id = -1;

    /// Shows tank `id` owned (its picture) or not (a locked picture and the Lock badge).
    void SetTank(int id, bool owned);
    void SetLevel(int level);

};

struct TankItemSetup {
    std::string name = "TankItem";
    Engine::Vec2 pos{};
    Engine::Vec2 box{230, 250};
    /// A blank tile that ends a list: no picture, its button disabled.
    bool blank = false;
};
TankItem* MakeTankItem(Engine::GameObject* parent, const TankItemSetup& setup);

}  // namespace Ui::TankMenu
