/*
 * Runs the battle clock and turns its expiry into a defeat. The countdown passes new text to the
 * HUD callback, and at zero LoseByTimeLimit checks the outcome held by StageManager before it
 * plays the sound, clears enemy bullets, opens the defeat screen and freezes time. Callbacks that
 * are not installed are skipped.
 */
#include "game/battle/UIManager.h"

#include <cstdio>
#include <functional>

#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/battle/StageManager.h"

namespace Manager {

std::string UIManager::FormatTime(float seconds) {
    // Fractions are cut off and negatives become 0: 125.9 shows as 02:05.
    int s = seconds > 0 ? static_cast<int>(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

void UIManager::Start() { StartSequence(Countdown()); }

Engine::Sequence UIManager::Countdown() {
    _currentTime = timeTest;
    bool first = true;
    while (true) {
        // The first pass subtracts nothing, so the full time is shown before the clock moves.
        if (!first) _currentTime -= Engine::Time::deltaTime();
        first = false;
        // Written as a negation so that a NaN time also ends the countdown instead of looping
        // forever.
        if (!(_currentTime > 0)) {
            LoseByTimeLimit();
            co_return;
        }
        std::string text = FormatTime(_currentTime);
        // The callback runs only when the visible text changes, about once a second, not on every
        // pass.
        if (text != _timeText) {
            _timeText = text;
            if (textTime) textTime(_timeText);
        }
        co_await Engine::Seconds(Engine::Time::deltaTime());
    }
}

void UIManager::LoseByTimeLimit() {
    // Must come before Pause is started below, or that sequence would be stopped as well.
    StopAllSequences();
    switch (StageManager::CurrentOutcome()) {
        case StageManager::Outcome::Victory:
            return;  // won in the last seconds: the victory stands
        case StageManager::Outcome::Defeat:
            // The tank is down and its defeat screen is open: time is up all the
            // same, so no revive may restart a battle without a clock.
            if (gameLose) gameLose(true);
            return;
        case StageManager::Outcome::None:
            break;
    }
    SoundLose(loseSound);
    ReturnObjectBullet();
    ShowUIOver(true);
    StartSequence(Pause());
}

void UIManager::ShowUIOver(bool isTimeOver) {
    // FinishGame decides whether this defeat counts; if the battle has already ended, no screen
    // opens.
    if (!StageManager::FinishGame()) return;
    if (gameLose) gameLose(isTimeOver);
}

void UIManager::SoundLose(const std::string& sound) {
    if (source) source(sound);
}

void UIManager::ReturnObjectBullet() {
    auto* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    auto isBullet = isEnemyBullet ? isEnemyBullet
                                  : std::function<bool(Engine::GameObject*)>(
                                        [](Engine::GameObject* g) { return g->CompareTag("EnemyBullet"); });
    // Bullets are gathered first and returned afterwards, because returning one can create pool
    // objects and change the child lists being walked.
    std::vector<Engine::GameObject*> found;
    std::function<void(Engine::GameObject*)> walk = [&](Engine::GameObject* g) {
        if (!g->activeInHierarchy() || g->IsDestroyed()) return;
        if (isBullet(g)) {
            found.push_back(g);
            // Children of a bullet are not searched, as they go back along with it.
            return;
        }
        for (auto& ch : g->children()) walk(ch.get());
    };
    for (auto& root : Engine::World::Get().Roots()) walk(root.get());
    for (auto* g : found) pool->ReturnObjectToPool(g);
}

Engine::Sequence UIManager::Pause() {
    // Leaves 0.2 s of running time before the time scale drops to 0.
    co_await Engine::Seconds(0.2);
    Engine::Time::SetTimeScale(0);
}

}  // namespace Manager
