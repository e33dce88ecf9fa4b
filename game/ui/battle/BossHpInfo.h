#pragma once
#include "engine/core/GameObject.h"

#include <string>

namespace Engine::Ui {
class Slider;
class Text;
}

namespace Ui::Battle {

/// The boss health bar of the battle scene (a scene service).
class BossHpInfo : public Engine::ComponentT<BossHpInfo> {
public:
    /// The bar of the running scene, or nullptr.
    static BossHpInfo* Instance();

    Engine::Ref<Engine::Ui::Slider> hp;
    /// The caption on the bar ("BOSS" until a raid names its boss).
    Engine::Ref<Engine::Ui::Text> name;

    /// The caption names the boss fought (empty: left as it is).
    void SetName(const std::string& boss);

    void SetHp(float current, float max);
    /// Shows the bar at full.
    void Active();
    void InActive();
    bool isShown() const;
    float value() const;

    int ExecutionOrder() const override { return -800; }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Ui::Battle
