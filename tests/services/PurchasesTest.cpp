// Cash purchases: the reward comes only from a payment that succeeded, once.
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/settings/Settings.h"
#include "game/services/purchases/LocalPurchaseService.h"

using namespace Services::Purchases;

namespace {
// The service, its sheet, the settings and the purchase records are shared by the whole process,
// so they are put back both before and after every test.
class PurchasesTest : public ::testing::Test {
protected:
    PurchasesTest() { Reset(); }
    ~PurchasesTest() override { Reset(); }
    // Setting no service of its own leaves the local one answering, which the tests with a sheet
    // count on. The purchase records go too, or a transaction granted in one case could block the
    // next.
    static void Reset() {
        Engine::Settings::Clear();
        SetService(nullptr);
        LocalPurchaseService::Reset();
        ResetPurchases();
    }
    // The first callback hands out the reward and the second records the outcome. Keeping them
    // apart lets a test see a reward without an answer, or an answer without a reward.
    void BuyGems() {
        Buy({"gems_100", "100 gems", "$0.99"}, [this] { ++granted; },
            [this](const PurchaseResult& r) { finals.push_back(r.outcome); });
    }
    // Counts rewards instead of noting that one came, so a double grant shows up as 2.
    int granted = 0;
    std::vector<PurchaseOutcome> finals;
};

/// Answers every purchase with a fixed list of results.
class ScriptedService : public PurchaseService {
public:
    // The list is kept for the life of the service, so every purchase made through it gets the
    // same answers again.
    explicit ScriptedService(std::vector<PurchaseResult> answers) : _answers(std::move(answers)) {}
    // All answers come before Purchase returns. Two entries in the list therefore mean two replies
    // to one purchase, which is how the tests imitate a store that repeats itself.
    void Purchase(const Product&, Callback done) override {
        for (const auto& a : _answers) done(a);
    }
    void Tick(float) override {}

private:
    std::vector<PurchaseResult> _answers;
};
}  // namespace

TEST_F(PurchasesTest, TheSheetsAnswersAndTheLocalSwitches) {
    using O = PurchaseOutcome;
    struct Case {
        const char* name;
        const char* setting;  // switched on for the case, or nullptr
        bool pressBuy;        // the player's answer on the sheet (false: Cancel)
        O outcome;
        int granted;
    };
    const Case cases[] = {
        {"bought", nullptr, true, O::Succeeded, 1},
        {"player cancels", nullptr, false, O::Cancelled, 0},
        {"payment declined", "purchase.fail", true, O::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings and transactions outlast a case, so each one starts from nothing. The switch
        // has to be set after this, since Reset clears the settings.
        Reset();
        granted = 0;
        finals.clear();
        if (c.setting) Engine::Settings::Set(c.setting, "1");
        BuyGems();
        // Later lines read through this value, so the case stops here if no sheet is up.
        ASSERT_TRUE(LocalPurchaseService::SheetProduct());
        EXPECT_EQ(LocalPurchaseService::SheetProduct()->price, "$0.99");
        // The purchase stays open as long as the sheet waits for the player, and closes with the
        // answer.
        EXPECT_TRUE(Busy());
        if (c.pressBuy) LocalPurchaseService::PressBuy();
        else LocalPurchaseService::PressCancel();
        EXPECT_FALSE(LocalPurchaseService::SheetProduct());
        EXPECT_FALSE(Busy());
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(finals, std::vector<O>{c.outcome});
        LocalPurchaseService::PressBuy();  // a late press with no sheet does nothing
        EXPECT_EQ(granted, c.granted);
    }

    Reset();
    granted = 0;
    finals.clear();
    Engine::Settings::Set("purchase.cancel", "1");  // cancelled without a sheet
    // The answer arrives inside this call: no button is pressed and no time passes before the
    // checks.
    BuyGems();
    EXPECT_FALSE(LocalPurchaseService::SheetProduct());
    EXPECT_EQ(finals, std::vector<O>{O::Cancelled});
    EXPECT_EQ(granted, 0);
}

TEST_F(PurchasesTest, APendingPaymentIsGrantedWhenItCompletesAndNotBefore) {
    Engine::Settings::Set("purchase.pending", "1");
    Engine::Settings::Set("purchase.pendingSeconds", "2");
    BuyGems();
    // Accepting the sheet only starts the two-second wait, so there is neither a reward nor a
    // final outcome yet.
    LocalPurchaseService::PressBuy();
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(finals.empty());
    EXPECT_TRUE(Busy());
    BuyGems();  // refused while the first is open
    // The refusal is the single entry: the open purchase has not reported anything and is not
    // disturbed by the second attempt.
    EXPECT_EQ(finals, std::vector<PurchaseOutcome>{PurchaseOutcome::Failed});
    Service().Tick(1.5f);
    EXPECT_EQ(granted, 0);
    // The waiting time adds up over the ticks: 1.5 s is short of the 2 s, and 0.6 s more makes 2.1
    // s, which completes the payment.
    Service().Tick(0.6f);
    EXPECT_EQ(granted, 1);
    // Much more time passes after completion, to show that the finished payment is not granted
    // again.
    Service().Tick(10);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(Busy());
}

TEST_F(PurchasesTest, RepeatedOrLateAnswersNeverGrantTwice) {
    const PurchaseResult ok{PurchaseOutcome::Succeeded, "gems_100", "t-1", ""};
    // One purchase gets two successes with the same transaction id. With the second purchase below
    // that makes four successes for "t-1" and still one reward.
    SetService(std::make_unique<ScriptedService>(std::vector<PurchaseResult>{ok, ok}));
    BuyGems();
    EXPECT_EQ(granted, 1);
    BuyGems();  // the store reports the same transaction again
    EXPECT_EQ(granted, 1);

    // A new transaction id is used on purpose: "t-2" was never granted, so only the rule of one
    // answer per purchase can hold back the late success.
    const PurchaseResult failed{PurchaseOutcome::Failed, "gems_100", "t-2", "declined"};
    const PurchaseResult late{PurchaseOutcome::Succeeded, "gems_100", "t-2", ""};
    SetService(std::make_unique<ScriptedService>(std::vector<PurchaseResult>{failed, late}));
    BuyGems();
    EXPECT_EQ(granted, 1);  // a purchase is answered once: the failure stands

    SetService(std::make_unique<NullPurchaseService>());
    // Emptied so that the null service's own answer stands alone in the list: it fails the
    // purchase at once instead of leaving it open.
    finals.clear();
    BuyGems();
    EXPECT_EQ(finals, std::vector<PurchaseOutcome>{PurchaseOutcome::Failed});
    EXPECT_EQ(granted, 1);
}
