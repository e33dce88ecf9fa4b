#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace Ui::MainMenu {

/// The coin and gem bar at the top of the main menu.
class CurrencyView : public Engine::ComponentT<CurrencyView> {
public:
    Engine::Ref<Engine::Ui::Text> coin;
    Engine::Ref<Engine::Ui::Text> gem;

    static CurrencyView* Instance() { return _instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void SetCoin();
    void SetGem();

    /// 999 -> "999", 1499 -> "1.50K", 1250000 -> "1.25M", 2147483647 -> "2.15B".
    static std::string ConvertNumberToString(int n);

    int ExecutionOrder() const override { return -50; }

private:
    static inline Engine::InstanceSlot<CurrencyView> _instance;
};

}  // namespace Ui::MainMenu
