/*
 * Runs the chest popup, from the slot that was pressed to the paid reward. A slot calls SetCurrent
 * and then SetView, which offers the start button, offers the advert and gem buttons, or opens a
 * finished chest at once. The start, advert and gem actions work on the remembered chest id and
 * the save, so they do not depend on the slot still existing. MoveToReward is the single place
 * where a chest is rolled, removed and paid out, and the ready, advert and gem routes all end
 * there.
 */
#include "game/ui/mainmenu/chest/ChestToolTip.h"

#include <string>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/ui/mainmenu/chest/ChestReward.h"
#include "game/ui/mainmenu/chest/ChestRoll.h"
#include "game/ui/mainmenu/chest/ChestTime.h"
#include "game/ui/mainmenu/chest/ChestTimeView.h"
#include "game/ui/mainmenu/chest/ChestView.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"
#include "game/ui/widgets/Refusal.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Chest {
using namespace ::Ui::Widgets;
using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsInit;
using UserData::UserDataBase;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
// The holder is a function-local static, so it is created on first use and does not depend on the
// order in which globals are set up.
Engine::InstanceSlot<ChestToolTip>& ChestToolTipSlot() {
    static Engine::InstanceSlot<ChestToolTip> slot;
    return slot;
}
/// The stored chest `id`, or nullptr.
UserData::ChestData* Stored(int id) {
    // The result points into the save's own list, so use it before anything adds or removes a
    // chest.
    for (auto& c : UserDataBase::GetChestCollect().Chest)
        if (c.Id == id) return &c;
    return nullptr;
}
}  // namespace

// The heading shows idName, while the picture comes from the separate icon argument.
void ChestInfoView::SetData(const Collection::ChestInfo& chest, const std::string& icon) {
    if (image) image->sprite = icon;
    SetText(chestName, chest.idName);
    SetText(coinInfo, std::to_string(chest.minGold) + " - " + std::to_string(chest.maxGold));
    SetText(cardInfo, std::to_string(chest.minCardNumber) + " - " + std::to_string(chest.maxCardNumber));
    SetText(chestDescription, chest.chestInfo);
}

ChestToolTip* ChestToolTip::Instance() { return ChestToolTipSlot().Get(); }

void ChestToolTip::Awake() {
    Popup::Awake();
    ChestToolTipSlot().Set(this);
}

void ChestToolTip::OnDestroy() { ChestToolTipSlot().Clear(this); }

// Copies the id and the record out of the slot, so the actions still know their chest after the
// slot is gone or refilled. A null slot resets all four fields.
void ChestToolTip::SetCurrent(ChestTimeView* slot) {
    _current = slot;
    _currentObject = slot ? slot->gameObject()->Id() : 0;
    _currentId = slot ? slot->IdChess : -1;
    _currentInfo = slot ? slot->chessValue() : std::nullopt;
}

// The raw pointer may outlive its slot, so the object id is checked with the world before the
// pointer is followed. The chest id is compared as well, because a live slot may have been given a
// different chest since.
ChestTimeView* ChestToolTip::LiveSlot() const {
    if (!_current || !Engine::World::Exists() || !Engine::World::Get().IsAlive(_currentObject)) return nullptr;
    return _current->IdChess == _currentId ? _current : nullptr;
}

void ChestToolTip::SetStartAction(bool start) {
    if (!startCountDown) return;
    // Without this clear each SetView would add another handler, and one press could both start
    // the timer and close the popup.
    startCountDown->onClick.Clear();
    if (start) startCountDown->onClick.Subscribe(this, [this] { StartCountDown(); });
    else startCountDown->onClick.Subscribe(this, [this] { InActive(); });
    // The button stays enabled even in its Disabled look, so that a press on "OTHER OPEN" still
    // closes the tooltip.
    EnableButton(startCountDown, true, start ? Look::Confirm : Look::Disabled);
}

// Chooses among three cases: nothing is running (offer the start), this chest is running (open it,
// or offer to shorten it), or another chest is running (say so). It relies on SetCurrent having
// been called, and does nothing when the slot has gone or holds no record.
void ChestToolTip::SetView() {
    ChestTimeView* slot = LiveSlot();
    if (!slot || !_currentInfo) return;
    const float left = slot->TimeRemaining();
    chestInfoView.SetData(*_currentInfo, _currentInfo->chestName);
    SetText(startCountDownText, std::to_string(static_cast<long long>(left)));
    const int running = UserDataBase::GetChestClicked();
    auto show = [this](bool start) {
        if (handleOpenChestView) handleOpenChestView->SetActive(start);
        if (handleReduceOpenChestView) handleReduceOpenChestView->SetActive(!start);
    };
    // A running id of -1 means no timer is active, which is the only case where a start is
    // offered.
    if (!slot->IsClicked && running == -1) {
        SetText(openState, ConvertSecondsToString(left));
        show(true);
        SetStartAction(true);
        return;
    }
    if (slot->IsClicked) {
        if (left <= 0) {
            MoveToReward();
            InActive();  // hidden at once, no animation
            transform().SetLocalScale({0, 0});
            gameObject()->SetActive(false);
            return;
        }
        show(false);
        // Exactly 40 gems are enough.
        const bool gems = UserDataBase::GetGem() >= GemPrice;
        EnableButton(useGem, gems, Look::Action);
        const bool advert = Ads::RewardedAdController::IsAvailableAd();
        EnableButton(reduceCountDown, advert, Look::Confirm);
        if (vfxShine) vfxShine->SetActive(advert);
        return;
    }
    // The save already counts this chest as running but the slot was not yet redrawn, so neither
    // the start group nor "OTHER OPEN" would fit.
    if (slot->IdChess == running) return;
    SetText(openState, "OTHER OPEN");
    SetStartAction(false);
    show(true);
}

void ChestToolTip::StartCountDown() {
    ChestTimeView* slot = LiveSlot();
    if (slot) slot->IsClicked = !slot->IsClicked;
    // The save has to change before ResetAll, because every row is redrawn from it; that redraw
    // also replaces the flag flipped on the slot above.
    UserDataBase::SetChestClick(_currentId);
    ChestView::ResetAll();
    InActive();
}

void ChestToolTip::OpenChestAds() {
    // Availability is asked again here, since it may have changed after SetView drew the button.
    if (!Ads::RewardedAdController::IsAvailableAd()) return;
    Ads::RewardedAdController::ShowAd();
    // The chest, not the slot: the page may be built again before the advert closes.
    const int id = _currentId;
    Ads::RewardedAdController::Subscribe([this, id] {
        // By the time the callback runs another tooltip may have been registered in place of this
        // one; then nothing is shortened.
        if (Instance() != this) return;
        _currentId = id;
        UseReduce();
    });
}

// Takes AdvertSeconds off the chest in the save and opens it if that uses up the time. The
// remaining time is worked out from the save, so it is right even when no live slot is left to
// ask.
void ChestToolTip::UseReduce() {
    UserData::ChestData* stored = Stored(_currentId);
    if (!stored || !_currentInfo) return;
    const bool running = stored->Id == UserDataBase::GetChestClicked();
    const auto now = Engine::DateTime::UtcNow();
    // With 2400 seconds left the result is 600 and the chest goes on waiting; with 1000 left it is
    // -800 and the chest opens below.
    const float left = TimeLeft(*stored, running, now) - AdvertSeconds;
    if (ChestTimeView* slot = LiveSlot()) slot->SetTimeRemaining(left);
    UserData::ChestData shortened = *stored;
    // TimeClaim and TimeOff have to change together: the new claim is the time left as of now.
    // Keeping the old TimeOff would take the seconds already waited off a second time.
    shortened.TimeClaim = left;
    shortened.TimeOff = now;
    UserDataBase::AddChest(shortened);
    AnalyticsInit::AnalyticsChestReward(AnalyticsEventParamName::open_in_ads, _currentInfo->chestName);
    // MoveToReward looks the chest up in the save again, so the shortened record is stored first.
    if (left <= 0) MoveToReward();
    InActive();
}

void ChestToolTip::UseGem() {
    // Every condition is tested before the gems are taken, because MoveToReward gives up silently
    // without a stored chest and a record, and the player would have paid for nothing.
    if (UserDataBase::GetGem() < GemPrice || !Stored(_currentId) || !_currentInfo) return;
    UserDataBase::AddGem(-GemPrice);
    InActive();
    AnalyticsInit::AnalyticsChestReward(AnalyticsEventParamName::open_in_gem, _currentInfo->chestName);
    MoveToReward();
}

// Pays out the current chest: RollChest credits the cards, the gold is added here, and the popup
// then shows both. The stored chest is required up front, so a repeated call for a chest that has
// already been removed pays nothing.
void ChestToolTip::MoveToReward() {
    if (!_currentInfo || !Stored(_currentId)) return;
    // A local copy, so the steps below do not depend on the member staying unchanged.
    const Collection::ChestInfo chest = *_currentInfo;
    const ChestRollResult reward = RollChest(chest);
    Engine::Log::Info(Engine::Log::Str("Chest ", chest.chestName, " pays ", reward.gold, " gold"));
    UserDataBase::RemoveChest(_currentId);
    UserDataBase::AddCoin(reward.gold);
    ShowChestReward(reward, chest);
    // This must come before _currentId is reset, since LiveSlot matches the slot by that id.
    if (ChestTimeView* slot = LiveSlot()) slot->Clear();
    _currentId = -1;
    for (const Card& c : reward.cards) Engine::Log::Info(Engine::Log::Str(c.id, " ", c.count));
}

// A clone would otherwise keep a pointer to the slot its source was showing; with it cleared,
// LiveSlot returns null until SetCurrent is called on the clone.
void ChestToolTip::OnCloned() {
    _current = nullptr;
    _currentObject = 0;
}

// Builds the shared chest details at the top, and below them two button groups at the same
// position, of which SetView shows one at a time.
ChestToolTip* MakeChestToolTip(Engine::GameObject* layer) {
    constexpr Engine::Vec2 box{900, 1060};
    auto frame = MakePopupFrame(layer, {.name = "ChestToolTip", .box = box});
    Engine::GameObject* p = frame.panel->gameObject();
    auto* tip = frame.root->AddComponent<ChestToolTip>();
    tip->animationTime = Theme::Motion::Popup;

    auto& info = tip->chestInfoView;
    info.chestName = MakeText(p, {.name = "ChestName", .size = Font::Heading, .bold = true, .color = Palette::Gold,
                                  .pos = {0, 440}, .box = {800, 90}});
    info.image = MakeImage(p, {.name = "ChestImage", .pos = {0, 250}, .box = {280, 280}});
    MakeImage(p, {.name = "CoinIcon", .sprite = "icon_coin", .pos = {-330, 70}, .box = {70, 70}});
    info.coinInfo = MakeText(p, {.name = "CoinInfo", .size = Font::Amount, .bold = true, .pos = {-150, 70},
                                 .box = {280, 70}, .align = Engine::TextAnchor::MiddleLeft});
    MakeImage(p, {.name = "CardIcon", .sprite = "card", .pos = {90, 70}, .box = {56, 74}});
    info.cardInfo = MakeText(p, {.name = "CardInfo", .size = Font::Amount, .bold = true, .pos = {270, 70},
                                 .box = {280, 70}, .align = Engine::TextAnchor::MiddleLeft});
    info.chestDescription = MakeText(p, {.name = "ChestDescription", .size = Font::Fine, .color = Palette::Muted,
                                         .pos = {0, -60}, .box = {800, 150}});

    // Waiting chest: start the timer (or "OTHER OPEN" while another runs).
    auto* start = Engine::Ui::MakeRect(p, "HandleOpenChestView", {0, -330}, {800, 300})->gameObject();
    tip->handleOpenChestView = start;
    tip->startCountDown = MakeButton(start, {.name = "StartCountDown", .sprite = Look::Confirm, .pos = {0, 0},
                                             .box = {520, 200}});
    tip->openState = MakeText(tip->startCountDown->gameObject(), {.name = "OpenState", .size = Font::Message,
                                                                  .bold = true, .box = {500, 180}});
    tip->startCountDownText = MakeText(start, {.name = "StartCountDownText", .size = Font::Fine, .box = {300, 40}});
    // SetView still writes the raw seconds into this text, so the object has to exist although it
    // is hidden.
    tip->startCountDownText->gameObject()->SetActive(false);

    // Running chest: an advert takes 30 minutes off, or gems open it now.
    auto* shorten = Engine::Ui::MakeRect(p, "HandleReduceOpenChestView", {0, -330}, {800, 300})->gameObject();
    tip->handleReduceOpenChestView = shorten;
    tip->reduceCountDown = MakeButton(shorten, {.name = "ReduceCountDown", .sprite = Look::Confirm,
                                                .pos = {-200, 0}, .box = {360, 170}});
    MakeImage(tip->reduceCountDown->gameObject(), {.name = "AdIcon", .sprite = "battle_video", .pos = {-110, 0},
                                                   .box = {80, 80}});
    MakeText(tip->reduceCountDown->gameObject(), {.name = "Label", .text = "-30 MIN", .size = Font::Row, .bold = true,
                                                  .pos = {40, 0}, .box = {220, 80}});
    // A ring that follows the button's rounded ends, the same width all round.
    tip->vfxShine = MakeImage(tip->reduceCountDown->gameObject(), {.name = "VfxShine", .sprite = "btn_ring",
                                                                   .box = {388, 198}, .color = Palette::Gold,
                                                                   .sliced = true})
                        ->gameObject();
    tip->useGem = MakeButton(shorten, {.name = "UseGem", .sprite = Look::Action, .pos = {200, 0}, .box = {360, 170}});
    MakeText(tip->useGem->gameObject(), {.name = "Caption", .text = "OPEN NOW", .size = Font::Small, .bold = true,
                                         .pos = {0, 40}, .box = {340, 50}});
    MakeImage(tip->useGem->gameObject(), {.name = "GemIcon", .sprite = "icon_gem", .pos = {-50, -25}, .box = {60, 60}});
    MakeText(tip->useGem->gameObject(), {.name = "Price", .text = std::to_string(ChestToolTip::GemPrice),
                                         .size = Font::Amount, .bold = true, .pos = {30, -25}, .box = {120, 64}});
    // The groups overlap, so the tooltip starts with only the start group visible.
    shorten->SetActive(false);

    // Measured from the panel's centre: 900 x 1060 puts the button at (395, 475), 55 in from the
    // top right corner.
    tip->close = MakeCloseButton(p, tip, {.pos = {box.x / 2 - 55, box.y / 2 - 55}, .box = {80, 80}});
    // A press on the shade around the panel closes the tooltip too.
    frame.shade->gameObject()->AddComponent<Engine::Ui::Button>()->onClick.Subscribe(tip, [tip] { tip->InActive(); });
    tip->reduceCountDown->onClick.Subscribe(tip, [tip] { tip->OpenChestAds(); });
    tip->useGem->onClick.Subscribe(tip, [tip] { tip->UseGem(); });
    // Tells the player how many gems are missing: holding 25 against a price of 40 reports 15.
    // With enough gems nothing is shown.
    tip->useGem->onRefused.Subscribe(tip, [] {
        const int gems = UserData::UserDataBase::GetGem();
        if (gems < ChestToolTip::GemPrice) ::Ui::Widgets::RefuseFor("gems", ChestToolTip::GemPrice - gems);
    });
    return tip;
}

}  // namespace Ui::Chest
