/*
 * Lets one purchase run at a time through the chosen service and turns its answers into at most
 * one grant. Buy wraps the caller's functions in a callback that filters out repeated answers,
 * answers from before a reset and transactions already granted. The shared state is held in memory
 * only, so it ends with the process.
 */
#include <set>

#include "engine/io/Log.h"
#include "game/services/ServiceSlot.h"
#include "game/services/purchases/LocalPurchaseService.h"

namespace Services::Purchases {

namespace {
struct PurchaseState {
    bool open = false;
    std::set<std::string> granted;
    /// Bumped by ResetPurchases, so answers to forgotten purchases are ignored.
    int generation = 0;
};
PurchaseState& Purchasing() {
    static PurchaseState s;
    return s;
}

Services::ServiceSlot<PurchaseService, LocalPurchaseService>& Chosen() {
    static Services::ServiceSlot<PurchaseService, LocalPurchaseService> slot;
    return slot;
}
}  // namespace

PurchaseService& Service() { return Chosen().Get(); }
void SetService(std::unique_ptr<PurchaseService> service) { Chosen().Set(std::move(service)); }

void Buy(const Product& product, std::function<void()> grant, std::function<void(const PurchaseResult&)> finished) {
    if (Purchasing().open) {
        Engine::Log::Warning("Purchase of " + product.id + " refused: another purchase is open");
        if (finished) finished({PurchaseOutcome::Failed, product.id, {}, "another purchase is open"});
        return;
    }
    // Set before the service is called, since it may answer within Purchase and the callback then
    // clears the flag.
    Purchasing().open = true;
    const int generation = Purchasing().generation;
    // Shared, so that every copy of the callback sees the same flag.
    auto answered = std::make_shared<bool>(false);
    Service().Purchase(product, [=](const PurchaseResult& result) {
        if (generation != Purchasing().generation || *answered) return;
        if (result.outcome == PurchaseOutcome::Pending) {
            Engine::Log::Info("Purchase of " + product.id + " is pending");
            // The open flag stays set, so further purchases are refused until the final answer.
            return;
        }
        *answered = true;
        // Cleared before grant and finished run, so either may start the next purchase.
        Purchasing().open = false;
        switch (result.outcome) {
            case PurchaseOutcome::Succeeded:
                // The insert reports false for an id already in the set. An answer without an id
                // cannot be compared, so it is granted.
                if (result.transactionId.empty() || Purchasing().granted.insert(result.transactionId).second) {
                    Engine::Log::Info("Purchase of " + product.id + " succeeded");
                    if (grant) grant();
                } else {
                    Engine::Log::Warning("Purchase " + result.transactionId + " was already granted");
                }
                break;
            case PurchaseOutcome::Cancelled: Engine::Log::Info("Purchase of " + product.id + " cancelled"); break;
            case PurchaseOutcome::Failed:
                Engine::Log::Warning("Purchase of " + product.id + " failed: " + result.error);
                break;
            case PurchaseOutcome::Pending: break;
        }
        if (finished) finished(result);
    });
}

bool Busy() { return Purchasing().open; }

void ResetPurchases() {
    Purchasing().open = false;
    Purchasing().granted.clear();
    // A purchase begun in generation 0 then finds 1, and its late answer is dropped without
    // calling grant or finished.
    ++Purchasing().generation;
}

}  // namespace Services::Purchases
