#pragma once
#include "engine/core/Component.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Widgets {
class ButtonAnimator;
class NoticeMark;
}  // namespace Ui::Widgets

namespace Ui::CheckIn {

/// The check-in button on the battle page: its notice while a day waits, and
/// the calendar popup it opens.
::Ui::MainMenu::MenuButtonSetup DailyCheckinButton();

/// The key of the check-in's page button.
inline constexpr const char* MenuName = "DailyCheckin";

/// Pulses its button while the button's notice mark shows.
class NoticePulse : public Engine::ComponentT<NoticePulse> {
public:
    Engine::Ref<::Ui::Widgets::NoticeMark> mark;
    Engine::Ref<::Ui::Widgets::ButtonAnimator> animator;
    void LateUpdate() override;
    bool pulsing() const { return _on; }

private:
    bool _on = false;
};

/// Adds the pulse to a page button built with a notice rule.
void AddNoticePulse(Engine::GameObject* button);

}  // namespace Ui::CheckIn
