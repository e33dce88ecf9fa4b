/*
 * Shows the campaign one map at a time with its milestone chests, and the popup that claims one.
 * BuildCampaignView makes the widgets and calls GetData, which picks the map from the player's
 * highest stage; SetPlanetReward then turns that map's milestones into lists from which PlanetView
 * makes tiles. A tile click goes through OpenReward to the one LevelProgressClaimView, whose Claim
 * records the level, has the page redraw and pays the chest. Page and popup reach each other
 * through instance slots and skip the call when the other is absent.
 */
#include "game/ui/mainmenu/campaign/CampaignView.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/collection/CampaignConfig.h"
#include "game/collection/LevelRewardConfig.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/chest/ChestReward.h"
#include "game/ui/mainmenu/chest/ChestRoll.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Campaign {
using namespace ::Ui::Widgets;
using Engine::GameObject;
using UserData::UserDataBase;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
// A static inside a function is created on first use, so the slot does not depend on the
// initialisation order between source files.
Engine::InstanceSlot<CampaignView>& ViewSlot() {
    static Engine::InstanceSlot<CampaignView> slot;
    return slot;
}
Engine::InstanceSlot<LevelProgressClaimView>& ClaimSlot() {
    static Engine::InstanceSlot<LevelProgressClaimView> slot;
    return slot;
}
void Enable(Engine::Ui::Button* b, bool on) {
    if (!b) return;
    b->interactable = on;
    // The tint follows the flag, so a button that cannot be pressed also looks locked.
    if (auto* img = b->GetComponent<Engine::Ui::Image>()) img->color = on ? Palette::Plain : Palette::Locked;
}
std::string Range(int a, int b) { return std::to_string(a) + " - " + std::to_string(b); }
}  // namespace

// Stops at the first milestone that is reached and not in the claimed list. Reaching the exact
// stage is enough: at stage 10 a levelReach of 10 counts, the same test SetPlanetReward uses for
// its tiles.
bool AnyMilestoneToClaim() {
    const int stage = UserDataBase::GetStageHighestLevel();
    const auto& claimed = UserDataBase::GetAllLevelProgressClaimed();
    for (const auto& m : Collection::LevelRewardCollection::Get().data)
        if (m.levelReach <= stage && std::find(claimed.begin(), claimed.end(), m.levelReach) == claimed.end())
            return true;
    return false;
}

// Milestones.

void PlanetRewardView::SetView(const Collection::ChestInfo& chestInfo, const std::string& icon, int level,
                               bool canClaim, bool claimed) {
    // Kept for OpenReward, which hands these values to the popup when the tile is clicked.
    _chestInfo = chestInfo;
    _icon = icon;
    _level = level;
    _canClaim = canClaim;
    _claimed = claimed;
    if (chestIcon) {
        chestIcon->sprite = icon;
        chestIcon->color = claimed ? Palette::Locked : Palette::Plain;
    }
    if (canClaimIcon) canClaimIcon->SetActive(canClaim);
    if (claimedIcon) claimedIcon->SetActive(claimed);
    if (levelText) levelText->SetText("Stage " + std::to_string(level));
}

// The popup gets the state stored at the last SetView, not a fresh reading of the user data. That
// stays right because Claim has the tiles rebuilt.
void PlanetRewardView::OpenReward() {
    auto* claim = LevelProgressClaimView::Instance();
    if (!claim) return;
    if (claim->popup) claim->popup->Active();
    claim->SetView(_icon, _chestInfo, _level, _canClaim, _claimed);
}

// The five lists run in parallel: entry i of each describes tile i. Only the length of chests is
// read, so the others must be at least as long.
void PlanetView::SetView(const std::vector<Collection::ChestInfo>& chests, const std::vector<std::string>& icons,
                         const std::vector<int>& levels, const std::vector<bool>& canClaim,
                         const std::vector<bool>& claimed) {
    // Tiles are made anew on each call. The old pointers must leave rewardViews together with
    // their objects, or the next call would destroy them a second time.
    for (auto* v : rewardViews) Engine::World::Get().Destroy(v->gameObject());
    rewardViews.clear();
    const int count = static_cast<int>(chests.size());
    const int perRow = 4;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, col = i % perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        // Each row is centred on its own number of tiles. Four tiles sit at -345, -115, 115 and
        // 345; of six tiles, the last two sit at -115 and 115, one row (250) lower.
        const float x = (col - (inRow - 1) / 2.0f) * 230;
        const float y = -row * 250.0f;
        auto* button = MakeButton(gameObject(), {.name = "Reward" + std::to_string(levels[i]), .sprite = Look::Card,
                                                 .pos = {x, y}, .box = {210, 230}});
        GameObject* tile = button->gameObject();
        auto* view = tile->AddComponent<PlanetRewardView>();
        view->openReward = button;
        view->chestIcon = MakeImage(tile, {.name = "ChestIcon", .pos = {0, 22}, .box = {150, 150}});
        view->levelText = MakeText(tile, {.name = "Level", .size = Font::Small, .bold = true, .color = Palette::Gold,
                                          .pos = {0, -82}, .box = {200, 44}});
        auto* mark = MakeImage(tile, {.name = "CanClaim", .sprite = "ui_circle", .pos = {80, 90}, .box = {48, 48},
                                      .color = Palette::Danger});
        MakeText(mark->gameObject(), {.name = "Mark", .text = "!", .size = Font::CardName, .bold = true, .box = {48, 48}});
        view->canClaimIcon = mark->gameObject();
        view->claimedIcon = MakeImage(tile, {.name = "Claimed", .sprite = "ui_check", .pos = {0, 22}, .box = {90, 90},
                                             .color = Palette::Good})->gameObject();
        view->SetView(chests[i], icons[i], levels[i], canClaim[i], claimed[i]);
        // Button and view sit on the same tile object, so the captured pointer belongs to the
        // object being clicked.
        button->onClick.Subscribe(view, [view] { view->OpenReward(); });
        rewardViews.push_back(view);
    }
}

// The page.

CampaignView* CampaignView::Instance() { return ViewSlot().Get(); }

void CampaignView::OnDestroy() { ViewSlot().Clear(this); }

// Registers the page, then fills the widgets and hooks up the arrows. It expects the widget fields
// to be set already, since it passes over those that are null.
void CampaignView::GetData() {
    ViewSlot().Set(this);
    _userLevel = UserDataBase::GetStageHighestLevel();
    SetMap();
    if (levelInfo) levelInfo->SetText("Level " + std::to_string(_userLevel));
    if (next) next->onClick.Subscribe(this, [this] { NextMap(); });
    if (back) back->onClick.Subscribe(this, [this] { BackMap(); });
}

void CampaignView::SetMap() {
    const auto& maps = Collection::CampaignProgressCollection::Get().data;
    for (size_t i = 0; i < maps.size(); ++i) {
        // Takes the first map whose end is not below the player's stage, which relies on rising
        // levelEnd values. With ends 10, 20 and 30, stage 10 gives index 0 and stage 11 gives
        // index 1.
        if (maps[i].levelEnd >= _userLevel) {
            _currentIndexMap = static_cast<int>(i);
            break;
        }
    }
    // An empty table gives last = -1, and SetPlanetReward then returns at its range check.
    const int last = static_cast<int>(maps.size()) - 1;
    Enable(back, _currentIndexMap > 0);
    Enable(next, _currentIndexMap < last);
    SetPlanetReward();
}

// Redraws the map at _currentIndexMap without changing the index, so Claim can refresh the tiles
// while the player stays on the map being viewed.
void CampaignView::SetPlanetReward() {
    const auto& maps = Collection::CampaignProgressCollection::Get().data;
    if (_currentIndexMap < 0 || _currentIndexMap >= static_cast<int>(maps.size())) return;
    // A map starts where the one before it ends: with ends 10 and 20, the second map asks for the
    // rewards between 10 and 20, the first for those between 0 and 10.
    const int from = _currentIndexMap == 0 ? 0 : maps[_currentIndexMap - 1].levelEnd;
    const auto milestones = Collection::LevelRewardCollection::Get().GetRewardBetweenTwoLevel(from, maps[_currentIndexMap].levelEnd);
    const auto& claimedLevels = UserDataBase::GetAllLevelProgressClaimed();
    std::vector<Collection::ChestInfo> chests;
    std::vector<std::string> icons;
    std::vector<int> levels;
    std::vector<bool> canClaim, claimed;
    for (const auto& m : milestones) {
        auto chest = Collection::ChestCollection::Get().GetChestDataByType(m.rewardType);
        // Skipping before the first push keeps the five lists aligned.
        if (!chest) continue;  // the chest table logged it
        const bool done = std::find(claimedLevels.begin(), claimedLevels.end(), m.levelReach) != claimedLevels.end();
        chests.push_back(*chest);
        icons.push_back(chest->chestName);
        levels.push_back(m.levelReach);
        claimed.push_back(done);
        // claimed and canClaim are never both true; a tile with neither belongs to a stage the
        // player has not reached.
        canClaim.push_back(!done && _userLevel >= m.levelReach);
    }
    if (planetView) planetView->SetView(chests, icons, levels, canClaim, claimed);
    if (mapIcon) mapIcon->sprite = "planet_" + std::to_string(maps[_currentIndexMap].map);
    if (mapInfo) mapInfo->SetText(maps[_currentIndexMap].mapInfo);
}

// Moves one map on from the one being viewed, whatever the player's own stage. After a step there
// is a map behind, so back opens; the end test sits outside the if, so next is locked even when no
// step was possible.
void CampaignView::NextMap() {
    const int last = static_cast<int>(Collection::CampaignProgressCollection::Get().data.size()) - 1;
    if (_currentIndexMap < last) {
        ++_currentIndexMap;
        SetPlanetReward();
        Enable(back, true);
    }
    if (_currentIndexMap >= last) Enable(next, false);
}

// Mirror of NextMap, with index 0 as the end.
void CampaignView::BackMap() {
    if (_currentIndexMap > 0) {
        --_currentIndexMap;
        SetPlanetReward();
        Enable(next, true);
    }
    if (_currentIndexMap == 0) Enable(back, false);
}

// The milestone popup.

LevelProgressClaimView* LevelProgressClaimView::Instance() { return ClaimSlot().Get(); }
void LevelProgressClaimView::Awake() { ClaimSlot().Set(this); }
void LevelProgressClaimView::OnDestroy() { ClaimSlot().Clear(this); }

void LevelProgressClaimView::SetView(const std::string& iconChest, const Collection::ChestInfo& info, int levelClaim,
                                     bool canClaim, bool claimed) {
    // The popup keeps its own copy because Claim needs the chest after the tile it came from has
    // been destroyed by the redraw.
    _chestInfo = info;
    _levelClaim = levelClaim;
    if (icon) icon->sprite = iconChest;
    if (coin) coin->SetText(Range(info.minGold, info.maxGold));
    if (card) card->SetText(Range(info.minCardNumber, info.maxCardNumber));
    Enable(claim, canClaim);
    if (level) {
        // Seen only while the claim button is locked, to say why: the reward is already taken, or
        // its stage is still ahead.
        level->SetText(claimed ? "This reward is claimed" : "Claim when reach level " + std::to_string(levelClaim));
        level->gameObject()->SetActive(!canClaim);
    }
}

// Expects SetView to have run for a claimable milestone; the button is locked for the others. The
// level is recorded first, so that the redraw finds it in the claimed list and marks the tile as
// taken.
void LevelProgressClaimView::Claim() {
    UserDataBase::AddLevelCampaignClaimed(_levelClaim);
    if (auto* view = CampaignView::Instance()) view->SetPlanetReward();
    OpenChest();
    if (popup) popup->InActive();
}

void LevelProgressClaimView::OpenChest() {
    // One roll serves the log, the payment and the reward screen, so the gold shown is the gold
    // added.
    const auto reward = Chest::RollChest(_chestInfo);
    Engine::Log::Info("milestone " + std::to_string(_levelClaim) + " pays " + std::to_string(reward.gold) + " gold");
    UserDataBase::AddCoin(reward.gold);
    Chest::ShowChestReward(reward, _chestInfo);
}

GameObject* MakeLevelProgressClaimView(GameObject* layer) {
    auto frame = MakePopupFrame(layer, {.name = "LevelProgressClaim", .box = {860, 900}});
    GameObject* panel = frame.panel->gameObject();
    // The view wakes (and registers) before the popup hides the frame.
    auto* view = frame.root->AddComponent<LevelProgressClaimView>();
    auto* popup = frame.root->AddComponent<::Ui::Popup>();
    popup->animationTime = Theme::Motion::Popup;
    // OpenReward opens and Claim closes the popup through this pointer.
    view->popup = popup;
    MakeText(panel, {.name = "Title", .text = "MILESTONE", .size = Font::Heading, .bold = true, .color = Palette::Gold,
                     .pos = {0, 360}, .box = {780, 100}});
    view->icon = MakeImage(panel, {.name = "Icon", .pos = {0, 170}, .box = {240, 240}});
    MakeImage(panel, {.name = "CoinIcon", .sprite = "icon_coin", .pos = {-200, -10}, .box = {70, 70}});
    view->coin = MakeText(panel, {.name = "Coin", .size = Font::Row, .bold = true, .pos = {40, -10}, .box = {400, 70},
                                  .align = Engine::TextAnchor::MiddleLeft});
    MakeImage(panel, {.name = "CardIcon", .sprite = "icon_skill", .pos = {-200, -100}, .box = {70, 70}});
    view->card = MakeText(panel, {.name = "Card", .size = Font::Row, .bold = true, .pos = {40, -100}, .box = {400, 70},
                                  .align = Engine::TextAnchor::MiddleLeft});
    view->level = MakeText(panel, {.name = "Level", .size = Font::Body, .color = Palette::Muted, .pos = {0, -200},
                                   .box = {780, 60}});
    view->claim = MakeButton(panel, {.name = "ClaimButton", .label = "CLAIM", .labelSize = Font::Choice,
                                     .pos = {0, -330}, .box = {380, 130}});
    MarkControl(view->claim->gameObject(), Controls::ClaimMilestone);
    view->claim->onClick.Subscribe(view, [view] { view->Claim(); });
    MakeCloseButton(panel, popup, {.pos = {380, 400}, .box = {80, 80}});
    return frame.root;
}

void BuildCampaignView(GameObject* content) {
    MakePageTitle(content, {.title = "CAMPAIGN", .subtitle = "Reach a stage to claim its chest"});
    GameObject* page = Engine::Ui::MakeStretched(content, "CampaignView")->gameObject();
    auto* view = page->AddComponent<CampaignView>();
    view->levelInfo = MakeText(page, {.name = "LevelInfo", .size = Font::Row, .bold = true, .color = Palette::Gold,
                                      .pos = {0, 500}, .box = {600, 60}});
    view->mapIcon = MakeImage(page, {.name = "MapIcon", .sprite = "planet_1", .pos = {0, 200}, .box = {440, 440}});
    view->mapInfo = MakeText(page, {.name = "MapInfo", .size = Font::Heading, .bold = true, .pos = {0, -70},
                                    .box = {700, 90}});
    view->back = MakeButton(page, {.name = "BackButton", .sprite = "ui_arrow", .pos = {-420, 200}, .box = {110, 110}});
    // Both arrows use the same sprite; the negative x scale mirrors this one to point the other
    // way.
    view->back->transform().SetLocalScale({-1, 1});
    MarkControl(view->back->gameObject(), Controls::PreviousMap);
    view->next = MakeButton(page, {.name = "NextButton", .sprite = "ui_arrow", .pos = {420, 200}, .box = {110, 110}});
    MarkControl(view->next->gameObject(), Controls::NextMap);
    // A full row of four tiles spans 900, from centres at -345 and 345 plus half a tile (105) on
    // each side, and so fits the width of 1000.
    auto* planet = Engine::Ui::MakeRect(page, "PlanetView", {0, -290}, {1000, 260});
    view->planetView = planet->gameObject()->AddComponent<PlanetView>();
    // Must stay last: it writes to the texts, the arrows and planetView created above.
    view->GetData();
}

}  // namespace Ui::Campaign
