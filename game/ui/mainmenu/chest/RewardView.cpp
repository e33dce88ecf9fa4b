/*
 * Plays the chest opening and shows what it paid. Active clears the last showing and starts the
 * "open" animation; when that completes, OnOpened runs a timed sequence that lays out the cards
 * one by one, then the gold, then the claim button. SetData only stores the cards and gold, so it
 * has to be called before the animation ends. Nothing is credited here: closing the popup
 * refreshes the menu and plays the effects.
 */
#include "game/ui/mainmenu/chest/RewardView.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/ui/mainmenu/chest/ChestOpenAnimation.h"
#include "game/ui/mainmenu/chest/ChestView.h"
#include "game/ui/mainmenu/shop/CurrencyVFXController.h"
#include "game/ui/mainmenu/skill/SkillRules.h"
#include "game/ui/mainmenu/tank/TankMenuController.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"

namespace Ui::Chest {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
// Holds the one registered view; Awake fills it and OnDestroy clears it.
Engine::InstanceSlot<RewardView>& RewardViewSlot() {
    static Engine::InstanceSlot<RewardView> slot;
    return slot;
}
constexpr int kCanvasOrder = 4800;  // over the menu and its popups
}  // namespace

void CardView::SetValue(const std::string& sprite, int count) {
    if (icon) icon->sprite = sprite;
    if (value) value->SetText("X " + std::to_string(count));
}

// Only looks the view up and may return null; Instance builds one when there is none.
RewardView* RewardView::Existing() { return RewardViewSlot().Get(); }

RewardView* RewardView::Instance() {
    if (auto* v = RewardViewSlot().Get()) return v;
    // The view gets a canvas of its own, so its order places it above the menu whichever page
    // asked for it.
    auto* canvas = Engine::Ui::MakeCanvas("RewardCanvas", kCanvasOrder);
    return MakeRewardView(canvas->gameObject());
}

void RewardView::Awake() {
    Popup::Awake();
    RewardViewSlot().Set(this);
}

void RewardView::OnDestroy() { RewardViewSlot().Clear(this); }

void RewardView::Active() {
    Popup::Active();
    _finished = false;
    // A showing closed early may still have its card sequence going, which would go on adding
    // cards and reveal the claim button during the new animation.
    if (_cardsSeq) StopSequence(_cardsSeq);
    _cardsSeq = 0;
    if (cardContainer) cardContainer->SetActive(false);
    if (coinField) coinField->SetActive(false);
    if (claim) claim->gameObject()->SetActive(false);
    // Starts the chain: the handler subscribed in MakeRewardView calls OnOpened once this
    // animation completes.
    if (chestIcon) chestIcon->SetAnimation("open");
}

void RewardView::SetData(const std::vector<Card>& cards, int coin, const std::string& chestName) {
    // The cards are copied because the sequence reads them over many frames, long after the
    // caller's list may be gone.
    _cards = cards;
    _goldClaim = coin;
    if (chestIcon) chestIcon->SetSkin(chestName);
    Services::Analytics::AnalyticsInit::AnalyticsChestReward(
        Services::Analytics::AnalyticsEventParamName::total_open, chestName);
}

void RewardView::SetTitle(const std::string& text) {
    if (title) title->SetText(text);
}

// Removes the cards of the last showing before dealing new ones. Each is hidden first, so it is
// out of sight whenever the destruction takes effect, and the list is emptied so that no entry
// refers to a destroyed card.
void RewardView::OnOpened() {
    for (CardView* c : cardContains) {
        c->gameObject()->SetActive(false);
        Engine::World::Get().Destroy(c->gameObject());
    }
    cardContains.clear();
    if (_cardsSeq) StopSequence(_cardsSeq);
    _cardsSeq = StartSequence(ShowCards());
}

// Runs as a sequence spread over time, with a pause after each card. With no cards the loop is
// skipped, and the gold and the claim button appear at once.
Engine::Sequence RewardView::ShowCards() {
    if (cardContainer) cardContainer->SetActive(true);
    const int n = static_cast<int>(_cards.size());
    const float step = cardSize.x + cardGap;
    for (int i = 0; i < n; ++i) {
        const Card& card = _cards[i];
        // Centres the row: three cards sit at -step, 0 and +step, two at half a step either side.
        const float x = (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2) * step;
        auto* back = MakeImage(cardContainer, {.name = "Card" + std::to_string(card.id), .sprite = Look::Card,
                                               .pos = {x, 0}, .box = cardSize});
        auto* view = back->gameObject()->AddComponent<CardView>();
        view->icon = MakeImage(back->gameObject(), {.name = "Icon", .pos = {0, 45}, .box = {110, 110}});
        // The skill's name, as its card in the skills tab reads.
        MakeText(back->gameObject(), {.name = "Name", .text = Skill::SkillName(card.id), .size = Font::Tiny,
                                      .bold = true, .pos = {0, -32}, .box = {176, 40}});
        view->value = MakeText(back->gameObject(), {.name = "Value", .size = Font::Section, .bold = true,
                                                    .color = Palette::Gold, .pos = {0, -82}, .box = {170, 56}});
        view->SetValue(Skill::SkillIcon(card.id), card.count);
        // Recorded before the pause, so a sequence stopped halfway still leaves its cards where
        // the next OnOpened can find and remove them.
        cardContains.push_back(view);
        co_await Engine::RealSeconds(CardInterval);
    }
    // A reward without gold keeps the coin field hidden instead of showing a zero.
    if (coinField) coinField->SetActive(_goldClaim > 0);
    if (coinView && _goldClaim > 0) coinView->SetText(std::to_string(_goldClaim));
    if (claim) claim->gameObject()->SetActive(true);
    _finished = true;
    // The sequence is ending by itself, so its handle is dropped and Active or OnOpened will not
    // try to stop it later.
    _cardsSeq = 0;
}

// Closes the popup after bringing the menu behind it up to date: the chest rows are redrawn from
// the save, and the tanks are checked again for upgrades when their controller exists.
void RewardView::InActive() {
    ChestView::ResetAll();
    if (audioSource && !claimSound.empty()) audioSource->PlayOneShot(claimSound);
    if (auto* tanks = Ui::TankMenu::TankMenuController::Instance()) tanks->CheckCanUpgradeAllTank();
    // The coins reach the bar with the coin effect.
    if (_goldClaim > 0)
        if (auto* vfx = ::Ui::MainMenu::Shop::CurrencyVFXController::Ensure()) vfx->OpenCoin();
    Popup::InActive();
}

// Builds the popup and connects its two events: the claim button closes it, and the end of the
// chest animation starts the cards.
RewardView* MakeRewardView(Engine::GameObject* layer) {
    auto frame = MakePopupFrame(layer, {.name = "RewardView", .box = {1000, 1300}});
    Engine::GameObject* p = frame.panel->gameObject();
    auto* view = frame.root->AddComponent<RewardView>();
    view->animationTime = Theme::Motion::Popup;
    // Sits on the popup's root beside the view; InActive plays claimSound through it if one is
    // set.
    view->audioSource = frame.root->AddComponent<Engine::AudioSource>();
    view->title = MakeText(p, {.name = "Title", .text = "CHEST OPENED", .size = Font::Heading, .bold = true,
                               .color = Palette::Gold, .pos = {0, 550}, .box = {900, 100}});
    auto* flash = MakeImage(p, {.name = "Flash", .sprite = "battle_rays", .pos = {0, 270}, .box = {520, 520},
                                .color = Palette::Gold});
    auto* chest = MakeImage(p, {.name = "ChestIcon", .pos = {0, 270}, .box = {380, 380}});
    auto* anim = chest->gameObject()->AddComponent<ChestOpenAnimation>();
    anim->chest = chest;
    anim->flash = flash;
    // The rays start hidden, and the animation component holds a reference to them.
    flash->gameObject()->SetActive(false);
    view->chestIcon = anim;
    // An empty holder: ShowCards puts its cards here, so their x positions are measured from its
    // centre.
    view->cardContainer = Engine::Ui::MakeRect(p, "CardContainer", {0, -80}, {960, 240})->gameObject();
    auto* coins = MakeImage(p, {.name = "CoinField", .sprite = Look::Pill, .pos = {0, -300}, .box = {420, 110},
                                .sliced = true});
    MakeImage(coins->gameObject(), {.name = "CoinIcon", .sprite = "icon_coin", .pos = {-150, 0}, .box = {90, 90}});
    view->coinView = MakeText(coins->gameObject(), {.name = "CoinView", .size = Font::Amount, .bold = true,
                                                    .pos = {40, 0}, .box = {300, 90}});
    view->coinField = coins->gameObject();
    view->claim = MakeButton(p, {.name = "Claim", .sprite = Look::Confirm, .label = "CLAIM",
                                 .labelSize = Font::Message, .pos = {0, -510}, .box = {420, 150}});
    view->claim->onClick.Subscribe(view, [view] { view->InActive(); });
    anim->onComplete.Subscribe(view, [view](const std::string& name) {
        // Completions of animations with other names are ignored, so only the opening brings out
        // the cards.
        if (name == "open") view->OnOpened();
    });
    return view;
}

}  // namespace Ui::Chest
