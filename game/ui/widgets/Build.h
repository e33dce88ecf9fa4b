#pragma once
// Builders of the game's UI elements in the theme's look. Each takes a setup
// struct whose defaults are the common case:
//   MakeText(parent, {.name = "Title", .text = "SHOP", .size = Font::Title, .bold = true});
// Positions and boxes are canvas units (reference 1080 x 1920, y up); `anchor`
// places the element in its parent and is also its pivot.
#include <functional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/theme/Theme.h"

namespace Engine {
class GameObject;
}

namespace Ui::Widgets {

// Every member of a setup struct has a default, so a designated initialiser
// names only what it changes.

struct TextSetup {
    std::string name = "Text";
    std::string text{};
    int size = Theme::Font::Body;
    bool bold = false;
    Engine::Color color = Theme::Palette::Ink;
    Engine::Vec2 pos{};
    Engine::Vec2 box{400, 80};
    Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter;
    Engine::Vec2 anchor{0.5f, 0.5f};
};
Engine::Ui::Text* MakeText(Engine::GameObject* parent, const TextSetup& setup);

struct ImageSetup {
    std::string name = "Image";
    std::string sprite{};
    Engine::Vec2 pos{};
    Engine::Vec2 box{100, 100};
    Engine::Color color = Theme::Palette::Plain;
    Engine::Vec2 anchor{0.5f, 0.5f};
    bool sliced = false;
    /// Takes touches (blocks what lies under it). Pictures usually do not.
    bool touchable = false;
};
Engine::Ui::Image* MakeImage(Engine::GameObject* parent, const ImageSetup& setup);

/// A sliced panel in one of the theme's panel looks; it takes no touches
/// unless asked (a popup's panel does, so taps on it do not fall through).
struct PanelSetup {
    std::string name = "Panel";
    Engine::Vec2 pos{};
    Engine::Vec2 box{900, 400};
    const char* look = Theme::Look::Panel;
    Engine::Vec2 anchor{0.5f, 0.5f};
    bool touchable = false;
};
Engine::Ui::Image* MakePanel(Engine::GameObject* parent, const PanelSetup& setup);

/// A button with a background sprite and an optional bold centred label (child "Text").
struct ButtonSetup {
    std::string name = "Button";
    std::string sprite = Theme::Look::Confirm;
    std::string label{};
    /// Label size; 0 sizes it to the button.
    int labelSize = 0;
    Engine::Vec2 pos{};
    Engine::Vec2 box{360, 130};
    Engine::Vec2 anchor{0.5f, 0.5f};
    std::function<void()> onClick{};
};
Engine::Ui::Button* MakeButton(Engine::GameObject* parent, const ButtonSetup& setup);
/// The label of a button made by MakeButton (nullptr when it has none).
Engine::Ui::Text* LabelOf(Engine::Ui::Button* button);
/// Sets the text of a label that may be missing (a view built without it).
void SetText(Engine::Ui::Text* text, const std::string& s);
/// Enables or disables a button: drawn with `look` while enabled, greyed while not.
void EnableButton(Engine::Ui::Button* button, bool enabled, const char* look);

/// A pill with an icon on the left and a bold amount; returns the amount text.
struct PillSetup {
    std::string name = "Pill";
    std::string icon{};
    std::string text = "0";
    Engine::Vec2 pos{};
    Engine::Vec2 box{380, 100};
    Engine::Vec2 anchor{0.5f, 0.5f};
};
Engine::Ui::Text* MakePill(Engine::GameObject* parent, const PillSetup& setup);

/// A page's title at the top, with an optional muted line under it.
struct PageTitleSetup {
    std::string title{};
    std::string subtitle{};
};
void MakePageTitle(Engine::GameObject* page, const PageTitleSetup& setup);

}  // namespace Ui::Widgets
