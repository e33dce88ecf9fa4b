#include "game/ui/battle/LevelView.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/battle/BattleUiServices.h"

namespace Ui::Battle {

std::string LevelView::ConvertNumberToString(int number) {
    static const char* const sizes[] = {"K", "M", "B"};
    if (number < 1000) return std::to_string(number);
    double value = number;
    int order = 0;
    while (value >= 1000 && order < 3) {
        value /= 1000;
        ++order;
    }
    // One decimal, halves rounded away from zero.
    double rounded = std::round(value * 10) / 10;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f%s", rounded, sizes[order - 1]);
    return buf;
}

void LevelView::Awake() { SetView(); }

void LevelView::SetView() {
    auto p = BattleUiServices::CurrentTankProgress();
    if (!p.found) return;
    _data = p.row;
    _exp = p.exp;
    if (currentLevel) currentLevel->SetText(std::to_string(_data.level));
    if (levelStatus) levelStatus->SetValue(_data.exp > 0 ? static_cast<float>(_exp) / _data.exp : 1);
    if (levelExp) levelExp->SetText(ConvertNumberToString(_exp) + "/" + ConvertNumberToString(_data.exp));
}

void LevelView::RemapReferences(const Engine::CloneMap& map) {
    currentLevel = map.Remap(currentLevel);
    levelStatus = map.Remap(levelStatus);
    levelExp = map.Remap(levelExp);
}

}  // namespace Ui::Battle
