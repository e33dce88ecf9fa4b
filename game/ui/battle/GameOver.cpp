/*
 * Runs the defeat screen from the hub's FinishGame event to a revive or the return to MainScene.
 * ShowGameOver fills the screen, reports the end of the battle and starts a short delay that then
 * freezes time. The two revives and the continue button each stop that delay before setting the
 * time scale back to 1. The shared _timeRevenge counter decides whether the revive panel is still
 * offered.
 */
#include "game/ui/battle/GameOver.h"

#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/EventManager.h"
#include "game/battle/GameState.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/ui/battle/BattleUiServices.h"
#include "game/ui/battle/PauseMenu.h"
#include "game/ui/battle/PopupAnims.h"
#include "game/userdata/Counters.h"

namespace Ui::Battle {

namespace {
// The tint of a button the player cannot afford.
const Engine::Color kUnaffordable = Engine::Color::RGBA(120, 120, 120);
constexpr float kUnaffordableAlpha = 0.45f;
}  // namespace

using Gameplay::PlayCore::PlayerController;
using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsInit;

void GameOver::Setup() {
    ShowGemAffordability();
    if (revengeAds) revengeAds->onClick.Subscribe(this, [this] { LoadAd(); });
    if (revengeGem) revengeGem->onClick.Subscribe(this, [this] { RevengeGem(); });
    if (buttonReload) buttonReload->onClick.Subscribe(this, [this] { ActionReload(); });

    if (auto* hub = Manager::EventManager::Instance()) hub->FinishGame.Subscribe(this, [this](int e) { ShowGameOver(e); });
    else Engine::Log::Error("GameOver: no battle event hub; the defeat screen will not open");
    // The same field holds the raid id in a dungeon and the highest stage otherwise; the end
    // report and the analytics calls pass it along with gameType.
    level = gameType == GameType::Dungeon ? BattleUiServices::GetIdRaid() : BattleUiServices::GetStageHighestLevel();
}

// The hub's listener captures this object, so it has to be removed before the object goes.
void GameOver::OnDestroy() {
    if (auto* hub = Manager::EventManager::Instance()) hub->FinishGame.Unsubscribe(this);
}

bool GameOver::reviveOffered() const { return revengeField && revengeField->activeSelf() && isShown(); }

// Runs at setup and again at each defeat, since the gem count may have changed during the battle.
// It also empties the note left by an earlier refused tap.
void GameOver::ShowGemAffordability() {
    _gemUnaffordable = BattleUiServices::GetGem() < kReviveGems;
    if (revengeGem) {
        // Greyed and faded, but still tappable so the tap can say why.
        if (auto* look = revengeGem->GetComponent<Engine::Ui::Image>())
            look->color = _gemUnaffordable ? kUnaffordable : Engine::Color::White();
        auto* group = revengeGem->GetComponent<Engine::Ui::CanvasGroup>();
        // The fade needs a CanvasGroup, so one is added the first time if the button has none.
        if (!group) group = revengeGem->gameObject()->AddComponent<Engine::Ui::CanvasGroup>();
        group->alpha = _gemUnaffordable ? kUnaffordableAlpha : 1.0f;
    }
    if (reviveNote) reviveNote->SetText("");
}

void GameOver::ShowGameOver(int exp) {
    ShowGemAffordability();
    // A raid defeat pays nothing: the kill total belongs to the campaign runner.
    _exp = gameType == GameType::Dungeon ? 0 : exp;
    if (expClaim) expClaim->SetText("+ " + std::to_string(_exp) + " EXP");
    if (reasonText) reasonText->SetText("Your tank was knocked out");
    // The panel opens only while the counter is 0, and the next line sets it to 1, so a second
    // defeat in the same battle comes without a revive.
    if (revengeField) revengeField->SetActive(_timeRevenge == 0);
    _timeRevenge = 1;
    if (pauseMenu) pauseMenu->SetActivePause(false);
    // With no advert ready the button stops reacting, and its pulse is switched off so it does not
    // invite a tap.
    if (!Ads::RewardedAdController::IsAvailableAd() && revengeAds) {
        revengeAds->interactable = false;
        if (auto* pulse = revengeAds->GetComponent<ButtonPulse>()) pulse->SetEnabled(false);
    }
    BattleUiServices::EndPlayingGame(false, level, gameType);
    Active();
    // A delay still pending from an earlier call is stopped first, so that one freeze at most is
    // waiting and _pauseLater refers to it.
    if (_pauseLater) StopSequence(_pauseLater);
    _pauseLater = StartSequence(PauseLater());
}

// Leaves half a second before the freeze. Whoever resumes the game must stop this sequence first,
// or it would set the time scale to 0 again in the middle of play.
Engine::Sequence GameOver::PauseLater() {
    co_await Engine::Seconds(0.5);
    Engine::Time::SetTimeScale(0);
}

// Has to come after ShowGameOver, which writes the knocked-out reason and may open the revive
// panel; a time-limit defeat then overrides both. With false it only makes sure the screen is
// open.
void GameOver::ActiveGameLose(bool isTimeLimit) {
    if (!isShown()) Active();
    if (!isTimeLimit) return;
    if (revengeField) revengeField->SetActive(false);
    if (reasonText) reasonText->SetText("Time is up!");
}

// The tap itself revives nobody: the revive runs from the callback handed to the advert
// controller.
void GameOver::LoadAd() {
    if (!Ads::RewardedAdController::IsAvailableAd()) return;
    Ads::RewardedAdController::ShowAd();
    Ads::RewardedAdController::Subscribe([this] { RevengeAds(); });
}

void GameOver::ReviveTank() {
    auto* tank = PlayerController::Current();  // a destroyed tank is still there, inactive
    if (!tank) return;
    // The defeated tank's object is inactive, so it is switched on before Respawn is called on it.
    tank->gameObject()->SetActive(true);
    tank->Respawn(0.5f);
}

void GameOver::RevengeAds() {
    AnalyticsInit::AnalyticsRevenge(gameType, level, AnalyticsEventParamName::total_revenge_ads);
    // Stopping the delay comes before resuming, because a quick revive can arrive within its half
    // second.
    if (_pauseLater) StopSequence(_pauseLater);
    Engine::Time::SetTimeScale(1);
    Manager::GameState::ResumeGame();
    if (!PlayerController::Current()) return;
    ReviveTank();
    if (revengeField) revengeField->SetActive(false);
    _timeRevenge = 1;
    if (pauseMenu) pauseMenu->SetActivePause(true);
    InActive();
    BattleUiServices::ResumeBattleAfterRevive();
}

void GameOver::RevengeGem() {
    // The balance is read again at the tap. With 3 gems the note says a revive costs 5 and the
    // player has 3, and nothing else changes.
    if (BattleUiServices::GetGem() < kReviveGems) {
        if (reviveNote)
            reviveNote->SetText("Not enough gems: a revive costs " + std::to_string(kReviveGems) + ", you have " +
                                std::to_string(BattleUiServices::GetGem()));
        return;
    }
    AnalyticsInit::AnalyticsRevenge(gameType, level, AnalyticsEventParamName::total_revenge_gem);
    // The price is taken by adding a negative amount: 12 gems become 7.
    BattleUiServices::AddGem(-kReviveGems);
    if (_pauseLater) StopSequence(_pauseLater);
    Engine::Time::SetTimeScale(1);
    Manager::GameState::ResumeGame();
    if (!PlayerController::Current()) return;
    ReviveTank();
    _timeRevenge = 1;
    if (revengeField) revengeField->SetActive(false);
    transform().SetLocalScale({0, 0});
    gameObject()->SetActive(false);
    if (pauseMenu) pauseMenu->SetActivePause(true);
    BattleUiServices::ResumeBattleAfterRevive();
}

void GameOver::ActionReload() {
    // A second tap while the screen waits for the interstitial would credit the experience again,
    // so it is ignored.
    if (_reloading) return;
    _reloading = true;
    if (_pauseLater) StopSequence(_pauseLater);
    Engine::Time::SetTimeScale(1);
    // From here _exp is the new total and no longer the battle's gain: 40 earned on top of 1000
    // gives 1040, and that sum is what gets stored.
    _exp = UserData::AddClamped(_exp, BattleUiServices::GetCurrentExperience(), "Tank experience");
    Manager::GameState::ResumeGame();
    BattleUiServices::SetCurrentExperienceExp(_exp);
    AnalyticsInit::AnalyticsGameOver(gameType, level);
    if (auto* ads = Ads::AdsManager::Instance()) ads->DisplayInterstialAds();
    else Ads::InterstitialAdController::hasWatchedAd = true;
    StartSequence(ReloadWhenWatched());
}

Engine::Sequence GameOver::ReloadWhenWatched() {
    co_await Engine::Until([] { return Ads::InterstitialAdController::hasWatchedAd; });
    co_await Engine::Seconds(0.01);
    Engine::World::Get().LoadScene("MainScene");
    Engine::Time::SetTimeScale(0);
}

}  // namespace Ui::Battle
