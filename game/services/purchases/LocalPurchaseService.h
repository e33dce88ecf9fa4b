#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/services/purchases/PurchaseService.h"

namespace Services::Purchases {

/// The local store: a purchase sheet (price, "test purchase", Buy / Cancel)
/// the player answers. Its switches are run settings:
///   purchase.cancel   the sheet is cancelled at once, as if the player closed it
///   purchase.fail     Buy fails ("payment declined")
///   purchase.pending  Buy answers Pending, then succeeds after
///                     purchase.pendingSeconds (default 2; negative: never)
class LocalPurchaseService : public PurchaseService {
public:
    void Purchase(const Product& product, Callback done) override;
    void Tick(float realDt) override;

    /// The sheet on screen: its product, or none.
    static std::optional<Product> SheetProduct();
    /// The player's answers on the sheet.
    static void PressBuy();
    static void PressCancel();
    /// Purchases paid but not yet answered (pending).
    static int PendingCount();
    static void Reset();
};

}  // namespace Services::Purchases
