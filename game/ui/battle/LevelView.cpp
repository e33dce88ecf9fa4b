/*
 * Fills the tank level panel from the player's current progress: waking calls SetView, which
 * caches the level row and the experience, then writes the label, bar and text from that cache.
 */
#include "game/ui/battle/LevelView.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/battle/BattleUiServices.h"

namespace Ui::Battle {

std::string LevelView::ConvertNumberToString(int number) { return CompactNumber(number, 1); }

void LevelView::Awake() { SetView(); }

void LevelView::SetView() {
    auto p = BattleUiServices::CurrentTankProgress();
    // With no progress found, the cached row and the widgets stay as they were.
    if (!p.found) return;
    _data = p.row;
    _exp = p.exp;
    if (currentLevel) currentLevel->SetText(std::to_string(_data.level));
    // With 50 of 200 experience the bar stands at 0.25; a row that needs zero or less shows a full
    // bar, which also avoids dividing by zero.
    if (levelStatus) levelStatus->SetValue(_data.exp > 0 ? static_cast<float>(_exp) / _data.exp : 1);
    if (levelExp) levelExp->SetText(ConvertNumberToString(_exp) + "/" + ConvertNumberToString(_data.exp));
}

void LevelView::RemapReferences(const Engine::CloneMap& map) {
    currentLevel = map.Remap(currentLevel);
    levelStatus = map.Remap(levelStatus);
    levelExp = map.Remap(levelExp);
}

}  // namespace Ui::Battle
