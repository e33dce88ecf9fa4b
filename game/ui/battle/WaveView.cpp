/*
 * Shows the stage's waves as a row of icons and marks them in order. Awake takes the wave count
 * from the stage table, builds the icons and subscribes to WaveSpawnFinished. Each such event runs
 * FinishWave, which changes the icon at _currentWave and steps on. OnDestroy ends the
 * subscription, because its handler captures this view.
 */
#include "game/ui/battle/WaveView.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/LevelConfig.h"
#include "game/battle/EventManager.h"
#include "game/ui/battle/BattleUiServices.h"

namespace Ui::Battle {

void WaveView::Awake() {
    int stage = BattleUiServices::GetStageHighestLevel();
    auto table = Collection::LevelDesignCollection::Get();
    int waves = 0;
    // Stages count from 1 and rows from 0: stage 3 reads data[2]. A stage outside the table gives
    // no icons.
    if (stage >= 1 && stage <= static_cast<int>(table.data.size()))
        waves = static_cast<int>(table.data[stage - 1].waveInfo.size());
    else
        Engine::Log::Warning(Engine::Log::Str("WaveView: no stage record for stage ", stage));
    BuildIcons(waves);
    if (auto* hub = Manager::EventManager::Instance()) hub->WaveSpawnFinished.Subscribe(this, [this] { FinishWave(); });
}

void WaveView::OnDestroy() {
    if (auto* hub = Manager::EventManager::Instance()) hub->WaveSpawnFinished.Unsubscribe(this);
}

void WaveView::BuildIcons(int waves) {
    for (auto* icon : _listWave) Engine::World::Get().Destroy(icon);
    _listWave.clear();
    _currentWave = 0;
    if (!creepImage) return;
    // Icons shrink (never grow) so every wave fits the row's width.
    float side = -1;
    auto* row = GetComponent<Engine::Ui::RectTransform>();
    auto* layout = GetComponent<Engine::Ui::HorizontalLayoutGroup>();
    auto* shape = creepImage->GetComponent<Engine::Ui::RectTransform>();
    if (row && shape && waves > 0) {
        const float gaps = layout ? layout->spacing * static_cast<float>(waves - 1) : 0;
        // In a row 500 wide with 6 waves and spacing 10, each icon gets (500 - 50) / 6 = 75: a
        // template 100 wide shrinks to 75, one 60 wide stays.
        side = std::min(shape->size().x, (row->size().x - gaps) / static_cast<float>(waves));
    }
    for (int i = 0; i < waves; ++i) {
        auto* icon = Engine::World::Get().Instantiate(*creepImage, gameObject());
        // side is above 0 only if shape was found, so the test order guards the pointer.
        if (auto* rt = icon->GetComponent<Engine::Ui::RectTransform>(); rt && side > 0 && side < shape->size().x)
            rt->SetSize({side, side});
        icon->SetActive(true);
        _listWave.push_back(icon);
    }
}

void WaveView::FinishWave() {
    // More waves than icons (a script longer than its stage record): nothing to mark.
    if (_currentWave < 0 || _currentWave >= static_cast<int>(_listWave.size())) return;
    if (auto* image = _listWave[_currentWave]->GetComponent<Engine::Ui::Image>()) image->sprite = isFinishIcon;
    ++_currentWave;
}

}  // namespace Ui::Battle
