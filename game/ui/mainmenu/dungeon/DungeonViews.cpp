/*
 * Runs the raid screens on top of the rules and the saved raid document. The group's check
 * rebuilds that document at waking, at a change of day and when its countdown ends, then refreshes
 * the panel if it is open. The panel keeps the raid being looked at in _currentId, while the
 * document keeps the raid that will be fought; HandleDungeon brings them together when the raid
 * can be played. Fighting leads to StartRaid directly, or through the extra-raid popup once the
 * free raids are used.
 */
#include "game/ui/mainmenu/dungeon/DungeonViews.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Selectable.h"
#include "game/collection/BossConfig.h"
#include "game/collection/ChestInfo.h"
#include "game/services/account/AccountLogin.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/ui/mainmenu/dungeon/DungeonRules.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/userdata/DungeonDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::DungeonMenu {

using Collection::DungeonCollection;
using Collection::DungeonConfig;
using Engine::DateTime;
using UserData::DungeonDataBase;
using UserData::UserDataBase;
namespace Look = ::Ui::Theme::Look;
using ::Ui::Widgets::EnableButton;
using ::Ui::Widgets::SetText;
namespace DungeonColor = ::Ui::Theme::Dungeon;

namespace {
// The slot is a function-local static, so it is created on first use and does not depend on the
// order in which globals are set up.
Engine::InstanceSlot<DungeonGroup>& GroupSlot() {
    static Engine::InstanceSlot<DungeonGroup> slot;
    return slot;
}
Engine::InstanceSlot<Dungeon>& PanelSlot() {
    static Engine::InstanceSlot<Dungeon> slot;
    return slot;
}

std::string CountText(int count, int max) { return std::to_string(count) + " / " + std::to_string(max); }

void ShowCount(Ui::Widgets::ProgressBar* bar, Engine::Ui::Text* text, int count, int max) {
    if (bar) bar->Set(count, max);
    SetText(text, CountText(count, max));
}

// Prefers the live skill controller, which knows its own places; the saved equipment decides only
// when no controller is found.
bool SkillSlotEmpty() {
    // Looked up at the tap: the skills page may have been built again since.
    if (auto* skills = Engine::World::Get().FindObjectOfType<Ui::Skill::SkillEquippedController>(true))
        return skills->CheckEquipIsNotFull();
    // A place counts as empty when it holds nothing or an ID outside 1 to 5, and one such place is
    // enough to stop the raid.
    for (const auto& slot : UserDataBase::GetSkillEquip())
        if (!slot || slot->ID < 1 || slot->ID > 5) return true;
    return false;
}
}  // namespace

std::string IconOf(const std::string& bossId) { return "raid_icon_" + bossId; }
std::string BackgroundOf(const std::string& bossId) { return "raid_bg_" + bossId; }

// The common last step of the fight button, the gem offer and the video offer. It checks no
// allowance itself, so each caller has to do so first. The raid fought is the one selected in the
// document.
void StartRaid() {
    DungeonDataBase::SetTimeRaid();
    if (auto* account = Account::AccountLogin::Instance(); account && account->background)
        account->background->SetActive(false);
    Engine::Log::Info("raid " + std::to_string(DungeonDataBase::GetIdRaid()) + " starts");
    Engine::World::Get().LoadScene("Dungeon");
}

// The raid group.

DungeonGroup* DungeonGroup::Instance() { return GroupSlot().Get(); }

void DungeonGroup::Awake() {
    GroupSlot().Set(this);
    CheckinView();
}

void DungeonGroup::OnDestroy() { GroupSlot().Clear(this); }

// Rebuilds the day's document, then shows its selected raid or, with none open, the wait for the
// next one. The document is stored before anything is read back, so the screen shows what was
// saved.
void DungeonGroup::CheckinView() {
    const auto opened = DungeonCollection::Get().GetDungeonOpened(UserDataBase::GetStageHighestLevel());
    const DateTime now = DateTime::Now();
    // Remembered so that Update repeats the check only when the date differs, not on every frame.
    _checkedDay = now.Date();
    DungeonDataBase::SetDungeonData(DailyCheck(opened, DungeonDataBase::GetDungeonData(), now));

    const auto& entries = DungeonDataBase::GetDungeonData().dungeonData;
    std::optional<DungeonConfig> raid;
    // The last entry is the one DailyCheck selects, so the group shows the raid the document
    // points to.
    if (!entries.empty()) raid = DungeonCollection::Get().GetDungeonById(entries.back().idDungeonRaid);
    _anyOpen = raid.has_value();
    if (raid) {
        if (iconBoss) iconBoss->sprite = IconOf(raid->bossID);
        if (backgroundBoss) backgroundBoss->sprite = BackgroundOf(raid->bossID);
        SetText(raidName, raid->dungeonName);
        ShowCount(countRaidView, textCount, entries.back().countRaid, Allowance(*raid));
        SetText(textRule, std::to_string(raid->turnAttackPerDay) + " free raids a day, then " +
                              std::to_string(raid->extraTurn) + " more for " + std::to_string(ExtraRaidGems) +
                              " gems or a video");
        SetText(textTimeCaption, "Closes in");
        // An open raid has the current hour below its endTime, so this countdown ends today and
        // not tomorrow.
        SetMaxTime(raid->endTime);
    } else {
        if (iconBoss) iconBoss->sprite = IconOf("lock");
        if (backgroundBoss) backgroundBoss->sprite = BackgroundOf("lock");
        SetText(raidName, opened.empty() ? "No raid is unlocked yet" : "No raid is open now");
        // Called for the bar's sake; the "0 / 0" it writes is replaced by dashes on the next line,
        // so the order matters.
        ShowCount(countRaidView, textCount, 0, 0);
        SetText(textCount, "- / -");
        SetText(textRule, "Each raid opens at its own hours");
        if (auto next = NextOpeningHour(opened, now)) {
            SetText(textTimeCaption, "Opens in");
            SetMaxTime(*next);
        } else {
            SetText(textTimeCaption, "");
            // A default target means that no countdown runs, and Update stops early on it. Without
            // this an old target would keep being measured.
            _target = {};
            _remainingTime = _totalTime = 0;
            SetText(textTimeCooldown, "--");
            if (imgTimeCooldown) imgTimeCooldown->fillAmount = 0;
        }
    }
    // The check has just selected the last open raid. Passing the panel's own id keeps the
    // player's choice on screen and selects it again if it can still be played.
    if (auto* panel = Dungeon::Instance(); panel && panel->isShown()) panel->HandleDungeon(panel->currentId());
}

void DungeonGroup::SetMaxTime(int hour) {
    const DateTime now = DateTime::Now();
    const Countdown c = CountdownTo(hour, now);
    // The end is kept as a point in time, and Update measures against it instead of subtracting
    // frame times. The total starts at the full hour, so at 14:20 with a target of 16:00 the ring
    // begins at 6000 / 7200, about 0.83.
    _target = now.AddSeconds(c.remaining);
    _remainingTime = c.remaining;
    _totalTime = c.total;
    ShowCountdown();
}

void DungeonGroup::ShowCountdown() {
    SetText(textTimeCooldown, FormatCountdown(_remainingTime));
    if (imgTimeCooldown)
        imgTimeCooldown->fillAmount = _totalTime > 0 ? static_cast<float>(_remainingTime / _totalTime) : 0.0f;
}

void DungeonGroup::Update() {
    // Measured on the wall clock, so time spent away from the game counts too.
    const DateTime now = DateTime::Now();
    // Tested before the target, so a new day is noticed even when no countdown is running.
    if (now.Date() != _checkedDay) {
        CheckinView();
        return;
    }
    if (_target == DateTime{}) return;
    _remainingTime = (_target - now).TotalSeconds();
    // The raid has closed or the next one has opened. The check picks the new state and sets a new
    // target, so the old countdown must not be drawn afterwards.
    if (_remainingTime <= 0) {
        CheckinView();
        return;
    }
    ShowCountdown();
}

// Tiles.

void BossInfo::SetView(int bossId, int bossLevel, bool isUnlock, const std::string& icon,
                       const std::string& background) {
    // The second number has two meanings: the opening hour for an unlocked raid, shown as "8:00"
    // for 8, and the level needed for a locked one, shown as "LEVEL 8".
    id = bossId;
    _unlocked = isUnlock;
    SetText(dungeonLevel, isUnlock ? std::to_string(bossLevel) + ":00"
                                   : Theme::Colored("LEVEL " + std::to_string(bossLevel) + " ", DungeonColor::LockedLevel));
    if (iconBoss) iconBoss->sprite = icon;
    if (backgroundBoss) backgroundBoss->sprite = background;
    if (targetDungeon) targetDungeon->interactable = isUnlock;
}

void BossInfo::SetLock(bool locked) {
    if (lockedDungeon) lockedDungeon->SetActive(locked);
}

void BossInfo::SetChoosing(bool chosen) {
    if (choosingBoss) choosingBoss->SetActive(chosen);
}

// The raid panel.

Dungeon* Dungeon::Instance() { return PanelSlot().Get(); }

void Dungeon::Setup() { PanelSlot().Set(this); }

void Dungeon::OnDestroy() { PanelSlot().Clear(this); }

void Dungeon::Active() {
    Popup::Active();
    // The tiles are filled on the first showing only, while the chosen raid, its count and the
    // buttons are refreshed on each one.
    if (!_filled) {
        SettingBoss();
        _filled = true;
    }
    HandleDungeon(DungeonDataBase::GetIdRaid());
}

void Dungeon::SettingBoss() {
    const int level = UserDataBase::GetStageHighestLevel();
    const auto& table = DungeonCollection::Get();
    _unlockDungeons = table.GetDungeonOpened(level);
    _closeDungeons = table.GetDungeonClosed(level);
    // One index runs through both loops, so the unlocked raids take the first tiles and the locked
    // ones follow without a gap.
    size_t i = 0;
    for (const auto& r : _unlockDungeons) {
        if (i >= bossInfo.size()) break;
        bossInfo[i]->SetView(r.id, r.openTime, true, IconOf(r.bossID), BackgroundOf(r.bossID));
        bossInfo[i++]->SetLock(false);
    }
    for (const auto& r : _closeDungeons) {
        if (i >= bossInfo.size()) break;
        bossInfo[i]->SetView(r.id, r.levelUnlock, false, IconOf("lock"), BackgroundOf("lock"));
        bossInfo[i++]->SetLock(true);
    }
    if (i < _unlockDungeons.size() + _closeDungeons.size())
        Engine::Log::Error("Raid panel: " + std::to_string(bossInfo.size()) + " tiles for " +
                           std::to_string(_unlockDungeons.size() + _closeDungeons.size()) + " raids");
    // Tiles left without a raid are hidden, as they have no id or picture to show.
    for (; i < bossInfo.size(); ++i) bossInfo[i]->gameObject()->SetActive(false);
}

// Shows one raid in the panel. It first sets the state for a raid that cannot be fought, then
// improves it if the day's document has an entry for the id.
void Dungeon::HandleDungeon(int id) {
    const auto raid = DungeonCollection::Get().GetDungeonById(id);
    const bool unlocked = std::any_of(_unlockDungeons.begin(), _unlockDungeons.end(),
                                      [id](const DungeonConfig& r) { return r.id == id; });
    const int max = unlocked && raid ? Allowance(*raid) : 0;
    // A raid without an entry today (closed at this hour) cannot be fought.
    EnableButton(buttonFight, false, Look::Confirm);
    ShowCount(countRaidView, textCount, 0, max);
    for (const auto& e : DungeonDataBase::GetDungeonData().dungeonData) {
        if (e.idDungeonRaid != id) continue;
        EnableButton(buttonFight, e.canPlay, Look::Confirm);
        ShowCount(countRaidView, textCount, e.countRaid, max);
        // Only a playable raid becomes the selected one. Looking at a used-up raid leaves the
        // former selection in the document, which is why HandleToDungeon compares the two ids.
        if (e.canPlay) DungeonDataBase::SetIdDungeonRaid(id);
        break;
    }
    if (iconBoss) iconBoss->sprite = IconOf(raid && unlocked ? raid->bossID : "lock");
    SetText(bossName, raid && unlocked ? raid->dungeonName : "No raid is open now");
    EnableButton(openDetailBoss, raid && unlocked, Look::Action);
    _currentId = id;
    // Runs over all tiles, so the mark leaves the old tile in the same pass that sets the new one.
    for (BossInfo* tile : bossInfo) tile->SetChoosing(tile->id == id && tile->unlocked());
}

void Dungeon::HandleToDungeon() {
    const auto* entry = DungeonDataBase::GetDungeonDataConfig();
    // Only the raid shown: another one stays selected while the shown one cannot be played.
    if (!entry || entry->idDungeonRaid != _currentId) return;
    const auto raid = DungeonCollection::Get().GetDungeonById(entry->idDungeonRaid);
    if (!raid) return;
    // The skills are tested before the allowance, so a player with an empty place is sent to the
    // skills page and is not offered an extra raid first.
    if (SkillSlotEmpty()) {
        if (pageView && skillPage >= 0) pageView->SetPage(skillPage);
        if (skillNotification) skillNotification->Active();
        InActive();
        return;
    }
    switch (NextFightStep(entry->countRaid, *raid)) {
        case FightStep::Start: StartRaid(); return;
        case FightStep::Extra:
            if (extraDungeon) extraDungeon->Active();
            return;
        case FightStep::Nothing:
            if (extraDungeon && extraDungeon->isShown()) extraDungeon->InActive();
            return;
    }
}

void Dungeon::HandleDetailBoss() {
    // The id is tested before opening, because SetView returns without writing for an unknown id
    // and the popup would show the texts of an earlier raid.
    if (!detailBossDungeon || !DungeonCollection::Get().GetDungeonById(_currentId)) return;
    detailBossDungeon->Active();
    detailBossDungeon->SetView(_currentId);
}

// The detail popup.

void DetailBossDungeon::SetView(int id) {
    const auto raid = DungeonCollection::Get().GetDungeonById(id);
    if (!raid) return;
    SetText(dungeonName, raid->dungeonName);
    if (iconBoss) iconBoss->sprite = IconOf(raid->bossID);
    using TankMenu::FormatStat;
    // Attack and health are the boss's base values scaled by the raid's ratios: a base of 100 with
    // a ratio of 1.5 shows as 150. The attack speed is shown unscaled.
    if (auto boss = Collection::BossDataCollection::Get().GetBossConfigWithId(raid->bossID)) {
        SetText(detail.bossName, "BOSS INFORMATION:");
        SetText(detail.bossAtk, Theme::Colored("ATK DMG", DungeonColor::Attack) + " " + FormatStat(boss->baseAtk * raid->bossAtkRatio) + " ");
        SetText(detail.bossAtkSpeed, Theme::Colored("ATK SPEED", DungeonColor::AttackSpeed) + " " + FormatStat(boss->atkSpeed));
        SetText(detail.bossHp, Theme::Colored("HEALTH POINT", DungeonColor::Health) + " " + FormatStat(boss->baseHp * raid->bossHpRatio));
        SetText(detail.skillName, Theme::Colored("SKILL EFFECT", DungeonColor::Skill) + " " + boss->skillDetail);
    } else {
        Engine::Log::Error("Raid " + std::to_string(id) + ": no boss record \"" + raid->bossID + "\"");
    }
    SetText(detail.bossDescription, raid->description);
    if (auto chest = Collection::ChestCollection::Get().GetChestDataById(raid->rewardID)) {
        SetText(rewardView.goldText, "X " + std::to_string(chest->minGold) + " - " + std::to_string(chest->maxGold));
        SetText(rewardView.cardText,
                "X " + std::to_string(chest->minCardNumber) + " - " + std::to_string(chest->maxCardNumber));
        // chestName serves as the sprite's name here, while idName is the text the player reads.
        if (rewardView.icon) rewardView.icon->sprite = chest->chestName;
        SetText(rewardView.chestName, chest->idName);
    }
}

// The extra-raid popup.

void ExtraDungeon::Active() {
    Popup::Active();
    // Having exactly the price is enough. Both states are taken at opening, so the offers test
    // them again when pressed.
    EnableButton(gemNavigator, UserDataBase::GetGem() >= ExtraRaidGems, Look::Confirm);
    EnableButton(adsNavigator, Ads::RewardedAdController::IsAvailableAd(), Look::Action);
}

namespace {
// Reads the selected entry afresh on each call, so an answer from before the video is not reused
// after it.
bool ExtraRaidLeft() {
    auto current = CurrentRaid();
    return current && NextFightStep(current->entry.countRaid, current->raid) == FightStep::Extra;
}
}  // namespace

void ExtraDungeon::GemOffer() {
    if (UserDataBase::GetGem() < ExtraRaidGems || !ExtraRaidLeft()) return;
    // The gems are taken only after both tests have passed, and before the scene changes.
    UserDataBase::AddGem(-ExtraRaidGems);
    StartRaid();
}

void ExtraDungeon::VideoOffer() {
    if (!Ads::RewardedAdController::IsAvailableAd() || !ExtraRaidLeft()) return;
    Ads::RewardedAdController::ShowAd();
    // The callback captures nothing, so it does not rely on this popup still existing. The
    // allowance is tested once more, as the document may have changed since the tap.
    Ads::RewardedAdController::Subscribe([] {
        if (ExtraRaidLeft()) StartRaid();
    });
}

}  // namespace Ui::DungeonMenu
