#pragma once
#include "engine/core/GameObject.h"

namespace Engine::Ui {
class Slider;
}

namespace Ui::Battle {

/// The boss health bar of the battle scene (a scene service).
class BossHpInfo : public Engine::ComponentT<BossHpInfo> {
public:
    /// The bar of the running scene, or nullptr.
    static BossHpInfo* Instance();

    Engine::Ui::Slider* hp = nullptr;

    void SetHp(float current, float max);
    /// Shows the bar at full.
    void Active();
    void InActive();
    bool isShown() const;
    float value() const;

    int ExecutionOrder() const override { return -800; }
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Ui::Battle
