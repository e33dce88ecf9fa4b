#pragma once
// The confirmation of a shop offer: what it is, what it costs, and the claim
// button, enabled while the offer can be paid.
#include "engine/time/Sequence.h"
#include "engine/core/World.h"
#include "game/common/Types.h"
#include "game/ui/Popup.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui
namespace Ui::Widgets {
class ButtonAnimator;
}

namespace Ui::MainMenu::Shop {

class ItemShopView;

class ConfirmBuyView : public Engine::ComponentT<ConfirmBuyView, ::Ui::Popup> {
public:
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Text> buyName;
    /// What the offer pays ("x80"), on its picture as on the offer's card.
    Engine::Ref<Engine::Ui::Text> amount;
    Engine::Ref<Engine::Ui::Text> countPurchase;
    Engine::Ref<Engine::GameObject> countPurchaseObject;
    Engine::Ref<Engine::Ui::Image> purchaseIcon;
    Engine::Ref<Engine::Ui::Button> claim;
    Engine::Ref<::Ui::Widgets::ButtonAnimator> claimAnimator;

    static ConfirmBuyView* Instance() { return _instance.Get(); }

    /// Shows offer `item` and whether it can be paid now.
    void SetItem(ItemShopView* item);
    /// Enables the claim button while the offer can be paid.
    void CheckPossibleClaim();
    /// The claim button: pays, grants, plays the effect and closes.
    void CheckClaim();
    /// The coin or gem effect of a reward type (none for others).
    void OpenVfx(Collection::RewardType rewardType);
    ItemShopView* item() const;
    /// A tap on the switched-off buy button: says how much is missing.
    void ExplainRefusal();

    void Awake() override;
    void OnDestroy() override { _instance.Clear(this); }

private:
    /// Pays and grants, waits a moment by the reward type, then closes.
    Engine::Sequence ClaimAndClose();
    ItemShopView* _itemShopView = nullptr;
    uint64_t _itemId = 0;
    static inline Engine::InstanceSlot<ConfirmBuyView> _instance;
};

/// Builds the popup (hidden) under `layer`.
ConfirmBuyView* MakeConfirmBuyView(Engine::GameObject* layer);

}  // namespace Ui::MainMenu::Shop
