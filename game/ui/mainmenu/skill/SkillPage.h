#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Skill {

/// The skills tab: the equipped, owned and locked skill cards, the upgrade
/// tooltip and swap mode.
Ui::MainMenu::PageSetup SkillPage();

}  // namespace Ui::Skill
