/*
 * Runs the campaign victory screen. Setup picks the chest to be won and listens for VictoryGame;
 * SetExp then ends the battle and starts Reveal, which waits for the interstitial flag, plays the
 * effects and opens the popup. ActionClaim hands over the chest and calls FinishVictory, which
 * stores the progress and loads MainScene. The flags _won and _claimed keep a repeated event or
 * tap from running its half twice.
 */
#include "game/ui/battle/GameWin.h"

#include "engine/audio/Audio.h"

#include "engine/time/DateTime.h"
#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/collection/ChestCircleConfig.h"
#include "game/collection/ChestInfo.h"
#include "game/collection/TankAssetInfo.h"
#include "game/battle/EventManager.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/services/rating/AppRating.h"
#include "game/ui/battle/BattleUiServices.h"
#include "game/ui/battle/PauseMenu.h"
#include "game/ui/battle/PopupAnims.h"
#include "game/ui/battle/RewardFlow.h"
#include "game/userdata/Counters.h"

namespace Ui::Battle {

using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsEventParamValue;
using Services::Analytics::AnalyticsInit;

void GameWin::Setup() {
    int next = BattleUiServices::GetMaxChest();
    // Two lookups lead to the chest: the counter picks an entry of the chest circle, and the
    // entry's type picks the chest data. If either finds nothing, _chestInfo stays empty, the name
    // and icon keep what they had, and the claim adds no chest.
    auto entry = Collection::ChestCircleCollection::Get().GetCurrentChest(next);
    if (entry) _chestInfo = Collection::ChestCollection::Get().GetChestDataByType(entry->chestType);
    if (!_chestInfo) Engine::Log::Error(Engine::Log::Str("GameWin: no chest for victory ", next));
    if (buttonClaim) buttonClaim->onClick.Subscribe(this, [this] { ActionClaim(); });
    if (_chestInfo) {
        if (chestName) chestName->SetText(_chestInfo->idName);
        // The prefix is joined as it stands, so any separator has to be part of spriteAtlas.
        if (chestIcon) chestIcon->sprite = spriteAtlas + _chestInfo->chestName;
    }
    if (auto* hub = Manager::EventManager::Instance()) hub->VictoryGame.Subscribe(this, [this](int e) { SetExp(e); });
    else Engine::Log::Error("GameWin: no battle event hub; the victory screen will not open");
    // Read before FinishVictory moves the stage on, so the reports carry the stage that was just
    // won.
    level = BattleUiServices::GetStageHighestLevel();
    // The opening motion starts with the reveal, not when the object is shown.
    if (popupAnim) popupAnim->SetEnabled(false);
}

void GameWin::OnDestroy() {
    if (auto* hub = Manager::EventManager::Instance()) hub->VictoryGame.Unsubscribe(this);
}

void GameWin::SetExp(int exp) {
    // A repeated event would report the end again and start a second reveal.
    if (_won) return;
    _won = true;
    // Damage is switched off so that shots still in flight cannot knock out the tank after the
    // win.
    if (auto* tank = Gameplay::PlayCore::PlayerController::Current()) tank->canBeDamage = false;
    if (expClaim) expClaim->SetText("+ " + std::to_string(exp) + " EXP");
    // Where the chest goes (as the raid victory says); a full set of slots keeps nothing: say so.
    if (chestNote)
        chestNote->SetText(BattleUiServices::ChestSlotsFull()
                               ? "Chest slots are full: this chest cannot be kept."
                               : "opens on its timer in the chest slots");
    _exp = exp;
    if (pauseMenu) pauseMenu->SetActivePause(false);
    // The object becomes active here, but the popup opens later, in Reveal.
    gameObject()->SetActive(true);
    BattleUiServices::EndPlayingGame(true, level, gameType);
    if (auto* ads = Ads::AdsManager::Instance()) ads->DisplayInterstialAd();
    else Ads::InterstitialAdController::hasWatchedAd = true;
    StartSequence(Reveal());
}

// The order is interstitial, effects, one second, popup, two more seconds, freeze.
Engine::Sequence GameWin::Reveal() {
    co_await Engine::Until([] { return Ads::InterstitialAdController::hasWatchedAd; });
    if (!BattleUiServices::PlayWinVFX())
        for (Engine::ParticleSystem* c : confetti)
            if (c) {
                c->gameObject()->SetActive(true);
                c->Play();
            }
    co_await Engine::Seconds(1);
    if (popupAnim) popupAnim->SetEnabled(true);
    Active();
    _revealed = true;
    // A campaign victory wins experience and a chest; its coins come later, from the chest.
    if (rewardFlow) rewardFlow->Play(_exp, 0, !BattleUiServices::ChestSlotsFull());
    co_await Engine::Seconds(2);
    if (!_claimed) Engine::Time::SetTimeScale(0);  // a quick claim has already resumed time
}

void GameWin::Active() {
    Popup::Active();
    if (auto* audio = GetComponent<Engine::AudioSource>()) audio->PlayOneShot("Sound/Win");
    if (buttonClaim) {
        // The claim button is hidden as the popup opens and comes back after 1.5 seconds, half a
        // second before Reveal is due to freeze time.
        buttonClaim->gameObject()->SetActive(false);
        StartSequence(ShowClaimLater());
    }
}

Engine::Sequence GameWin::ShowClaimLater() {
    co_await Engine::Seconds(1.5);
    if (buttonClaim) buttonClaim->gameObject()->SetActive(true);
}

void GameWin::ActionClaim() {
    if (_claimed) return;
    // Set before anything is granted: it blocks a second chest from a double tap and tells Reveal
    // not to freeze time any more.
    _claimed = true;
    AnalyticsInit::AnalyticsCampaignResult(level, AnalyticsEventParamName::total_success, "times");
    if (BattleUiServices::InGameTutorialIsClaimChest()) {
        // One tutorial step ends and the next begins at the same tap, so both are reported
        // together.
        AnalyticsInit::AnalyticsTutorial(AnalyticsEventParamName::total_finish, AnalyticsEventParamValue::tutorial_claim_chest);
        AnalyticsInit::AnalyticsTutorial(AnalyticsEventParamName::total_start, AnalyticsEventParamValue::tutorial_open_chest);
        BattleUiServices::FinishClaimChestTutorial();
    }
    if (_chestInfo) BattleUiServices::AddRandomChest(_chestInfo->chestType, _chestInfo->timeCountDown);
    FinishVictory();
}

void GameWin::FinishVictory() {
    // Reveal may have frozen time already, and the next scene should not inherit that from here.
    Engine::Time::SetTimeScale(1);
    // Kept in a local because SetStageHighestLevel is called further down; the unlock and the
    // rating check both use the stage just won.
    int stage = BattleUiServices::GetStageHighestLevel();
    auto tanks = Collection::TankAssetCollection::Get();
    // Searches from the end and stops at the first tank the stage allows, so the data has to be
    // sorted by rising levelUnlock. With unlocks at 1, 15 and 45, stage 20 skips 45 and grants the
    // tank of 15. Later stages up to 44 pass the same tank to AddNewTank again.
    for (auto it = tanks.data.rbegin(); it != tanks.data.rend(); ++it) {
        if (it->levelUnlock <= stage) {
            BattleUiServices::AddNewTank(it->id);
            if (stage == 15 || stage == 45 || stage == 75) BattleUiServices::SetMainMenuTutorialUnlockTank();
            break;
        }
    }
    BattleUiServices::SetStageHighestLevel();
    // Adds the battle's gain to the stored experience, so _exp holds the total from here on.
    _exp = UserData::AddClamped(_exp, BattleUiServices::GetCurrentExperience(), "Tank experience");
    BattleUiServices::SetCurrentExperienceExp(_exp);
    BattleUiServices::SetMaxChests();
    if (stage == 5 && appRating) appRating->RateAndReview();
    // The scene change is requested after all the progress has been written.
    Engine::World::Get().LoadScene("MainScene");
    Engine::Log::Info("Finish Opened chest");
}

}  // namespace Ui::Battle
