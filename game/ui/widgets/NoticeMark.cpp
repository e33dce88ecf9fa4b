/*
 * Shows or hides a mark on its host, following a rule when one is set. Store changes only raise a
 * flag, and LateUpdate then checks the rule once however many changes came in that frame.
 */
#include "game/ui/widgets/NoticeMark.h"

#include "engine/core/GameObject.h"
#include "game/ui/widgets/Build.h"
#include "game/userdata/StoreEvents.h"

namespace Ui::Widgets {

void NoticeMark::Show(bool shown) {
    _shown = shown;
    if (shown && !_mark) {
        auto* dot = MakeImage(gameObject(), {.name = "Notice", .sprite = "ui_circle", .pos = offset,
                                             .box = {size, size}, .color = Theme::Palette::Danger});
        MakeText(dot->gameObject(), {.name = "Mark", .text = "!", .size = Theme::Font::CardName, .bold = true,
                                     .box = {size, size}});
        _mark = dot->gameObject();
    }
    // Once made, the mark is switched on and off, not built again.
    if (_mark) _mark->SetActive(shown);
}

void NoticeMark::Check() {
    // Cleared before the rule runs, so a change raised by the rule itself is still checked later.
    _dirty = false;
    if (rule) Show(rule());
}

void NoticeMark::Start() {
    UserData::StoreEvents::Changed().Subscribe(this, [this](UserData::Document) { _dirty = true; });
    _subscribed = true;
    Check();
}

void NoticeMark::LateUpdate() {
    if (_dirty) Check();
}

void NoticeMark::OnDestroy() {
    // The subscribed callback captures this component, so it must not outlive it.
    if (_subscribed) UserData::StoreEvents::Changed().Unsubscribe(this);
}

NoticeMark* AddNoticeMark(Engine::GameObject* host, std::function<bool()> rule, Engine::Vec2 offset) {
    auto* mark = host->AddComponent<NoticeMark>();
    mark->offset = offset;
    mark->rule = std::move(rule);
    return mark;
}

}  // namespace Ui::Widgets
