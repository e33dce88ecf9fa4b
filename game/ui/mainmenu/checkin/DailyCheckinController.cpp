/*
 * Runs the check-in calendar: it turns the reward table and the saved day count into seven cards,
 * pays the day that is due and shows what was paid. SetViewDaily is the common path: it loads and
 * checks the table, lets HandleDaily enable the due button, then has HandleDataDaily draw the
 * cards. A tap goes to Claim or LastDayClaim, which ask Due again, record the claim in the save
 * and only then call Pay. A chest takes a longer way, because ChestClaim runs SetViewDaily again
 * in the middle of the claim.
 */
#include "game/ui/mainmenu/checkin/DailyCheckinController.h"

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/collection/ChestInfo.h"
#include "game/collection/TankAssetInfo.h"
#include "game/ui/mainmenu/skill/SkillRules.h"
#include "game/ui/mainmenu/checkin/DailyCheckinRules.h"
#include "game/ui/mainmenu/chest/ChestReward.h"
#include "game/ui/mainmenu/chest/ChestRoll.h"
#include "game/ui/mainmenu/shop/CurrencyVFXController.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::CheckIn {
using namespace ::Ui::Widgets;
using Engine::GameObject;
using UserData::UserDataBase;
using Collection::RewardType;
using Shop = ::Ui::MainMenu::Shop::CurrencyVFXController;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Rewards = ::Ui::Theme::Rewards;
namespace Look = ::Ui::Theme::Look;

namespace {
Engine::InstanceSlot<DailyCheckinController> g_instance;

void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetCount(Engine::Ui::Text* text, int value) {
    if (!text) return;
    text->gameObject()->SetActive(value > 1);
    if (value > 1) text->SetText(std::to_string(value));
}
}  // namespace

void DailyClaimView::SetView(const std::string& sprite, int counting) {
    if (icon) icon->sprite = sprite;
    SetCount(count, counting);
}

DailyCheckinController* DailyCheckinController::Instance() { return g_instance.Get(); }

void DailyCheckinController::Awake() {
    Popup::Awake();
    g_instance.Set(this);
}

void DailyCheckinController::OnDestroy() { g_instance.Clear(this); }

void DailyCheckinController::Active() {
    SetViewDaily();
    Show(dailyClaimView.root, false);
    Popup::Active();
}

void DailyCheckinController::SetViewDaily() {
    _dailyCollection = Collection::DailyCheckinCollection::Get();
    if (auto problem = _dailyCollection.Check(); !problem.empty()) {
        Engine::Log::Error("Check-in table: " + problem);
        // With the table emptied, HandleDaily stops after switching the buttons off,
        // HandleDataDaily draws nothing and both claims fail their size test, so a bad table pays
        // nothing.
        _dailyCollection.data.clear();
    }
    // HandleDaily may restart the loop in the save, so it has to run before the data is copied
    // below; the markers drawn afterwards also depend on the button it enables.
    HandleDaily();
    _dailyData = UserDataBase::GetDailyData();
    HandleDataDaily();
}

void DailyCheckinController::HandleDaily() {
    for (auto& v : normalDayViews)
        if (v.claimButton) v.claimButton->interactable = false;
    if (lastDayCheckinView.claimButton) lastDayCheckinView.claimButton->interactable = false;
    _notice = false;
    if (_dailyCollection.data.empty()) return;
    const DailyCheckinState state = EvaluateDaily();
    // Due compares the saved count with the day tapped, so the restart must be stored now for day
    // 1 to be claimable.
    if (state.loopAgain) UserDataBase::SetLoopAgain();
    _notice = state.notice;
    // 0 means no day is due, and ViewOfDay(0) would index the array at -1. Day 7 maps to
    // lastDayCheckinView, day 3 to normalDayViews[2].
    if (state.claimDay > 0)
        if (Engine::Ui::Button* b = ViewOfDay(state.claimDay).claimButton) b->interactable = true;
}

namespace {
/// The name of what a day pays; coins and gems need none beside their picture.
std::string RewardCaption(const Collection::DailyReward& record) {
    switch (record.rewardType) {
        case Collection::RewardType::SkillCard: return ::Ui::Skill::SkillName(record.idReward);
        case Collection::RewardType::Chest:
            if (auto chest = Collection::ChestCollection::Get().GetChestDataById(record.idReward)) return chest->idName;
            return "";
        case Collection::RewardType::Tank:
            if (auto tank = Collection::TankAssetCollection::Get().GetTankWithId(record.idReward)) return tank->tankName;
            return "";
        default: return "";
    }
}
}  // namespace

void DailyCheckinController::HandleDataDaily() {
    if (_dailyCollection.data.empty()) return;
    const int c = _dailyData.CurrentDayCount;
    for (int j = 0; j < 6; ++j) {
        DayCheckinView& v = normalDayViews[j];
        const auto& record = _dailyCollection.data[j];
        // j counts from 0 and c from 1. With c = 3, j = 0 and 1 are past and get the check mark, j
        // = 2 gets the star and, if its button is enabled, the ring, and j = 3 to 5 get the star
        // only.
        if (j + 1 < c) {
            if (v.icon) v.icon->sprite = Checked;
            Show(v.claimNow, false);
            Show(v.canClaim, false);
        } else {
            if (v.icon) v.icon->sprite = record.rewardName;
            Show(v.canClaim, true);
            Show(v.claimNow, j + 1 == c && v.claimButton && v.claimButton->interactable);
        }
        SetCount(v.count, record.value);
        if (v.name) v.name->SetText(RewardCaption(record));
    }
    DayCheckinView& last = lastDayCheckinView;
    const auto& record = _dailyCollection.data.back();
    if (last.icon) last.icon->sprite = record.rewardName;
    SetCount(last.count, record.value);
    if (last.name) last.name->SetText(RewardCaption(record));
    // Unlike a normal due day, which shows both markers, day 7 shows the ring or the star, never
    // both: with a claim waiting, c = 7 gives the ring and c = 3 the star.
    if (_notice) {
        Show(last.claimNow, c == 7);
        Show(last.canClaim, c < 7);
        if (c > 7 && last.icon) last.icon->sprite = Checked;
    } else {
        Show(last.claimNow, false);
        Show(last.canClaim, c <= 7);
        if (c > 7 && last.icon) last.icon->sprite = Checked;
    }
}

// Guards both claims against a tap on a stale card: the freshly evaluated day and the saved count
// must both equal `day`. On a mismatch the calendar is set up again, so the enabled button matches
// what is due now.
bool DailyCheckinController::Due(int day) {
    // The clock may have moved since the calendar was set up: ask again.
    if (EvaluateDaily().claimDay == day && UserDataBase::GetDailyData().CurrentDayCount == day) return true;
    Engine::Log::Warning(Engine::Log::Str("Check-in day ", day, " is not due; nothing paid"));
    SetViewDaily();
    return false;
}

// The reward does not depend on the effect: a null vfx skips only the animation. cardEffect holds
// back the skill card effect alone; coins and gems play theirs on either kind of day.
void DailyCheckinController::Pay(const Collection::DailyReward& reward, bool cardEffect) {
    auto* vfx = Shop::Ensure();
    switch (reward.rewardType) {
        case RewardType::Chest: ChestClaim(reward.idReward); break;
        case RewardType::Gold:
            UserDataBase::AddCoin(reward.value);
            if (vfx) vfx->OpenCoin();
            break;
        case RewardType::Gem:
            UserDataBase::AddGem(reward.value);
            if (vfx) vfx->OpenGem();
            break;
        case RewardType::SkillCard:
            UserDataBase::UnlockSkill(reward.idReward, reward.value);
            if (vfx && cardEffect) vfx->OpenCard();
            break;
        case RewardType::Tank: UserDataBase::AddNewTank(reward.idReward); break;
    }
}

void DailyCheckinController::Claim(int index) {
    if (index < 0 || index >= 6 || _dailyCollection.data.size() < 7 || !Due(index + 1)) return;
    // Recorded before paying, because a chest makes Pay run SetViewDaily, which reads the save to
    // decide what is due.
    UserDataBase::SetLastDay();
    DayCheckinView& view = normalDayViews[index];
    if (view.claimButton) view.claimButton->interactable = false;
    _notice = false;
    // A copy, not a reference: a chest reward reloads _dailyCollection inside Pay, and the record
    // is still read afterwards.
    const auto record = _dailyCollection.data[index];
    // The panel takes the day's picture before ShowClaimed can swap it for the check mark. It must
    // also be shown before Pay, since ChestClaim hides it again in favour of the chest's own
    // reward popup.
    dailyClaimView.SetView(view.icon ? view.icon->sprite : record.rewardName, record.value);
    Show(dailyClaimView.root, true);
    Pay(record, true);
    // The day just claimed shows its claimed mark at once, not at the next visit.
    if (record.rewardType != RewardType::Chest) ShowClaimed();
}

void DailyCheckinController::LastDayClaim() {
    if (_dailyCollection.data.size() < 7 || !Due(7)) return;
    UserDataBase::SetLastDay();
    if (lastDayCheckinView.claimButton) lastDayCheckinView.claimButton->interactable = false;
    const auto record = _dailyCollection.data.back();
    Pay(record, false);
    dailyClaimView.SetView(record.rewardName, record.value);
    // A chest day showed its reward popup and set the calendar up again.
    Show(dailyClaimView.root, record.rewardType != RewardType::Chest);
    _notice = false;
    if (record.rewardType != RewardType::Chest) ShowClaimed();
}

// Only the saved copy and the pictures are refreshed. HandleDaily is left out, so the button just
// switched off and the cleared _notice stay as the claim set them.
void DailyCheckinController::ShowClaimed() {
    _dailyData = UserDataBase::GetDailyData();
    HandleDataDaily();
}

void DailyCheckinController::ChestClaim(int idReward) {
    const auto chest = Collection::ChestCollection::Get().GetChestDataById(idReward);
    if (!chest) return;
    const auto reward = ::Ui::Chest::RollChest(*chest);
    UserDataBase::AddCoin(reward.gold);
    ::Ui::Chest::ShowChestReward(reward, *chest);
    // Closes the panel that Claim opened just before paying; the rebuild after it takes the place
    // of ShowClaimed, which both callers skip for chests.
    Show(dailyClaimView.root, false);
    SetViewDaily();
}

namespace {
DayCheckinView MakeDay(GameObject* panel, int day, Engine::Vec2 pos, Engine::Vec2 box, bool wide) {
    DayCheckinView v;
    v.claimButton = MakeButton(panel, {.name = "CheckinDay" + std::to_string(day), .sprite = "day_card",
                                       .pos = pos, .box = box});
    GameObject* b = v.claimButton->gameObject();
    // Sliced, so the wide day-7 card keeps the small cards' edges and header.
    if (auto* card = b->GetComponent<Engine::Ui::Image>()) card->type = Engine::Ui::Image::Type::Sliced;
    MarkControl(b, Controls::Day(day));
    const float top = box.y / 2 - 34;
    MakeText(b, {.name = "Day", .text = "DAY " + std::to_string(day), .size = Font::Small, .bold = true,
                 .color = Palette::Gold, .pos = {wide ? -box.x / 2 + 120 : 0, top}, .box = {220, 50}});
    const Engine::Vec2 iconAt = wide ? Engine::Vec2{-120, -14} : Engine::Vec2{0, 18};
    v.icon = MakeImage(b, {.name = "Icon", .sprite = "", .pos = iconAt, .box = {130, 130}});
    v.count = MakeText(b, {.name = "Count", .text = "", .size = Font::Row, .bold = true,
                           .pos = wide ? Engine::Vec2{90, 20} : Engine::Vec2{0, -box.y / 2 + 40},
                           .box = {220, 56}});
    // The name sits under the picture (on the wide day 7, beside it under the count).
    v.name = MakeText(b, {.name = "RewardName", .text = "", .size = wide ? Font::Row : Font::Tiny, .bold = true, .color = Palette::Muted,
                          .pos = wide ? Engine::Vec2{90, -30} : Engine::Vec2{0, -box.y / 2 + 84},
                          .box = {wide ? 420.0f : box.x - 16, 40}});
    v.canClaim = MakeImage(b, {.name = "CanClaim", .sprite = "ui_star", .pos = {box.x / 2 - 34, top},
                               .box = {44, 44}})->gameObject();
    // 24 larger than the card each way, so the ring stands 12 outside each edge: 294 by 314 around
    // a 270 by 290 card.
    v.claimNow = MakeImage(b, {.name = "ClaimNow", .sprite = "claim_ring", .box = {box.x + 24, box.y + 24},
                               .color = Rewards::ClaimNow, .sliced = true})->gameObject();
    return v;
}
}  // namespace

DailyCheckinController* MakeDailyCheckin(GameObject* layer) {
    auto frame = MakePopupFrame(layer, {.name = "DailyCheckin", .box = {980, 1240}});
    GameObject* panel = frame.panel->gameObject();
    MakeText(panel, {.name = "Title", .text = "DAILY CHECK-IN", .size = Font::Heading, .bold = true,
                     .color = Palette::Gold, .pos = {0, 540}, .box = {760, 100}});
    MakeText(panel, {.name = "Hint", .text = "Come back every day for a reward", .size = Font::Row,
                     .color = Palette::Muted, .pos = {0, 460}, .box = {860, 60}});
    auto* c = frame.root->AddComponent<DailyCheckinController>();
    c->animationTime = Theme::Motion::Popup;
    for (int i = 0; i < 6; ++i) {
        // Three columns 300 apart and two rows 320 apart, with i / 3 as whole-number division. For
        // i = 4 (day 5) this gives x = (1 - 1) * 300 = 0 and y = 270 - 320 = -50.
        const Engine::Vec2 pos{(i % 3 - 1) * 300.0f, 270.0f - (i / 3) * 320.0f};
        c->normalDayViews[i] = MakeDay(panel, i + 1, pos, {270, 290}, false);
        Engine::Ui::Button* b = c->normalDayViews[i].claimButton;
        // Claim takes the index 0 to 5, not the day number; i is captured by value, as the loop
        // variable is gone by the time of a tap.
        b->onClick.Subscribe(c, [c, i] { c->Claim(i); });
    }
    // 870 is the width of a row above: three 270 cards and two gaps of 30.
    c->lastDayCheckinView = MakeDay(panel, 7, {0, -380}, {870, 260}, true);
    c->lastDayCheckinView.claimButton->onClick.Subscribe(c, [c] { c->LastDayClaim(); });
    MarkControl(MakeCloseButton(panel, c, {.name = "CheckinClose", .pos = {420, 560}})->gameObject(), Controls::Close);

    // What was just claimed, over the calendar.
    auto& claim = c->dailyClaimView;
    claim.root = Engine::Ui::MakeStretched(panel, "DailyClaim")->gameObject();
    auto* shade = MakeImage(claim.root, {.name = "Dim", .sprite = Look::Dim, .box = {980, 1240}, .touchable = true});
    Engine::Ui::RectOf(shade->gameObject())->Stretch();
    MakePanel(claim.root, {.name = "ClaimPanel", .box = {700, 640}, .touchable = true});
    MakeText(claim.root, {.name = "Caption", .text = "CLAIMED!", .size = Font::Heading, .bold = true,
                          .color = Palette::Gold, .pos = {0, 220}, .box = {600, 100}});
    claim.icon = MakeImage(claim.root, {.name = "Icon", .sprite = "", .pos = {0, 30}, .box = {200, 200}});
    claim.count = MakeText(claim.root, {.name = "Count", .text = "", .size = Font::Amount, .bold = true,
                                        .pos = {0, -110}, .box = {400, 70}});
    auto* ok = MakeButton(claim.root, {.name = "OkButton", .label = "OK", .labelSize = Font::Message,
                                       .pos = {0, -220}, .box = {320, 120}});
    Widgets::MarkControl(ok->gameObject(), Widgets::NoticeOk);
    GameObject* root = claim.root;
    ok->onClick.Subscribe(c, [root] { root->SetActive(false); });
    claim.root->SetActive(false);

    // Comes last, because the passes skip views that are still null; it fills the cards even
    // before the popup is first opened.
    c->SetViewDaily();
    return c;
}

}  // namespace Ui::CheckIn
