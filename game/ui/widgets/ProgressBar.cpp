/*
 * Builds and drives two kinds of bar: a ProgressBar component that sets the fill amount of an
 * image, and an engine slider restyled to match. Set turns a value and a maximum into a share and
 * hands it to SetShare, which does the clamping. Only Set writes the label, so a bar driven
 * through SetShare keeps the text it had.
 */
#include "game/ui/widgets/ProgressBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Widgets {

void ProgressBar::Set(int value, int max) {
    // Set(3, 4) fills 0.75. Set(7, 5) gives 1.4, clamped to a full bar, while the label still
    // reads "7/5".
    SetShare(max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 1.0f);
    if (label) label->SetText(std::to_string(value) + "/" + std::to_string(max));
}

void ProgressBar::SetShare(float share) {
    _share = std::clamp(share, 0.0f, 1.0f);
    if (fill) fill->fillAmount = _share;
}

ProgressBar* MakeProgressBar(Engine::GameObject* parent, const ProgressBarSetup& s) {
    auto* back = MakeImage(parent, {.name = s.name, .sprite = s.back, .pos = s.pos, .box = s.box, .anchor = s.anchor,
                                    .sliced = true});
    auto* area = Engine::Ui::MakeStretched(back->gameObject(), "Fill Area", 4, 4, 4, 4);
    auto* fill = MakeImage(area->gameObject(), {.name = "Fill", .sprite = s.fill, .color = s.fillColor});
    Engine::Ui::RectOf(fill->gameObject())->Stretch();
    // As a Filled image it is revealed by fillAmount, so its rect can stay stretched over the
    // whole area.
    fill->type = Engine::Ui::Image::Type::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    auto* bar = back->gameObject()->AddComponent<ProgressBar>();
    bar->fill = fill;
    if (s.label)
        bar->label = MakeText(back->gameObject(), {.name = "Label", .size = Theme::Font::Small, .bold = true,
                                                   .box = s.box});
    bar->SetShare(0);
    return bar;
}

Engine::Ui::Slider* MakeSliderBar(Engine::GameObject* parent, const SliderBarSetup& setup) {
    auto* bar = Engine::Ui::MakeSlider(parent, setup.name, setup.pos, setup.box, setup.minValue, setup.maxValue, false,
                                       setup.minValue);
    // Not interactable and with its handle hidden, the slider is left for code to move through its
    // value.
    bar->interactable = false;
    if (bar->handleRect) bar->handleRect->gameObject()->SetActive(false);
    auto look = [](Engine::Ui::Image* img, const char* sprite, Engine::Color color) {
        if (!img) return;
        img->sprite = sprite;
        img->color = color;
        img->type = Engine::Ui::Image::Type::Sliced;
    };
    look(bar->GetComponent<Engine::Ui::Image>(), "ui_bar_bg", Theme::Palette::Plain);
    if (bar->fillRect) look(bar->fillRect->gameObject()->GetComponent<Engine::Ui::Image>(), "ui_bar_fill", Theme::Palette::Good);
    return bar;
}

}  // namespace Ui::Widgets
