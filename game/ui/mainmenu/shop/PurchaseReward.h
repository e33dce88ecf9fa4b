#pragma once
// The popup a shop purchase of coins or gems ends in: what was bought (the
// confirmation plays the currency effect; chests and cards end in the chest's
// reward popup).
#include "engine/core/Component.h"
#include "game/collection/ShopTabInfo.h"
#include "game/ui/Popup.h"

namespace Engine::Ui {
class Image;
class Text;
}  // namespace Engine::Ui

namespace Ui::MainMenu::Shop {

class PurchaseRewardView : public Engine::ComponentT<PurchaseRewardView, ::Ui::Popup> {
public:
    /// The scene's popup, built on first use over the menu.
    static PurchaseRewardView* Instance();
    /// The scene's popup if one was built.
    static PurchaseRewardView* Existing();

    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Text> amount;

    /// Shows what offer `info` paid (coins or gems).
    void Show(const Collection::ShopTabInfo& info);

    void Awake() override;
    void OnDestroy() override;
};

/// Opens the popup for a coin or gem offer; other offers show their own reward.
void ShowPurchaseReward(const Collection::ShopTabInfo& info);

}  // namespace Ui::MainMenu::Shop
