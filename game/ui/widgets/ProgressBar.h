#pragma once
// A bar that fills with progress (experience, cards toward a level, a timer),
// with an optional "value/max" label.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ui/theme/Theme.h"

namespace Engine::Ui {
class Image;
class Slider;
class Text;
}  // namespace Engine::Ui

namespace Ui::Widgets {

class ProgressBar : public Engine::ComponentT<ProgressBar> {
public:
    Engine::Ref<Engine::Ui::Image> fill;
    Engine::Ref<Engine::Ui::Text> label;  // optional

    /// Fills value / max (clamped to [0, 1]; a max of 0 or less shows full)
    /// and writes "value/max" on the label.
    void Set(int value, int max);
    /// Fills a share without a label text.
    void SetShare(float share);
    float share() const { return _share; }

private:
    float _share = 0;
};

struct ProgressBarSetup {
    std::string name = "Progress";
    Engine::Vec2 pos{};
    Engine::Vec2 box{400, 44};
    Engine::Vec2 anchor{0.5f, 0.5f};
    std::string back = "ui_bar_bg";
    std::string fill = "ui_bar_fill";
    /// The fill's tint (its sprite is white); the label stays white over it.
    Engine::Color fillColor = Theme::Palette::Good;
    bool label = true;
};
ProgressBar* MakeProgressBar(Engine::GameObject* parent, const ProgressBarSetup& setup);

/// A slider drawn as a bar in the theme's look, for views that are given a
/// slider (no handle; the player cannot drag it).
struct SliderBarSetup {
    std::string name = "Bar";
    Engine::Vec2 pos{};
    Engine::Vec2 box{400, 44};
    float minValue = 0, maxValue = 1;
};
Engine::Ui::Slider* MakeSliderBar(Engine::GameObject* parent, const SliderBarSetup& setup);

}  // namespace Ui::Widgets
