#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/collection/HeroConfig.h"

namespace Engine::Ui {
class Slider;
class Text;
}

namespace Ui::Battle {

/// The tank level panel: level number, experience bar and "exp/needed" text.
class LevelView : public Engine::ComponentT<LevelView> {
public:
    Engine::Ref<Engine::Ui::Text> currentLevel;
    Engine::Ref<Engine::Ui::Slider> levelStatus;
    Engine::Ref<Engine::Ui::Text> levelExp;

    /// Reads the current tank and its level row and shows them.
    void SetView();
    /// 999 -> "999", 1500 -> "1.5K", 2500000 -> "2.5M" (at most "B").
    static std::string ConvertNumberToString(int number);

    const Collection::HeroConfig& data() const { return _data; }

    void Awake() override;

private:
    Collection::HeroConfig _data;
    int _exp = 0;
};

}  // namespace Ui::Battle
