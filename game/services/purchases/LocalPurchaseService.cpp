/*
 * Plays the part of a store with one purchase sheet at a time. Purchase opens the sheet, PressBuy
 * or PressCancel answers it, and a payment set to wait moves to a list that Tick counts down to
 * success. The state lives in one static ShopState, so the static methods and every instance see
 * the same sheet.
 */
#include "game/services/purchases/LocalPurchaseService.h"

#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "game/services/purchases/PurchaseSheet.h"

namespace Services::Purchases {

namespace {
struct Open {
    Product product;
    PurchaseService::Callback done;
    std::string transactionId;
};
struct Waiting {
    Open purchase;
    float remaining = 0;
};
struct ShopState {
    std::optional<Open> sheet;
    std::vector<Waiting> pending;
    long long nextTransaction = 0;
};
ShopState& Shop() {
    static ShopState s;
    return s;
}

void Answer(const Open& p, PurchaseOutcome outcome, std::string error = {}) {
    if (p.done) p.done({outcome, p.product.id, p.transactionId, std::move(error)});
}
}  // namespace

namespace {
const Engine::SwitchSetting CancelAll{{.key = "purchase.cancel", .help = "the player cancels every purchase"}};
const Engine::SwitchSetting FailAll{{.key = "purchase.fail", .help = "every payment is declined"}};
const Engine::SwitchSetting PendAll{{.key = "purchase.pending", .help = "every payment waits for approval"}};
const Engine::NumberSetting PendingSeconds{{.key = "purchase.pendingSeconds",
                                            .fallback = 2,
                                            .min = 0,
                                            .max = 3600,
                                            .help = "seconds until a waiting payment succeeds"}};
}  // namespace

void LocalPurchaseService::Purchase(const Product& product, Callback done) {
    // The id is taken before any refusal, so refused attempts use up numbers too: local-1, local-2
    // and so on.
    Open p{product, std::move(done), "local-" + std::to_string(++Shop().nextTransaction)};
    if (Shop().sheet) {
        Answer(p, PurchaseOutcome::Failed, "the purchase sheet is already open");
        return;
    }
    if (CancelAll.Get()) {
        Answer(p, PurchaseOutcome::Cancelled);
        return;
    }
    Shop().sheet = std::move(p);
    // Without a world nothing is drawn, but the sheet still counts as open and the Press methods
    // can answer it.
    if (Engine::World::Exists()) PurchaseSheet::Show(product);
}

void LocalPurchaseService::PressBuy() {
    if (!Shop().sheet) return;
    Open p = std::move(*Shop().sheet);
    // Closed before the answer goes out, so the callback may start another purchase. Moving from
    // the optional's value does not empty it, hence the reset.
    Shop().sheet.reset();
    PurchaseSheet::Hide();
    if (FailAll.Get()) {
        Answer(p, PurchaseOutcome::Failed, "payment declined (local store set to fail)");
        return;
    }
    if (PendAll.Get()) {
        // The first of two answers: p keeps its callback and id, and Tick uses both again for the
        // final one.
        Answer(p, PurchaseOutcome::Pending);
        const float seconds = static_cast<float>(PendingSeconds.Get());
        if (seconds >= 0) Shop().pending.push_back({std::move(p), seconds});
        return;
    }
    Answer(p, PurchaseOutcome::Succeeded);
}

void LocalPurchaseService::PressCancel() {
    if (!Shop().sheet) return;
    Open p = std::move(*Shop().sheet);
    Shop().sheet.reset();
    PurchaseSheet::Hide();
    Answer(p, PurchaseOutcome::Cancelled);
}

void LocalPurchaseService::Tick(float realDt) {
    auto& pending = Shop().pending;
    for (size_t i = 0; i < pending.size();) {
        pending[i].remaining -= realDt;
        if (pending[i].remaining > 0) {
            ++i;
            continue;
        }
        Open p = std::move(pending[i].purchase);
        // Removed before the callback runs, so that the callback may change the list; the loop
        // rereads the size, and i now names the next entry.
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        Answer(p, PurchaseOutcome::Succeeded);
    }
}

std::optional<Product> LocalPurchaseService::SheetProduct() {
    if (!Shop().sheet) return std::nullopt;
    return Shop().sheet->product;
}

int LocalPurchaseService::PendingCount() { return static_cast<int>(Shop().pending.size()); }

// Drops purchases without answering them. nextTransaction keeps counting, because Buy would take a
// repeated id for one already granted.
void LocalPurchaseService::Reset() {
    Shop().sheet.reset();
    Shop().pending.clear();
    PurchaseSheet::Hide();
}

}  // namespace Services::Purchases
