#pragma once
// What something costs: a currency icon and the amount, red while the player
// cannot pay it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine::Ui {
class Text;
}

namespace Ui::Widgets {

class PriceTag : public Engine::ComponentT<PriceTag> {
public:
    Engine::Ref<Engine::Ui::Text> amount;

    /// Shows `price` (compact: 1500 reads "1.50K") in the normal or the short-of colour.
    void Set(int price, bool affordable);
    int price() const { return _price; }
    bool affordable() const { return _affordable; }

private:
    int _price = 0;
    bool _affordable = true;
};

struct PriceTagSetup {
    std::string name = "Price";
    std::string icon = "icon_coin";
    int price = 0;
    bool affordable = true;
    Engine::Vec2 pos{};
    Engine::Vec2 box{260, 80};
    Engine::Vec2 anchor{0.5f, 0.5f};
};
PriceTag* MakePriceTag(Engine::GameObject* parent, const PriceTagSetup& setup);

}  // namespace Ui::Widgets
