#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/autoplay/BattleHand.h"
#include "game/autoplay/PlaySessions.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine {
class World;
class GameObject;
namespace Ui {
class Button;
}
}  // namespace Engine

namespace Ui::Tutorial {
class TutorialHint;
}

namespace Autoplay {

/// The bot behind `--autoplay`. It plays through the same touches a person
/// makes: in the menu it taps the stage button; in battle it keeps a finger
/// on the field under the lowest enemy, lifts it when the first skill is
/// ready, and taps through the results. A popup it does not know that covers
/// the button it wants is put away by its close or "not now" button. After
/// the set number of battles (setting "autoplay.battles", default 1) it quits
/// back in the menu.
/// "autoplay.stage" starts it at that stage (balance runs); with
/// "autoplay.untilStage" it quits once that stage is won.
/// It plays in sessions ("autoplay.sessionMinutes", "autoplay.breakHours",
/// "autoplay.sessionsPerDay"): when a session is over it leaves the menu for
/// the break, the wall clock moves on, and it comes back to the menu.
/// After each campaign battle it plays a raid when the selected raid has a
/// free raid left today (raids tab, open the panel, fight), before it quits.
/// After each battle and raid it logs one line "autoplay battle {...}" with
/// the outcome and what the save holds then (for balance reports).
/// A bot that can get nowhere (nothing it can tap in the menu for a while,
/// the same control or a round of a few controls tapped again and again, a
/// battle that does not end)
/// gives up and quits; a headless run whose bot gave
/// up or had not done its battles when the run ended exits with code 5.
/// The length (1 to 4) of a round of controls that `taps` (the latest last)
/// go through again and again over its whole length, or 0: a full window of
/// taps that only repeats a short round means the bot gets nowhere.
int RepeatingPeriod(const std::vector<std::string>& taps);

class AutoPlayer : public Engine::ComponentT<AutoPlayer> {
public:
    int battlesWanted = 1;

    /// Creates the bot (surviving scene changes) when the "autoplay" setting is on.
    /// In a headless run the bot must finish what it was asked (see EndRun).
    static void InstallIfRequested(Engine::World& world, bool headless);
    /// At the end of the run: 5 (the time cap's code) when the bot of a
    /// headless run gave up or had not finished, with the reason on stderr and
    /// as "autoplay" in the summary; else 0.
    static int EndRun(Engine::World& world);
    /// Battles the bot is to play (1 when there is no bot).
    static int BattlesRequested();

    void Update() override;
    int battlesPlayed() const { return _battles; }
    /// A tap went down this frame (its finger lifts the next).
    bool tapPending() const { return _tapPending; }
    int raidsPlayed() const { return _raids; }

    // What menu errands (MenuErrands.h) use. Each returns true while it acts
    // (waiting for the control to settle counts as acting).
    /// Taps the interactable button wearing that control id (nothing covers it).
    bool Tap(const ::Ui::Widgets::ControlId& control);
    /// Taps the centre of a UI object (a tile, a tab).
    bool TapObject(Engine::GameObject* target);
    /// Turns the menu to the page of that name through its tab.
    bool TurnTo(const char* page);
    /// The menu shows that page.
    bool OnPage(const char* page) const;

    static constexpr int Finger = 7;  // a finger of its own, apart from a person's

private:
    void InMenu();
    void InBattle();
    /// Does what the battle tutorial's card asks; true while a card is up.
    bool FollowBattleTutorial();
    /// Taps the control a menu tutorial hint's hand points at; true while it acts.
    bool FollowMenuTutorial();
    bool TapButton(const ::Ui::Widgets::ControlId& control);
    bool TapAt(const std::string& key, Engine::Vec2 at, const std::string& what);
    Engine::Ui::Button* FindTappable(const ::Ui::Widgets::ControlId& control);
    /// A close or "not now" button on top of everything, or nullptr.
    Engine::Ui::Button* FindDismiss();
    void Press(Engine::Vec2 screen);
    void Release();
    void OnSceneChanged(const std::string& scene);
    /// Stops the run: the bot cannot get on.
    void GiveUp(const std::string& why);
    /// Quits when the bot has been idle or in one battle too long.
    void WatchForStuck();
    /// Logs a tap; too many in a row on one control give up.
    void NoteTap(const std::string& what);
    /// The journal line of a battle (or raid) that just ended.
    void LogBattle(double seconds, bool raid = false) const;

    std::string _scene;
    double _sceneTime = 0;   // real seconds in this scene
    double _buttonSeen = 0;  // real seconds the current button has been tappable
    std::string _buttonName;  // key of the control the bot waits to tap
    bool _down = false;
    bool _tapPending = false;
    Engine::Vec2 _tapAt;
    Engine::Vec2 _finger;
    int _liftFrames = 0;
    bool _tutorialFinger = false;  // the finger down is on the tutorial card
    std::set<std::string> _tutorialTapped;  // hint/control pairs tapped in this menu visit
    std::vector<::Ui::Tutorial::TutorialHint*> _hints;  // reused every frame
    int _battles = 0;
    int _raids = 0;
    bool _raidWanted = false;
    bool _leaving = false;  // tapped into a raid; the scene changes
    double _leftAt = 0;     // scene time of that tap
    PlaySessions _sessions{{}};
    BattleHand _hand{{}};
    int _lossesInRow = 0;  // campaign battles lost in a row
    double _healthLeft = 1;  // the tank's share of health at the last battle frame
    int _chestsHeld = 0;
    int _chestsOpened = 0;
    bool _quitting = false;
    bool _coveredReported = false;
    std::string _covered;    // what covers the button the bot wants, when it cannot close it
    double _idle = 0;        // real seconds since the bot's last touch
    std::string _lastTap;    // the control tapped last in this scene
    int _sameTaps = 0;       // taps in a row on it
    std::vector<std::string> _recentTaps;  // the last taps in this scene, oldest first
    bool _mustFinish = false;
    std::string _failure;
    int _scanCountdown = 0;
    std::vector<Engine::Ui::Button*> _buttons;  // seen at the last scan
    std::vector<uint64_t> _buttonIds;           // their objects' ids
    std::vector<const ::Ui::Widgets::ControlTag*> _buttonTags;  // their control ids (null: none)
    std::vector<Engine::GameObject*> _enemies;  // reused every frame
};

}  // namespace Autoplay
