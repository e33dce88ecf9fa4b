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
    Engine::Ui::Button* click = nullptr;
    Engine::GameObject* icon = nullptr;       // the picture (rebuilt by SetTank)
    Engine::GameObject* locking = nullptr;    // decoration of a tank not owned
    Engine::GameObject* unlocking = nullptr;  // decoration of an owned tank
    Engine::GameObject* maxLevel = nullptr;
    Engine::GameObject* isTarget = nullptr;   // the selection frame
    Engine::Ui::Text* unlockAtText = nullptr;
    Engine::Ui::Text* currentLevel = nullptr;
    Engine::Ui::Image* rankIcon = nullptr;
    Engine::GameObject* canUpgrade = nullptr;
    int Id = -1;

    /// Shows tank `id` owned (its picture) or not (a locked picture and the Lock badge).
    void SetTank(int id, bool owned);
    void SetLevel(int level);

    void RemapReferences(const Engine::CloneMap& map) override;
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
