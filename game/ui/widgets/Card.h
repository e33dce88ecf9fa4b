#pragma once
// A card: a picture with a name and an optional line under it (skill cards,
// rewards, offers).
#include <string>

#include "engine/core/Math.h"
#include "game/ui/theme/Theme.h"

namespace Engine {
class GameObject;
}
namespace Engine::Ui {
class Image;
class Text;
}  // namespace Engine::Ui

namespace Ui::Widgets {

struct CardSetup {
    std::string name = "Card";
    std::string sprite = Theme::Look::Card;
    std::string icon;  // none: no picture
    float iconSize = 120;
    std::string title;  // none: no name line
    int titleSize = Theme::Font::CardName;
    std::string line;   // none: no second line
    std::string lineName = "Line";
    Engine::Color lineColor = Theme::Palette::Gold;
    Engine::Vec2 pos{};
    Engine::Vec2 box{200, 260};
};
struct Card {
    Engine::Ui::Image* back = nullptr;
    Engine::Ui::Image* icon = nullptr;   // child "Icon"
    Engine::Ui::Text* title = nullptr;   // child "Name"
    Engine::Ui::Text* line = nullptr;    // child `lineName`
};
Card MakeCard(Engine::GameObject* parent, const CardSetup& setup);

}  // namespace Ui::Widgets
