/*
 * Runs the tank menu around one chosen tank, _currentTankId, which can differ from the tank in use
 * kept by UserDataBase. Init builds a row of owned tiles and a row of locked ones and connects the
 * taps: an owned tile changes the choice, a locked one opens tankLockInfoView. Choosing, using and
 * upgrading each end by redrawing the stats, buttons and marks from the stored records. Store
 * changes made elsewhere only set _dirty, and LateUpdate does the redraw.
 */
#include "game/ui/mainmenu/tank/TankMenuController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/TankAssetInfo.h"
#include "game/ui/battle/LevelView.h"
#include "game/ui/mainmenu/tank/TankItem.h"
#include "game/ui/mainmenu/tank/TankLockInfoView.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/Refusal.h"
#include "game/userdata/StoreEvents.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::TankMenu {

namespace {
using UserData::UserDataBase;

Engine::InstanceSlot<TankMenuController>& TankMenuControllerSlot() {
    static Engine::InstanceSlot<TankMenuController> slot;
    return slot;
}

// A tank counts as owned when it has an experience record.
bool Owned(int id) { return UserDataBase::GetExpTankById(id) != nullptr; }

void Show(Engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

TankMenuController* TankMenuController::Instance() { return TankMenuControllerSlot().Get(); }

// The order matters: the chosen id is read first because the views and tiles below depend on it,
// and both rows must exist before their taps are connected. Call it once, as the rows are appended
// to _collected and _locked without clearing them.
void TankMenuController::Init() {
    TankMenuControllerSlot().Set(this);
    _currentTankId = UserDataBase::GetCurrentTankId();
    ChangeChooseView();
    CheckInUse();
    AddTankCollect();
    AddTankLock();
    CheckCanUpgradeCurrentTank();
    _events.HandleChangeChoosing.Subscribe(this, [this](int id) { ChangeChoose(id); });
    for (TankItem* tile : _collected) {
        // tile is captured by value, and its Id is read at the tap. The blank end tiles are in
        // neither list, so they get no handler.
        tile->click->onClick.Subscribe(this, [this, tile] {
            _events.OnHandleChangeChoosing(tile->Id);
            SwitchTarget(tile);
        });
    }
    for (TankItem* tile : _locked) tile->click->onClick.Subscribe(this, [this, tile] { SettingLockView(tile->Id); });
    if (useButton) useButton->onClick.Subscribe(this, [this] { SwitchTankUsing(); });
    if (upgradeButton) upgradeButton->onClick.Subscribe(this, [this] { UpgradeTank(); });
    if (upgradeButton) upgradeButton->onRefused.Subscribe(this, [this] { ExplainUpgrade(); });
    // Coins and experience change elsewhere too (chests, rewards, battles):
    // the markers follow at the end of the frame.
    UserData::StoreEvents::Changed().Subscribe(this, [this](UserData::Document doc) {
        // Only a flag is set, so several changes within one frame, such as coins and then
        // experience, cost a single redraw.
        if (doc == UserData::Document::Data) _dirty = true;
    });
    // Lets OnDestroy skip the unsubscribe when Init did not run.
    _subscribed = true;
    CheckCanUpgradeAllTank();
}

void TankMenuController::LateUpdate() {
    if (!_dirty) return;
    // Cleared before the redraw, so a change reported during it sets the flag again and is handled
    // on the next pass instead of being lost.
    _dirty = false;
    ChangeChooseView();
    CheckInUse();
    CheckCanUpgradeAllTank();
}

void TankMenuController::OnDestroy() {
    if (_subscribed) UserData::StoreEvents::Changed().Unsubscribe(this);
    TankMenuControllerSlot().Clear(this);
}

TankItem* TankMenuController::AddTile(Engine::GameObject* spawn, int index, bool blank) {
    // The first tile's left edge stands at -490. With tiles 200 wide and a gap of 10, index 0 is
    // centred at -390 and index 1 at -180.
    const float x = -490 + tileSize.x / 2 + index * (tileSize.x + tileGap);
    return MakeTankItem(spawn, {.name = blank ? "Empty" : "TankItem" + std::to_string(index), .pos = {x, 0},
                                .box = tileSize, .blank = blank});
}

TankItem* TankMenuController::CollectedTile(int id) const {
    for (TankItem* t : _collected)
        if (t->Id == id) return t;
    return nullptr;
}

void TankMenuController::AddTankCollect() {
    if (!collectedSpawn) return;
    int index = 0;
    for (const auto& tank : UserDataBase::GetAllTank()) {
        TankItem* tile = AddTile(collectedSpawn, index++, false);
        tile->SetTank(tank.Id, true);
        Show(tile->maxLevel, IsMaxLevel(tank.Id, tank.Level));
        // This text belongs to the locking layer, which SetTank has just hidden for an owned tank.
        if (tile->unlockAtText) tile->unlockAtText->SetText("LEVEL " + std::to_string(0));
        tile->SetLevel(tank.Level);
        Show(tile->canUpgrade, CheckCanUpgradePerId(tank.Id));
        Show(tile->isTarget, tank.Id == _currentTankId);
        _collected.push_back(tile);
    }
    // The closing blank tile is not stored in _collected, so the upgrade and selection loops pass
    // it by.
    AddTile(collectedSpawn, index, true);
}

void TankMenuController::AddTankLock() {
    if (!lockSpawn) return;
    int index = 0;
    std::vector<int> seen;
    for (const auto& info : Collection::TankAssetCollection::Get().data) {
        // Skips owned tanks and repeated catalogue ids. index grows only when a tile is made, so
        // skipped entries leave no gap in the row.
        if (Owned(info.id) || std::find(seen.begin(), seen.end(), info.id) != seen.end()) continue;
        seen.push_back(info.id);
        TankItem* tile = AddTile(lockSpawn, index++, false);
        tile->SetTank(info.id, false);
        Show(tile->maxLevel, false);
        if (tile->unlockAtText) tile->unlockAtText->SetText("LEVEL " + std::to_string(info.levelUnlock));
        tile->SetLevel(0);
        _locked.push_back(tile);
    }
    AddTile(lockSpawn, index, true);
}

// The caller decides what counts as a rise; that one answer drives both the colour of the next
// figure and the isIncrease mark, so the two agree.
void TankMenuController::SetStat(StatInfoView& view, const std::string& current, const std::string& next, bool rises) {
    if (view.current) view.current->SetText(current);
    if (view.next) {
        view.next->SetText(next);
        view.next->color = rises ? infoView.canIncrease : infoView.notIncrease;
    }
    Show(view.isIncrease, rises);
}

void TankMenuController::ChangeChooseView() {
    const auto* tank = UserDataBase::GetExpTankById(_currentTankId);
    if (!tank) return;
    const auto& table = Collection::HeroDataCollection::ForTank(_currentTankId);
    const bool max = IsMaxLevel(_currentTankId, tank->Level);
    const auto current = table.GetDataByLevel(tank->Level);
    // At the maximum level the current row also stands in for the next, so no row past the last is
    // asked for and no stat is marked as rising.
    const auto next = max ? current : table.GetDataByLevel(tank->Level + 1);
    if (iconTank) {
        // SetTank destroys and rebuilds the picture, so it runs only when the chosen tank has
        // changed.
        if (iconTank->Id != _currentTankId) iconTank->SetTank(_currentTankId, true);
        Show(iconTank->maxLevel, max);
        iconTank->SetLevel(tank->Level);
        Show(iconTank->canUpgrade, CheckCanUpgradePerId(_currentTankId));
        if (iconTank->unlockAtText) iconTank->unlockAtText->SetText("LEVEL " + std::to_string(0));
    }
    if (tankName)
        if (auto info = Collection::TankAssetCollection::Get().GetTankWithId(_currentTankId)) tankName->SetText(info->tankName);
    SetStat(infoView.attackInfoView, std::to_string(current.atk), std::to_string(next.atk), next.atk != current.atk);
    SetStat(infoView.attackSpeedInfoView, FormatStat(current.atkSpeed), FormatStat(next.atkSpeed),
            next.atkSpeed > current.atkSpeed);
    SetStat(infoView.hpInfoView, FormatStat(current.hp), FormatStat(next.hp), next.hp > current.hp);
    const int power = TankPower(_currentTankId, tank->Level);
    const int nextPower = max ? power : TankPower(_currentTankId, tank->Level + 1);
    SetStat(infoView.powerInfoView, std::to_string(power), std::to_string(nextPower), nextPower > power);
    if (powerNote) powerNote->SetText(PowerAgainstTankInUse(_currentTankId));
    auto& exp = infoView.expInfoView;
    // The bar's full length is the current row's experience, the same amount UpgradeTank takes off
    // for the step.
    if (exp.expSlider) exp.expSlider->Set(tank->Exp, current.exp);
    if (exp.currentLevel) exp.currentLevel->SetText("Level " + std::to_string(tank->Level));
    // Widened before the addition, so the highest int level cannot overflow here.
    if (exp.nextLevel) exp.nextLevel->SetText("Level " + std::to_string(static_cast<long long>(tank->Level) + 1));
    if (levelView) levelView->SetView();
}

void TankMenuController::CheckInUse() {
    const bool inUse = _currentTankId == UserDataBase::GetCurrentTankId();
    ::Ui::Widgets::EnableButton(useButton, !inUse, ::Ui::Theme::Look::Confirm);
    if (useText) useText->SetText(inUse ? "Used" : "select");
}

void TankMenuController::CheckCanUpgradeCurrentTank() {
    const auto* tank = UserDataBase::GetExpTankById(_currentTankId);
    if (!tank) return;
    TankItem* tile = CollectedTile(_currentTankId);
    if (IsMaxLevel(_currentTankId, tank->Level)) {
        ::Ui::Widgets::EnableButton(upgradeButton, false, ::Ui::Theme::Look::Action);
        Show(canUpgradeNotice, false);
        Show(vfxShine, false);
        if (coinText) coinText->SetText("MAX LEVEL");
        if (iconTank) Show(iconTank->canUpgrade, false);
        if (tile) Show(tile->canUpgrade, false);
        return;
    }
    // One answer feeds the button, the notice, the shine and both marks, so they cannot disagree.
    // The price shown is the gold of the current level's row, the same row UpgradeTank charges.
    const bool can = CheckCanUpgradePerId(_currentTankId);
    const auto row = Collection::HeroDataCollection::ForTank(_currentTankId).GetDataByLevel(tank->Level);
    ::Ui::Widgets::EnableButton(upgradeButton, can, ::Ui::Theme::Look::Action);
    Show(canUpgradeNotice, can);
    Show(vfxShine, can);
    if (coinText) coinText->SetText(ConvertNumberToString(row.gold));
    if (iconTank) Show(iconTank->canUpgrade, can);
    if (tile) Show(tile->canUpgrade, can);
}

void TankMenuController::ExplainUpgrade() {
    const auto* tank = UserDataBase::GetExpTankById(_currentTankId);
    if (!tank || IsMaxLevel(_currentTankId, tank->Level)) return;
    const auto row = Collection::HeroDataCollection::ForTank(_currentTankId).GetDataByLevel(tank->Level);
    // One shortage is named at a time, experience first: 60 of 100 reports 40 experience, and
    // coins are compared only when the experience suffices.
    if (tank->Exp < row.exp)
        ::Ui::Widgets::RefuseFor("experience", row.exp - tank->Exp);
    else if (UserDataBase::GetCoin() < row.gold)
        ::Ui::Widgets::RefuseFor("coins", row.gold - UserDataBase::GetCoin());
}

void TankMenuController::CheckCanUpgradeAllTank() {
    CheckCanUpgradeCurrentTank();
    bool any = false;
    // No early exit on the first match, because each tile's own mark has to be refreshed too.
    for (TankItem* tile : _collected) {
        const bool can = CheckCanUpgradePerId(tile->Id);
        Show(tile->canUpgrade, can);
        any = any || can;
    }
    // Set last because CheckCanUpgradeCurrentTank has just set the same notice from the chosen
    // tank alone; here one upgradable tank anywhere in the row is enough.
    Show(canUpgradeNotice, any);
}

void TankMenuController::ChangeChoose(int data) {
    if (data == _currentTankId) return;
    _currentTankId = data;
    ChangeChooseView();
    CheckInUse();
    CheckCanUpgradeCurrentTank();
}

void TankMenuController::SwitchTarget(TankItem* tankItem) {
    // Visits the whole row, so the frame on the earlier tile goes off as the new one comes on.
    for (TankItem* tile : _collected) Show(tile->isTarget, tile == tankItem);
}

void TankMenuController::SwitchTankUsing() {
    // Stored before the redraw, since CheckInUse reads the tank in use back from UserDataBase.
    UserDataBase::SetChooseTank(_currentTankId);
    ChangeChooseView();
    CheckInUse();
    CheckCanUpgradeCurrentTank();
}

void TankMenuController::SwitchTankUnlock(int indexTank) {
    UserDataBase::SetChooseTank(indexTank);
    // ChangeChoose returns at once when indexTank is already the chosen tank, so these three calls
    // are what redraws the button and text in that case. For another tank ChangeChoose redraws
    // again with the new id.
    ChangeChooseView();
    CheckInUse();
    CheckCanUpgradeCurrentTank();
    ChangeChoose(indexTank);
    if (TankItem* tile = CollectedTile(indexTank)) SwitchTarget(tile);
}

void TankMenuController::SettingLockView(int id) {
    if (!tankLockInfoView) return;
    // Filled before it opens, so the popup does not appear with the previous tank's data.
    tankLockInfoView->SetView(id);
    tankLockInfoView->Active();
}

void TankMenuController::UpgradeTank() {
    if (!CheckCanUpgradePerId(_currentTankId)) return;  // offered only while the button is enabled
    // Works on a copy, and reads the row before Level goes up because the cost belongs to the
    // level being left. With level 3, 120 experience and a row asking 100 experience and 500 gold,
    // the record becomes level 4 with 20 experience left over, and 500 coins are taken.
    UserData::Experience record = *UserDataBase::GetExpTankById(_currentTankId);
    const auto row = Collection::HeroDataCollection::ForTank(_currentTankId).GetDataByLevel(record.Level);
    record.Level += 1;
    record.Exp -= row.exp;
    UserDataBase::AddCoin(-row.gold);
    UserDataBase::SetExperienceTankById(record);
    // Runs after both writes, so the button, stats and marks are drawn from the new level and coin
    // count.
    CheckCanUpgradeCurrentTank();
    ChangeChooseView();
    if (TankItem* tile = CollectedTile(_currentTankId)) {
        tile->SetLevel(record.Level);
        Show(tile->maxLevel, IsMaxLevel(record.Id, record.Level));
    }
    if (_currentTankId == UserDataBase::GetCurrentTankId() && levelView) levelView->SetView();
}

}  // namespace Ui::TankMenu
