#pragma once
// Cash purchases (the shop's cash offers): the service interface, the null
// service beside it, and the one chosen at start-up (the local sheet by default).
#include <functional>
#include <memory>
#include <string>

namespace Services::Purchases {

/// What is offered for money.
struct Product {
    std::string id;
    std::string title;
    /// The price as shown, with its currency ("$1.99").
    std::string price;
};

enum class PurchaseOutcome {
    Succeeded,  // paid: grant the product
    Cancelled,  // the player closed the sheet
    Failed,     // the payment did not go through
    Pending,    // not paid yet; a later answer for the same transaction follows
};

struct PurchaseResult {
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    std::string productId;
    /// Names one purchase; repeated in every answer about it.
    std::string transactionId;
    /// Why it failed.
    std::string error;
};

class PurchaseService {
public:
    using Callback = std::function<void(const PurchaseResult&)>;
    virtual ~PurchaseService() = default;
    /// Starts buying `product`; `done` runs on the main thread, once per answer
    /// (a Pending answer is followed by a final one).
    virtual void Purchase(const Product& product, Callback done) = 0;
    /// Advances pending purchases by real seconds.
    virtual void Tick(float realDt) = 0;
};

/// No store: every purchase fails at once.
class NullPurchaseService : public PurchaseService {
public:
    void Purchase(const Product& product, Callback done) override {
        if (done) done({PurchaseOutcome::Failed, product.id, {}, "purchases are not available"});
    }
    void Tick(float) override {}
};

PurchaseService& Service();
/// Chooses the service (nullptr: the local one again).
void SetService(std::unique_ptr<PurchaseService> service);

/// Buys `product` through the chosen service and calls `grant` only when the
/// payment succeeded, at most once per purchase whatever the service answers.
/// `finished` (optional) gets every final answer (not Pending). While one
/// purchase is open another is refused (Failed).
void Buy(const Product& product, std::function<void()> grant,
         std::function<void(const PurchaseResult&)> finished = {});
/// A purchase is open (waiting for the player or for a pending payment).
bool Busy();
/// Forgets open purchases and granted transactions (tests).
void ResetPurchases();

}  // namespace Services::Purchases
