#include "game/ui/battle/BattleUi.h"

#include "engine/core/World.h"

namespace Ui::Battle {

void BuildBattleUi(Engine::World&) {}

}  // namespace Ui::Battle
