#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Ui::Battle {

/// One icon per wave of the stage; an icon turns to the "started" sprite
/// when its wave begins.
class WaveView : public Engine::ComponentT<WaveView> {
public:
    /// Template of one wave icon (an object with an Image).
    Engine::GameObject* creepImage = nullptr;
    /// Sprite of a wave that has started.
    std::string isFinishIcon = "battle_wave_done";

    void FinishWave();
    /// Builds the icons for `waves` waves (done at creation from the stage record).
    void BuildIcons(int waves);

    int currentWave() const { return _currentWave; }
    const std::vector<Engine::GameObject*>& icons() const { return _listWave; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Engine::GameObject*> _listWave;
    int _currentWave = 0;
};

}  // namespace Ui::Battle
