#pragma once
#include "engine/core/GameObject.h"
#include "game/services/purchases/PurchaseService.h"

namespace Engine::Ui {
class Text;
}

namespace Services::Purchases {

/// The local store's sheet: product, price, "test purchase", Buy and Cancel,
/// over everything on its own canvas (it survives scene changes).
class PurchaseSheet : public Engine::ComponentT<PurchaseSheet> {
public:
    /// Shows the sheet for `product`, building it on first use.
    static void Show(const Product& product);
    static void Hide();
    static PurchaseSheet* Instance();
    bool visible() const;

    void OnDestroy() override;

    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Ui::Text> title;
    Engine::Ref<Engine::Ui::Text> price;
};

}  // namespace Services::Purchases
