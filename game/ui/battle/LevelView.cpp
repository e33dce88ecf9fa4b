/*
 * Fills the level panel from the current tank's progress. Awake does this once, so later changes
 * appear only after another SetView call.
 */
#include "game/ui/battle/LevelView.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/NumberFormat.h"
#include "game/collection/HeroConfig.h"
#include "game/ui/battle/BattleUiServices.h"

namespace Ui::Battle {

std::string LevelView::ConvertNumberToString(int number) { return CompactNumber(number, 1); }

void LevelView::Awake() { SetView(); }

void LevelView::SetView() {
    auto p = BattleUiServices::CurrentTankProgress();
    if (!p.found) return;
    _data = p.row;
    _exp = p.exp;
    if (currentLevel) currentLevel->SetText(std::to_string(_data.level));
    // A needed exp of 0 gives a full bar instead of a division by zero; 30 of 120 gives 0.25.
    if (levelStatus) levelStatus->SetValue(_data.exp > 0 ? static_cast<float>(_exp) / _data.exp : 1);
    // A full bar says what to do with it: the upgrade and its price.
    const int rows = static_cast<int>(Collection::HeroDataCollection::ForTank(p.id).data.size());
    // The level must have a row above it: level 10 of 10 keeps the plain exp text however much exp
    // is held.
    const bool full = p.level < rows && _data.exp > 0 && _exp >= _data.exp && _data.gold > 0;
    if (levelExp)
        levelExp->SetText(full ? "Upgrade! " + ConvertNumberToString(_data.gold) + " coins"
                               : ConvertNumberToString(_exp) + "/" + ConvertNumberToString(_data.exp));
}

}  // namespace Ui::Battle
