#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace Manager {

/// The campaign battle's time limit: a countdown shown as "MM:SS" that ends
/// the battle as lost when it runs out.
class UIManager : public Engine::ComponentT<UIManager> {
public:
    /// The time limit in seconds (set in the scene).
    float timeTest = 180;
    /// Name of the defeat sound.
    std::string loseSound = "Sound/Lose";

    /// Shows the time left; the HUD binds its label here.
    std::function<void(const std::string&)> textTime;
    /// Opens the defeat screen (GameOver::ActiveGameLose); the flag hides the revive offer.
    std::function<void(bool isTimeOver)> gameLose;
    /// Plays a sound clip by name (the battle's audio source).
    std::function<void(const std::string&)> source;
    /// True for an enemy bullet: ReturnObjectBullet sends those back to the pool.
    static inline std::function<bool(Engine::GameObject*)> isEnemyBullet;

    Engine::Sequence Countdown();
    void LoseByTimeLimit();
    void ShowUIOver(bool isTimeOver);
    void SoundLose(const std::string& sound);
    void ReturnObjectBullet();
    Engine::Sequence Pause();

    float currentTime() const { return _currentTime; }
    const std::string& timeText() const { return _timeText; }
    /// "MM:SS" of whole seconds.
    static std::string FormatTime(float seconds);

    void Start() override;

private:
    float _currentTime = 0;
    std::string _timeText;
};

}  // namespace Manager
