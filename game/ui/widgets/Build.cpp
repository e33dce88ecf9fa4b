/*
 * Turns the setup structs into calls to the engine's UI builders, then sets what those calls do
 * not take, such as bold, slicing and touch handling. The larger pieces are composed from the
 * small ones: panels, pills and page titles all go through MakeText or MakeImage here, so a change
 * to either reaches them too.
 */
#include "game/ui/widgets/Build.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"

namespace Ui::Widgets {
using namespace Engine;
using namespace Engine::Ui;

Text* MakeText(GameObject* parent, const TextSetup& s) {
    Text* t = Engine::Ui::MakeText(parent, s.name, s.text, s.size, s.pos, s.box, s.color, s.align, s.anchor);
    t->bold = s.bold;
    return t;
}

Image* MakeImage(GameObject* parent, const ImageSetup& s) {
    Image* im = Engine::Ui::MakeImage(parent, s.name, s.sprite, s.pos, s.box, s.color, s.anchor);
    if (s.sliced) im->type = Image::Type::Sliced;
    // Written in both cases, so a picture blocks touches only when its setup asks for it.
    im->raycastTarget = s.touchable;
    return im;
}

Image* MakePanel(GameObject* parent, const PanelSetup& s) {
    return MakeImage(parent, {.name = s.name,
                              .sprite = s.look,
                              .pos = s.pos,
                              .box = s.box,
                              .anchor = s.anchor,
                              .sliced = true,
                              .touchable = s.touchable});
}

Button* MakeButton(GameObject* parent, const ButtonSetup& s) {
    Button* b = Engine::Ui::MakeButton(parent, s.name, s.sprite, s.label, s.pos, s.box, s.onClick, s.anchor);
    // A size of 0 keeps the one the engine's builder chose, and a button without a label is left
    // alone.
    if (auto* label = LabelOf(b); label && s.labelSize > 0) label->fontSize = s.labelSize;
    return b;
}

Text* LabelOf(Button* button) {
    if (!button) return nullptr;
    // The label is found by its child name, so renaming that child makes LabelOf return nullptr.
    auto* label = button->gameObject()->FindChild("Text");
    return label ? label->GetComponent<Text>() : nullptr;
}

void SetText(Text* text, const std::string& s) {
    if (text) text->SetText(s);
}

void EnableButton(Button* button, bool enabled, const char* look) {
    if (!button) return;
    button->interactable = enabled;
    // The earlier sprite is not remembered, so the caller passes the look to return to. A button
    // without an Image still has its interactable flag changed.
    if (auto* img = button->GetComponent<Image>()) img->sprite = enabled ? look : Theme::Look::Disabled;
}

Text* MakePill(GameObject* parent, const PillSetup& s) {
    auto* pill = MakeImage(parent, {.name = s.name, .sprite = Theme::Look::Pill, .pos = s.pos, .box = s.box,
                                    .anchor = s.anchor, .sliced = true});
    // For the default 380 x 100 box the icon is 96 square, centred at x = -140, so its left edge
    // at -188 lies just inside the pill's at -190.
    MakeImage(pill->gameObject(), {.name = "Icon", .sprite = s.icon, .pos = {-(s.box.x / 2 - 50), 0},
                                   .box = {s.box.y - 4, s.box.y - 4}});
    return MakeText(pill->gameObject(), {.name = "Amount", .text = s.text, .size = Theme::Font::Amount, .bold = true,
                                         .pos = {30, 0}, .box = {s.box.x - 120, s.box.y - 10}});
}

void MakePageTitle(GameObject* page, const PageTitleSetup& s) {
    // The anchor is also the pivot, so y is the top edge: the title covers 40 to 150 units below
    // the page's top, and the subtitle starts at 150.
    MakeText(page, {.name = "Title", .text = s.title, .size = Theme::Font::Title, .bold = true, .pos = {0, -40},
                    .box = {1000, 110}, .anchor = {0.5f, 1}});
    if (!s.subtitle.empty())
        MakeText(page, {.name = "Subtitle", .text = s.subtitle, .size = Theme::Font::Subtitle,
                        .color = Theme::Palette::Muted, .pos = {0, -150}, .box = {1000, 70}, .anchor = {0.5f, 1}});
}

}  // namespace Ui::Widgets
