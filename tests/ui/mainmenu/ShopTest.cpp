// The shop through real taps: prices and what they charge, advert and cash
// offers that only pay once paid, chests and cards opened at once.
#include <gtest/gtest.h>

#include "engine/settings/Settings.h"
#include "engine/ui/Graphic.h"
#include "game/services/purchases/PurchaseSheet.h"
#include "game/ui/mainmenu/shop/ConfirmBuyView.h"
#include "game/ui/mainmenu/shop/ItemShopView.h"
#include "game/ui/mainmenu/shop/PurchaseReward.h"
#include "game/userdata/UserDataBase.h"
#include "RewardsFixture.h"

using UserData::UserDataBase;
using Services::Purchases::LocalPurchaseService;
using namespace ::Ui::MainMenu::Shop;

namespace {

class ShopTest : public RewardsFixture {
protected:
    // The macro must expand to a string literal, as the compiler joins it with the text after it.
    std::vector<std::string> ExtraAssetRoots() const override { return {TANKFALL_TEST_DIR "/shop_fixture"}; }
    void SetWallet(int coins, int gems) {
        // Adds the difference, which may be negative, so the balance ends exact whatever it was
        // before.
        UserDataBase::AddCoin(coins - UserDataBase::GetCoin());
        UserDataBase::AddGem(gems - UserDataBase::GetGem());
    }
    /// Opens the shop on tab `tab` and the confirmation of offer `id`.
    void OpenOffer(const char* tab, int id) {
        // The menu is loaded once; later calls find the shop's tabs in place and just switch
        // between them.
        if (!world.Find("ShopTabAds")) {
            OpenMenu();
            TapNamed("TabShop");
            Frames(30);  // the page slides in
        }
        TapNamed(tab);
        TapNamed(("Offer" + std::to_string(id)).c_str());
    }
    void Confirm() {
        TapNamed("ShopConfirmClaim");
        Frames(40);  // the confirmation waits half a second for coins and gems, then closes
        // Coins and gems bought end in their reward popup: put it away.
        if (auto* r = PurchaseRewardView::Existing(); r && r->isOpen()) {
            // The OK button is found by name among the popup's children. Left open, the popup
            // would still be up when the next step taps the shop.
            for (auto* b : r->gameObject()->GetComponentsInChildren<Engine::Ui::Button>())
                if (b->gameObject()->name == "OkButton") Tap(b->gameObject());
            Frames(20);
        }
    }
    bool ConfirmOpen() { return ConfirmBuyView::Instance() && ConfirmBuyView::Instance()->isOpen(); }
    /// The player's answer on the store's purchase sheet.
    void AnswerSheet(bool buy) {
        auto* sheet = Services::Purchases::PurchaseSheet::Instance();
        ASSERT_NE(sheet, nullptr);
        for (auto* b : sheet->gameObject()->GetComponentsInChildren<Engine::Ui::Button>())
            if (b->gameObject()->name == (buy ? "Buy" : "Cancel")) Tap(b->gameObject());
        Frames(2);
    }
    static std::string TextOf(Engine::Ui::Text* t) { return t ? t->text : "<none>"; }
    // Counts cards over owned, locked and equipped skills, because a bought card may belong to a
    // skill in any of the three.
    int TotalCards() {
        int n = 0;
        const auto& s = UserDataBase::GetSkillData();
        for (const auto& c : s.SkillCollected) n += c.CurrentCard;
        for (const auto& c : s.SkillLock) n += c.CurrentCard;
        for (const auto& c : s.SkillEquipped) n += c ? c->CurrentCard : 0;
        return n;
    }
};

// The price is compared with its fraction but charged without it. 99 coins are fewer than 99.9, so
// the offer is refused; 100 are enough, 99 are taken and 1 is left. An exact match, 250 for 250,
// is accepted.
TEST_F(ShopTest, GoldPricesAreComparedWholeAndChargedTruncated) {
    struct Case {
        const char* name;
        int offer;
        int coins;
        bool claimable;
        int coinsAfter;
        int gemsAfter;
    };
    const Case cases[] = {
        {"exactly 250 for 250", 2, 250, true, 0, 5},
        {"249 for 250", 2, 249, false, 249, 0},
        {"99 for 99.9", 3, 99, false, 99, 0},
        {"100 for 99.9, charged 99", 3, 100, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWallet(c.coins, 0);
        OpenOffer("ShopTabGold", c.offer);
        EXPECT_EQ(Interactable("ShopConfirmClaim"), c.claimable);
        // Also tapped when the claim is disabled: the unchanged balances then show that a refused
        // offer charges and pays nothing.
        Confirm();
        EXPECT_EQ(UserDataBase::GetCoin(), c.coinsAfter);
        EXPECT_EQ(UserDataBase::GetGem(), c.gemsAfter);
        // A refused offer leaves its confirmation open, and it has to be closed before the next
        // case opens another.
        if (ConfirmOpen()) TapNamed("ShopConfirmClose");
        EXPECT_FALSE(ConfirmOpen());
    }
}

// Prices, and what each offer pays, on the confirmation as on the offer's card.
TEST_F(ShopTest, PricesAndAmountsAsShown) {
    OpenOffer("ShopTabAds", 1);
    // The pointer is kept through three offers, as the one confirmation view is filled anew for
    // each.
    auto* c = ConfirmBuyView::Instance();
    EXPECT_FALSE(c->countPurchaseObject->activeSelf()) << "an advert offer shows no price";
    EXPECT_EQ(c->purchaseIcon->sprite, "pay_Ads");
    EXPECT_EQ(TextOf(c->amount), "x100");
    auto* free = world.Find("Offer1")->GetComponent<ItemShopView>();
    EXPECT_TRUE(free->freeLabel->activeSelf()) << "an advert offer reads FREE where a price would stand";
    TapNamed("ShopConfirmClose");
    OpenOffer("ShopTabGold", 3);
    EXPECT_EQ(TextOf(c->countPurchase), "99.9");
    EXPECT_FALSE(world.Find("Offer3")->GetComponent<ItemShopView>()->freeLabel->activeSelf());
    TapNamed("ShopConfirmClose");
    OpenOffer("ShopTabCash", 6);
    EXPECT_TRUE(c->countPurchaseObject->activeSelf()) << "a cash price always shows";
    EXPECT_EQ(TextOf(c->countPurchase), "$0.99");
    EXPECT_EQ(TextOf(c->amount), "x80") << "how many gems the money buys";
}

TEST_F(ShopTest, AnAdvertOfferPaysOnlyWhenTheAdvertCloses) {
    SetWallet(0, 0);
    Engine::Settings::Set("ads.failOpen", "1");
    OpenOffer("ShopTabAds", 1);
    Confirm();
    CloseAdvert();
    Frames(40);
    EXPECT_EQ(UserDataBase::GetCoin(), 0) << "the advert failed to open";

    Engine::Settings::Set("ads.failOpen", "0");
    // The failed advert may leave the confirmation open or closed. If closed, the offer is opened
    // again; if open, the view is asked to check the claim again before the button is tapped.
    if (!ConfirmOpen()) OpenOffer("ShopTabAds", 1);
    else ConfirmBuyView::Instance()->CheckPossibleClaim();
    TapNamed("ShopConfirmClaim");
    // TapNamed has already run 20 frames with the advert on screen, so a payment made on opening
    // would show here.
    EXPECT_EQ(UserDataBase::GetCoin(), 0) << "nothing while the advert plays";
    CloseAdvert();
    Frames(40);
    EXPECT_EQ(UserDataBase::GetCoin(), 100);
    EXPECT_FALSE(ConfirmOpen());
    auto* reward = PurchaseRewardView::Existing();
    ASSERT_NE(reward, nullptr) << "the coins bought end in their reward popup";
    EXPECT_TRUE(reward->isOpen());
    EXPECT_EQ(TextOf(reward->amount), "+100");
}

TEST_F(ShopTest, ACashOfferPaysOnlyASucceededPurchaseAndOnce) {
    SetWallet(0, 0);
    struct Case {
        const char* name;
        const char* setting;  // switched on, or nullptr
        bool pressBuy;        // the player's answer on the sheet
        int gems;             // after the purchase
    };
    // The paying case comes last: gems are set to 0 once, before the loop, and the expected values
    // are absolute.
    const Case cases[] = {
        {"cancelled on the sheet", nullptr, false, 0},
        {"cancelled at once", "purchase.cancel", true, 0},
        {"payment declined", "purchase.fail", true, 0},
        {"bought", nullptr, true, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the switch of the case before, which would otherwise still cancel or decline the
        // purchase.
        Engine::Settings::Clear();
        if (c.setting) Engine::Settings::Set(c.setting, "1");
        OpenOffer("ShopTabCash", 6);
        TapNamed("ShopConfirmClaim");
        if (auto* again = world.Find("ShopConfirmClaim")) Tap(again);  // a second tap buys nothing more
        if (LocalPurchaseService::SheetProduct()) AnswerSheet(c.pressBuy);
        Frames(30);
        // In the paying case, 80 rather than 160 also proves that the second tap bought nothing.
        EXPECT_EQ(UserDataBase::GetGem(), c.gems);
        EXPECT_FALSE(ConfirmOpen());
    }
}

TEST_F(ShopTest, APendingPaymentPaysOnceWhenItGoesThrough) {
    SetWallet(0, 0);
    Engine::Settings::Set("purchase.pending", "1");
    Engine::Settings::Set("purchase.pendingSeconds", "1");
    OpenOffer("ShopTabCash", 6);
    TapNamed("ShopConfirmClaim");
    AnswerSheet(true);
    EXPECT_EQ(UserDataBase::GetGem(), 0);
    EXPECT_TRUE(ConfirmOpen());
    // While the payment is pending the confirmation stays open with its button disabled, which
    // stops a second purchase of the same offer.
    EXPECT_FALSE(Interactable("ShopConfirmClaim"));
    // The first step reaches 0.6 s of the 1 s wait; the second takes it to 1.2 s and completes the
    // purchase.
    Services::Purchases::Service().Tick(0.6f);
    EXPECT_EQ(UserDataBase::GetGem(), 0);
    Services::Purchases::Service().Tick(0.6f);
    Frames(20);
    EXPECT_EQ(UserDataBase::GetGem(), 80);
    EXPECT_FALSE(ConfirmOpen());
}

TEST_F(ShopTest, ChestsAndCardsOpenAtOnce) {
    SetWallet(10, 20);
    OpenOffer("ShopTabGold", 4);  // a bronze chest for 10 gold
    Confirm();
    EXPECT_TRUE(RewardOpen());
    EXPECT_GE(UserDataBase::GetCoin(), 160);  // the bronze chest's gold, from 0 left
    EXPECT_LT(UserDataBase::GetCoin(), 320);
    auto* reward = ::Ui::Chest::RewardView::Existing();
    // Waits for the chest's reveal to finish, but for 900 frames at most, so a reveal that never
    // ends can't hang the test.
    for (int i = 0; i < 900 && !reward->finished(); ++i) Frames(1);
    Tap(reward->claim->gameObject());
    Frames(30);

    // Counted after the chest, so that any cards it gave stay out of the expected difference of
    // one.
    const int cards = TotalCards();
    OpenOffer("ShopTabGem", 5);  // one card for 20 gems
    Confirm();
    EXPECT_EQ(UserDataBase::GetGem(), 0);
    EXPECT_EQ(TotalCards(), cards + 1);
    EXPECT_TRUE(RewardOpen());
}

}  // namespace
