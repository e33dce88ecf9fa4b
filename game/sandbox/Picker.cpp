/*
 * Keeps a list of texts with one chosen index, and builds the control that steps through it. The
 * buttons call Next and Previous, which go through SetValue; that relies on SetValueWithoutNotify
 * to clamp and redraw, then raises the event if the index moved. While the list is empty the index
 * is 0 and the label shows "-".
 */
#include "game/sandbox/Picker.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Build.h"

namespace Sandbox {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;

void Picker::ClearOptions() {
    _options.clear();
    _value = 0;
    Show();
}

void Picker::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    Show();
}

void Picker::SetValue(int index) {
    // Compared after clamping: with three entries and index 2 chosen, SetValue(9) ends at 2 again
    // and raises nothing.
    const int before = _value;
    SetValueWithoutNotify(index);
    if (_value != before) onValueChanged.Invoke(_value);
}

void Picker::SetValueWithoutNotify(int index) {
    // The empty list needs its own case, since std::clamp is undefined when the upper bound (-1)
    // is below the lower.
    _value = _options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
    Show();
}

void Picker::Show() {
    if (label) label->SetText(_options.empty() ? "-" : _options[static_cast<size_t>(_value)]);
}

Picker* MakePicker(Engine::GameObject* parent, const std::string& name, const std::string& caption, Engine::Vec2 pos) {
    auto* box = MakePanel(parent, {.name = name, .pos = pos, .box = {700, 130}, .look = ::Ui::Theme::Look::PanelDark});
    auto* root = box->gameObject();
    auto* picker = root->AddComponent<Picker>();
    MakeText(root, {.name = "Caption", .text = caption, .size = Font::Fine, .color = ::Ui::Theme::Palette::Muted,
                    .pos = {0, 95}, .box = {700, 44}});
    picker->label = MakeText(root, {.name = "Value", .size = Font::Row, .bold = true, .box = {420, 110}});
    MakeButton(root, {.name = "Previous", .label = "<", .labelSize = Font::Row, .pos = {-280, 0}, .box = {120, 110},
                      .onClick = [picker] { picker->Previous(); }});
    MakeButton(root, {.name = "Next", .label = ">", .labelSize = Font::Row, .pos = {280, 0}, .box = {120, 110},
                      .onClick = [picker] { picker->Next(); }});
    // Comes after the label is made, because Show skips a missing label and the "-" would not
    // appear.
    picker->ClearOptions();
    return picker;
}

}  // namespace Sandbox
