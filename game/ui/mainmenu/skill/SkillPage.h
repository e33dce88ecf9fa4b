#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Skill {

/// The skills tab: the three equipped skills and the collected cards.
Ui::MainMenu::PageSetup SkillPage();

/// A skill card's name ("FREEZE", ...; "" for an id that is not a card).
const char* SkillName(int id);

}  // namespace Ui::Skill
