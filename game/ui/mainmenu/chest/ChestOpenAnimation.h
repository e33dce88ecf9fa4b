#pragma once
// The chest's "open" animation in the reward popup: the chest shakes, swells
// and bursts open with a flash, on real time. Its skin is the chest's name
// (the picture of that chest).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine::Ui {
class Image;
}

namespace Ui::Chest {

class ChestOpenAnimation : public Engine::ComponentT<ChestOpenAnimation> {
public:
    Engine::Ref<Engine::Ui::Image> chest;
    Engine::Ref<Engine::Ui::Image> flash;  // optional burst behind the chest
    float shakeTime = 0.6f;
    float burstTime = 0.35f;
    /// Raised once when an animation played to its end.
    Engine::Event<const std::string&> onComplete;

    void SetSkin(const std::string& chestName);
    const std::string& skin() const { return _skin; }
    /// Plays "open" from its start (other names are unknown: logged, nothing plays).
    void SetAnimation(const std::string& name);
    bool playing() const { return _anim != 0 && IsSequenceRunning(_anim); }
    float duration() const { return shakeTime + burstTime; }


private:
    Engine::Sequence Open();
    std::string _skin;
    Engine::SequenceId _anim = 0;
};

}  // namespace Ui::Chest
