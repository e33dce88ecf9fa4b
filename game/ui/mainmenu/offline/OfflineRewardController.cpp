/*
 * Turns the time spent away into experience, coins and cards, shown by a timer on the menu button
 * and paid out by a popup. ComputeDue fixes the amounts when the popup is built and at each
 * opening, and Claim or X2Claim pays exactly those through SetClaim. The _paid flag allows one
 * payment for each computation. Opening and paying both reset the timer, so that it agrees with
 * the popup.
 */
#include "game/ui/mainmenu/offline/OfflineRewardController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/ui/mainmenu/chest/ChestRoll.h"
#include "game/ui/mainmenu/shop/CurrencyVFXController.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/ButtonAnimator.h"
#include "game/ui/widgets/Popups.h"
#include "game/userdata/OfflineRewardDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Offline {
using namespace ::Ui::Widgets;
using Engine::GameObject;
using UserData::UserDataBase;
using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsInit;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Rewards = ::Ui::Theme::Rewards;
namespace Look = ::Ui::Theme::Look;

// ---- the timer on the button ----

void OfflineTimeView::ResetView() {
    // The floor at 0 covers a negative number of hours. The value is not capped here, so the ring
    // and the text each cap it at MaxTime themselves.
    _seconds = std::max(0.0, OfflineHours() * 3600.0);
    if (timeIcon) timeIcon->SetFillAmount(static_cast<float>(std::min(_seconds / MaxTime, 1.0)));
    DisplayTime(std::min(_seconds, MaxTime));
    const auto config = CurrentOfflineConfig();
    const double hours = _seconds / 3600.0;
    // Moves only once a whole card or coin has been gathered: at 10 coins an hour, 0.05 hours
    // gives 0.5, which floors to 0, and 0.1 hours gives 1. Experience alone does not start it.
    _animating = config && (std::floor(hours * config->cardPerHour) > 0 || std::floor(hours * config->goldPerHour) > 0);
    if (iconAnimator) iconAnimator->SetBool("BounceLoop", _animating);
    if (backgroundAnimator) backgroundAnimator->SetBool("ScaleLoop", _animating);
}

void OfflineTimeView::DisplayTime(double seconds) {
    if (timeText) timeText->SetText(::Ui::Offline::DisplayTime(seconds));
}

// Between resets the time grows by the frame time instead of reading the clock again, and stops at
// MaxTime. The animation flags are left alone, so they change only at the next ResetView.
void OfflineTimeView::Update() {
    if (_seconds >= MaxTime) return;
    _seconds = std::min(_seconds + Engine::Time::deltaTime(), MaxTime);
    DisplayTime(_seconds);
    if (timeIcon) timeIcon->SetFillAmount(static_cast<float>(_seconds / MaxTime));
}

void AddOfflineTimeView(GameObject* button) {
    auto* ring = MakeImage(button, {.name = "TimeRing", .sprite = "offline_ring", .box = {150, 150},
                                    .color = Rewards::Ring});
    ring->type = Engine::Ui::Image::Type::Filled;
    ring->fillMethod = Engine::FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top
    auto* pill = MakeImage(button, {.name = "TimePill", .sprite = Look::Pill, .pos = {0, -44}, .box = {150, 44},
                                    .sliced = true});
    auto* view = button->AddComponent<OfflineTimeView>();
    view->timeIcon = ring;
    view->timeText = MakeText(pill->gameObject(), {.name = "Time", .text = "", .size = Font::Fine, .bold = true,
                                                   .box = {150, 44}});
    // Two animators, because the movements differ: the whole button bounces, while the ring alone
    // scales.
    view->iconAnimator = button->AddComponent<ButtonAnimator>();
    view->backgroundAnimator = ring->gameObject()->AddComponent<ButtonAnimator>();
}

// ---- the popup ----


void OfflineRewardController::Awake() {
    Popup::Awake();
}

// Clears _paid, so each call opens a new payment; it must run again before the popup can pay a
// second time.
void OfflineRewardController::ComputeDue() {
    const auto config = CurrentOfflineConfig();
    // Without a config the default rates only fill the texts; the amounts due stay empty.
    const Collection::OfflineRewardConfig rates = config.value_or(Collection::OfflineRewardConfig{});
    if (expPerHourText) expPerHourText->SetText(RateText(rates.expPerHour));
    if (goldPerHourText) goldPerHourText->SetText(RateText(rates.goldPerHour));
    if (cardPerHourText) cardPerHourText->SetText(RateText(rates.cardPerHour));
    _due = config ? AmountsDue(*config, OfflineHours()) : OfflineAmounts{};
    _paid = false;
    if (expText) expText->SetText(std::to_string(_due.exp));
    if (goldText) goldText->SetText(std::to_string(_due.gold));
    if (cardText) cardText->SetText(std::to_string(_due.card));
    EnableButton(claim, _due.claimable(), Look::Confirm);
    // The doubled claim needs both something to pay and a video ready at this moment.
    EnableButton(x2Claim, _due.claimable() && Ads::RewardedAdController::IsAvailableAd(), Look::Action);
}

void OfflineRewardController::Active() {
    ComputeDue();
    // The timer on the button reads the clock again with the amounts.
    if (auto* timer = OfflineTimeView::Instance()) timer->ResetView();
    // Has to follow ComputeDue, which has just decided whether the x2 button can be used.
    if (vfxShine) vfxShine->SetActive(x2Claim && x2Claim->interactable);
    Popup::Active();
}

// The guard makes a repeated tap harmless once SetClaim has run.
void OfflineRewardController::Claim() {
    if (_paid || !_due.claimable()) return;
    SetClaim();
    AnalyticsInit::AnalyticsOfflineReward(AnalyticsEventParamName::open_common);
}

// Doubles the stored amounts before SetClaim, so the effects and the payment both use them: 60
// coins due become 120.
void OfflineRewardController::X2Claim() {
    if (_paid || !_due.claimable()) return;
    _due.exp *= 2;
    _due.gold *= 2;
    _due.card *= 2;
    SetClaim();
    AnalyticsInit::AnalyticsOfflineReward(AnalyticsEventParamName::open_in_ads);
}

void OfflineRewardController::ShowX2Advert() {
    if (_paid || !Ads::RewardedAdController::IsAvailableAd()) return;
    Ads::RewardedAdController::ShowAd();
    // The popup may be destroyed while the video plays, so the callback checks this id before it
    // touches the object. X2Claim then tests _paid again, so a plain claim made in the meantime is
    // not paid twice.
    const uint64_t id = gameObject()->Id();
    Ads::RewardedAdController::Subscribe([this, id] {
        if (Engine::World::Exists() && Engine::World::Get().IsAlive(id)) X2Claim();
    });
}

// Pays whatever _due holds; both claims check it first. _paid is set before anything is credited,
// and the popup closes at the end.
void OfflineRewardController::SetClaim() {
    _paid = true;
    EnableButton(claim, false, Look::Confirm);
    EnableButton(x2Claim, false, Look::Action);
    ::Ui::Chest::CreditCards(::Ui::Chest::RollCardBundles(_due.card));
    // An effect opens only for an amount above zero; the payment below does not depend on the
    // effects being available.
    if (auto* vfx = ::Ui::MainMenu::Shop::CurrencyVFXController::Ensure()) {
        if (_due.gold > 0) vfx->OpenCoin();
        if (_due.exp > 0) vfx->OpenExp();
        if (_due.card > 0) vfx->OpenCard();
    }
    UserDataBase::AddCurrentExperienceExp(_due.exp);
    UserDataBase::AddCoin(_due.gold);
    // Must come before ResetView, which reads the gathered time again; in the other order the
    // button would go on showing the time just paid for.
    UserData::OfflineRewardDataBase::SetTimeOff();
    if (auto* timer = OfflineTimeView::Instance()) timer->ResetView();
    InActive();
}

namespace {
struct Row {
    Engine::Ui::Text* rate;
    Engine::Ui::Text* amount;
};
// Returns the two texts that change, so the caller can hand them to the controller; until
// ComputeDue runs, the rate is empty and the amount is 0.
Row MakeRow(GameObject* panel, const std::string& name, const char* icon, const char* label, float y) {
    auto* back = MakePanel(panel, {.name = name + "Row", .pos = {0, y}, .box = {780, 130}, .look = Look::PanelDark});
    GameObject* r = back->gameObject();
    MakeImage(r, {.name = "Icon", .sprite = icon, .pos = {-310, 0}, .box = {90, 90}});
    MakeText(r, {.name = "Label", .text = label, .size = Font::Row, .bold = true, .pos = {-120, 22}, .box = {260, 56},
                 .align = Engine::TextAnchor::MiddleLeft});
    Row row;
    row.rate = MakeText(r, {.name = "Rate", .text = "", .size = Font::Small, .color = Rewards::Rate,
                            .pos = {-120, -26}, .box = {260, 48}, .align = Engine::TextAnchor::MiddleLeft});
    row.amount = MakeText(r, {.name = "Amount", .text = "0", .size = Font::Amount, .bold = true, .pos = {250, 0},
                              .box = {260, 70}, .align = Engine::TextAnchor::MiddleRight});
    return row;
}
}  // namespace

OfflineRewardController* MakeOfflineReward(GameObject* layer) {
    auto frame = MakePopupFrame(layer, {.name = "OfflineReward", .box = {900, 1060}});
    GameObject* panel = frame.panel->gameObject();
    auto* c = frame.root->AddComponent<OfflineRewardController>();
    c->animationTime = Theme::Motion::Popup;
    MakeText(panel, {.name = "Title", .text = "OFFLINE REWARD", .size = Font::Heading, .bold = true,
                     .color = Palette::Gold, .pos = {0, 420}, .box = {740, 100}});
    MakeText(panel, {.name = "Hint", .text = "Earned while you were away", .size = Font::Body,
                     .color = Palette::Muted, .pos = {0, 345}, .box = {800, 60}});
    // The rows are 130 high and placed 150 apart, which leaves a gap of 20 between them.
    auto exp = MakeRow(panel, "Exp", "ui_star", "EXP", 210);
    auto gold = MakeRow(panel, "Gold", "icon_coin", "COINS", 60);
    auto card = MakeRow(panel, "Card", "card", "CARDS", -90);
    c->expPerHourText = exp.rate;
    c->expText = exp.amount;
    c->goldPerHourText = gold.rate;
    c->goldText = gold.amount;
    c->cardPerHourText = card.rate;
    c->cardText = card.amount;
    c->claim = MakeButton(panel, {.name = "OfflineClaim", .sprite = Look::Confirm, .label = "CLAIM",
                                  .labelSize = Font::Choice, .pos = {-200, -340}, .box = {340, 130}});
    MarkControl(c->claim->gameObject(), Controls::Claim);
    c->claim->onClick.Subscribe(c, [c] { c->Claim(); });
    c->x2Claim = MakeButton(panel, {.name = "OfflineX2", .sprite = Look::Action, .label = "x2",
                                    .labelSize = Font::Choice, .pos = {200, -340}, .box = {340, 130}});
    MakeImage(c->x2Claim->gameObject(), {.name = "AdIcon", .sprite = "icon_ads", .pos = {-110, 0}, .box = {70, 70}});
    // The tap only starts the video; X2Claim runs later, from the callback set in ShowX2Advert.
    c->x2Claim->onClick.Subscribe(c, [c] { c->ShowX2Advert(); });
    // A ring that follows the button's rounded ends, the same width all round.
    c->vfxShine = MakeImage(c->x2Claim->gameObject(), {.name = "VfxShine", .sprite = "btn_ring", .box = {368, 158},
                                                       .color = Palette::Gold, .sliced = true})->gameObject();
    MarkControl(MakeCloseButton(panel, c, {.name = "OfflineClose", .pos = {405, 485}, .box = {80, 80}})->gameObject(),
                Controls::Close);
    // Comes last because it fills the texts and sets the buttons assigned above, so the popup
    // holds real amounts even before its first opening.
    c->ComputeDue();
    return c;
}

}  // namespace Ui::Offline
