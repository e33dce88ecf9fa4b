#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/PageView.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/autoplay/MenuErrands.h"
#include "game/autoplay/SpendPolicy.h"
#include "engine/core/Random.h"
#include "game/scenes/LoginScene.h"
#include "game/services/ads/AdOverlay.h"
#include "game/services/signin/ManualSignInScreen.h"
#include "game/ui/battle/BattleUi.h"
#include "game/ui/mainmenu/dungeon/DungeonViews.h"
#include "game/ui/mainmenu/home/HomePage.h"
#include "game/ui/tutorial/BattleTutorialView.h"
#include "game/ui/tutorial/TutorialHint.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/ui/widgets/Popups.h"
#include "game/userdata/UserDataBase.h"

namespace Autoplay {
using Engine::Vec2;
using ::Ui::Widgets::ControlId;

namespace {
// Seconds a button must stay tappable before the bot taps it (popups grow in first).
constexpr double ButtonSettle = 0.8;
// Buttons of the results screens and adverts, in the order the bot prefers them.
const ControlId* const ResultButtons[] = {&::Ui::Battle::Controls::Claim, &::Ui::Battle::Controls::ReviveByAdvert,
                                          &::Ui::Battle::Controls::Continue, &Ads::Controls::Close,
                                          &::Ui::Widgets::NoticeOk};

// Frames between two looks at the buttons on screen (a person takes longer).
constexpr int ButtonScanFrames = 6;
// Real seconds without a touch outside battle, and in one battle, before the bot gives up.
constexpr double IdlePatience = 120;
constexpr double BattlePatience = 600;
// Taps in a row on one control (outside battle) before the bot gives up.
constexpr int RepeatPatience = 40;
// Real seconds the bot waits for the scene it tapped into.
constexpr double LeavePatience = 5;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A button that puts a popup away, by its name or its caption.
bool IsDismiss(Engine::Ui::Button* b) {
    const std::string name = Lower(b->gameObject()->name);
    for (const char* w : {"close", "later", "notnow", "cancel", "dismiss", "skip"})
        if (name.find(w) != std::string::npos) return true;
    auto* label = b->gameObject()->GetComponentInChildren<Engine::Ui::Text>();
    if (!label) return false;
    const std::string caption = Lower(label->text);
    for (const char* w : {"not now", "close", "later", "cancel", "no thanks", "skip", "x"})
        if (caption == w) return true;
    return false;
}

// "Root/Parent/Name" of an object, for the log.
std::string PathOf(Engine::GameObject* go) {
    std::string path = go->name;
    for (auto* p = go->parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

Vec2 CentreOf(Engine::Ui::Button* b) { return Engine::Ui::RectOf(b->gameObject())->ScreenRect().Center(); }

bool OnScreen(Vec2 at) {
    return at.x >= 0 && at.y >= 0 && at.x <= Engine::Screen::width() && at.y <= Engine::Screen::height();
}

// True when a touch at the button's centre reaches the button (nothing covers it).
bool IsOnTop(Engine::Ui::Button* b) {
    auto* top = Engine::Ui::UiSystem::Raycast(CentreOf(b));
    if (!top) return true;
    for (auto* go = top->gameObject(); go; go = go->parent())
        if (go == b->gameObject()) return true;
    return false;
}

const Engine::SwitchSetting Enabled{{.key = "autoplay", .help = "a bot plays the game (also --autoplay)"}};
const Engine::WholeSetting Battles{
    {.key = "autoplay.battles", .fallback = 1, .min = 1, .max = 10000, .help = "battles the bot plays, then quits"}};
const Engine::NumberSetting Skill{{.key = "autoplay.skill",
                                   .fallback = 1,
                                   .min = 0,
                                   .max = 1,
                                   .help = "how well the bot plays a battle: 1 sharp, 0.6 a typical player, 0 a beginner"}};
const Engine::SwitchSetting NoDamage{
    {.key = "autoplay.noDamage", .help = "the tank takes no damage, so a battle runs to its time limit (benchmarks)"}};
const Engine::WholeSetting QuitAfterLosses{
    {.key = "autoplay.quitAfterLosses",
     .fallback = 2,
     .min = 0,
     .max = 100,
     .help = "campaign losses in a row after which the bot ends the session (0: plays on)"}};
const Engine::WholeSetting StartStage{{.key = "autoplay.stage",
                                       .fallback = 0,
                                       .min = 0,
                                       .max = 100,
                                       .help = "stage the bot starts at (0: the saved one)"}};
const Engine::WholeSetting UntilStage{{.key = "autoplay.untilStage",
                                       .fallback = 0,
                                       .min = 0,
                                       .max = 100,
                                       .help = "the bot quits once this stage is won (0: plays on)"}};
const Engine::NumberSetting SessionMinutes{{.key = "autoplay.sessionMinutes",
                                            .fallback = 10,
                                            .min = 0,
                                            .max = 1440,
                                            .help = "minutes of wall clock the bot plays in one session (0: no breaks)"}};
const Engine::NumberSetting BreakHours{
    {.key = "autoplay.breakHours", .fallback = 3, .min = 0, .max = 240, .help = "hours between two sessions of a day"}};
const Engine::WholeSetting SessionsPerDay{{.key = "autoplay.sessionsPerDay",
                                           .fallback = 4,
                                           .min = 1,
                                           .max = 24,
                                           .help = "sessions a day; after the last the bot is back at 08:00"}};
}  // namespace

Engine::Ui::Button* AutoPlayer::FindTappable(const ControlId& control) {
    auto& world = Engine::World::Get();
    if (_scanCountdown <= 0) {
        world.FindObjectsOfType(_buttons);
        _buttonIds.clear();
        _buttonTags.clear();
        for (auto* b : _buttons) {
            _buttonIds.push_back(b->gameObject()->Id());
            _buttonTags.push_back(b->gameObject()->GetComponent<::Ui::Widgets::ControlTag>());
        }
        _scanCountdown = ButtonScanFrames;
    }
    // A button seen at the last scan may be gone since: check by id before touching it.
    // Of two with that id, the one on the screen (the other may sit on another
    // page, or on a page still sliding in).
    Engine::Ui::Button* offScreen = nullptr;
    for (size_t i = 0; i < _buttons.size(); ++i) {
        if (!world.IsAlive(_buttonIds[i])) continue;
        auto* b = _buttons[i];
        if (!_buttonTags[i] || _buttonTags[i]->id != control || !b->gameObject()->activeInHierarchy() ||
            !b->IsInteractable())
            continue;
        if (OnScreen(CentreOf(b))) return b;
        if (!offScreen) offScreen = b;
    }
    return offScreen;
}

int AutoPlayer::BattlesRequested() { return Enabled.Get() ? static_cast<int>(Battles.Get()) : 1; }

void AutoPlayer::InstallIfRequested(Engine::World& world, bool headless) {
    if (!Enabled.Get()) return;
    auto* go = world.CreateObject("AutoPlayer");
    auto* bot = go->AddComponent<AutoPlayer>();
    bot->battlesWanted = static_cast<int>(Battles.Get());
    bot->_mustFinish = headless;
    bot->_sessions = PlaySessions({.sessionMinutes = SessionMinutes.Get(),
                                   .breakHours = BreakHours.Get(),
                                   .sessionsPerDay = static_cast<int>(SessionsPerDay.Get())});
    bot->_sessions.Start();
    // The hand's own numbers follow the run's seed without drawing from the game's.
    const auto state = Engine::Random::GetState();
    bot->_hand = BattleHand({.skill = Skill.Get(), .seed = state.s[0] ^ (state.s[1] << 1) ^ 0x9e3779b97f4a7c15ULL});
    // Balance runs start the bot at a chosen stage.
    if (int stage = static_cast<int>(StartStage.Get()); stage > 0)
        UserData::UserDataBase::SetHighestLevel(stage);
    world.DontDestroyOnLoad(go);
}

void AutoPlayer::GiveUp(const std::string& why) {
    if (_quitting) return;
    _failure = why;
    Engine::Log::Warning("autoplay gives up: " + why);
    _quitting = true;
    Engine::World::Get().RequestQuit();
}

void AutoPlayer::WatchForStuck() {
    if (_scene == "InGame" || _scene == "Dungeon") {
        if (_sceneTime > BattlePatience)
            GiveUp(Engine::Log::Str("the battle in ", _scene, " has not ended after ", BattlePatience, " s"));
        return;
    }
    if (_idle > IdlePatience)
        GiveUp(_covered.empty() ? Engine::Log::Str("nothing to tap in ", _scene, " for ", IdlePatience, " s")
                                : Engine::Log::Str(_covered, " (", IdlePatience, " s)"));
}

int AutoPlayer::EndRun(Engine::World& world) {
    auto* bot = world.FindObjectOfType<AutoPlayer>(true);
    if (!bot || !bot->_mustFinish) return 0;
    if (!bot->_quitting)
        bot->_failure = Engine::Log::Str("the run ended with ", bot->_battles, " of ", bot->battlesWanted,
                                         " battles played");
    if (bot->_failure.empty()) return 0;
    Engine::RunReport::SetString("autoplay", bot->_failure);
    std::cerr << "tankfall: the bot did not finish: " << bot->_failure << "\n";
    return Engine::ExitTimeCap;
}

void AutoPlayer::OnSceneChanged(const std::string& scene) {
    if (_scene == "InGame" && scene != "InGame") {
        ++_battles;
        LogBattle(_sceneTime);
        const auto& report = Engine::RunReport::All();
        const auto outcome = report.find("outcome");
        _lossesInRow = outcome != report.end() && outcome->second.find("victory") == std::string::npos
                           ? _lossesInRow + 1
                           : 0;
        _raidWanted = true;  // a raid after each campaign battle, when one is free
    }
    if (_scene == "Dungeon" && scene != "Dungeon") {
        ++_raids;
        _raidWanted = false;
        LogBattle(_sceneTime, true);
    }
    _leaving = false;
    Engine::Log::Info(Engine::Log::Str("autoplay: scene ", scene));
    _scene = scene;
    _sceneTime = 0;
    _buttonSeen = 0;
    _buttonName.clear();
    _buttons.clear();
    _buttonIds.clear();
    _buttonTags.clear();
    _scanCountdown = 0;
    _coveredReported = false;
    _covered.clear();
    _idle = 0;
    _lastTap.clear();
    _recentTaps.clear();
    _tutorialTapped.clear();
    _hand.Reset();
    _healthLeft = 1;
    if (_down) Release();
}

void AutoPlayer::Update() {
    auto& world = Engine::World::Get();
    if (world.ActiveSceneName() != _scene) OnSceneChanged(world.ActiveSceneName());
    double dt = Engine::Time::unscaledDeltaTime();
    _sceneTime += dt;
    // Chests leave the slots only when opened.
    const int held = UserData::UserDataBase::GetCountChest();
    if (held < _chestsHeld) _chestsOpened += _chestsHeld - held;
    _chestsHeld = held;
    --_scanCountdown;
    if (NoDamage.Get())
        if (auto* tank = Gameplay::PlayCore::PlayerController::Current()) tank->canBeDamage = false;

    // A tap is a finger down this frame and up the next.
    if (_tapPending) {
        Engine::Input::FingerUp(Finger, _tapAt);
        _tapPending = false;
        _idle = 0;
        _covered.clear();
        return;
    }
    _idle += dt;
    if (_down) _idle = 0;  // a finger on the field
    WatchForStuck();
    if (_quitting) return;
    if (_scene == "testLogin")
        // Sign in by hand, reconnect after a cloud error.
        TapButton(Services::SignIn::Controls::SignIn) || TapButton(Game::Scenes::Controls::Reconnect);
    else if (_scene == "MainScene")
        InMenu();
    else if (_scene == "InGame" || _scene == "Dungeon")
        InBattle();
}

bool AutoPlayer::TapButton(const ControlId& control) {
    auto* b = FindTappable(control);
    if (!b) return false;
    const std::string& name = control.key;
    if (_buttonName != name) {
        _buttonName = name;
        _buttonSeen = 0;
    }
    _buttonSeen += Engine::Time::unscaledDeltaTime();
    if (_buttonSeen < ButtonSettle) return true;
    if (!IsOnTop(b)) {
        // Something the bot does not know covers the button (a prompt, a
        // notice): put it away by its close or "not now" button.
        auto* dismiss = FindDismiss();
        if (!dismiss) {
            if (_covered.empty()) {
                auto* top = Engine::Ui::UiSystem::Raycast(CentreOf(b));
                _covered = Engine::Log::Str(name, " is covered by ", top ? PathOf(top->gameObject()) : std::string("?"),
                                            ", which it cannot close");
            }
            if (!_coveredReported) Engine::Log::Warning("autoplay: " + _covered);
            _coveredReported = true;
            return true;
        }
        b = dismiss;
    }
    if (_down) Release();
    _tapAt = CentreOf(b);
    Engine::Input::FingerDown(Finger, _tapAt);
    _tapPending = true;
    _buttonSeen = 0;
    NoteTap(b->gameObject()->name);
    return true;
}

void AutoPlayer::NoteTap(const std::string& what) {
    Engine::Log::Info("autoplay taps " + what);
    _sameTaps = what == _lastTap ? _sameTaps + 1 : 1;
    _lastTap = what;
    // A control that keeps being tapped does not do what the bot expects of it.
    if (_sameTaps > RepeatPatience)
        GiveUp(Engine::Log::Str(RepeatPatience, " taps in a row on ", what, " in ", _scene));
    // Nor does a round of a few controls tapped over and over (PLAY, a notice's
    // OK, the tab back, PLAY again ...).
    _recentTaps.push_back(what);
    if (_recentTaps.size() > static_cast<size_t>(RepeatPatience)) _recentTaps.erase(_recentTaps.begin());
    if (const int period = RepeatingPeriod(_recentTaps); period > 1) {
        std::string round;
        for (int i = 0; i < period; ++i) round += (i ? " > " : "") + _recentTaps[_recentTaps.size() - period + i];
        GiveUp(Engine::Log::Str("the same round of taps (", round, ") ", RepeatPatience / period, " times in ", _scene));
    }
}

int RepeatingPeriod(const std::vector<std::string>& taps) {
    constexpr int LongestRound = 4;
    if (taps.size() < static_cast<size_t>(RepeatPatience)) return 0;
    for (int p = 1; p <= LongestRound; ++p) {
        bool repeats = true;
        for (size_t i = p; i < taps.size() && repeats; ++i) repeats = taps[i] == taps[i - p];
        if (repeats) return p;
    }
    return 0;
}

bool AutoPlayer::Tap(const ControlId& control) { return TapButton(control); }

bool AutoPlayer::TapAt(const std::string& key, Vec2 at, const std::string& what) {
    if (_buttonName != key) {
        _buttonName = key;
        _buttonSeen = 0;
    }
    _buttonSeen += Engine::Time::unscaledDeltaTime();
    if (_buttonSeen < ButtonSettle) return true;
    if (_down) Release();
    _tapAt = at;
    Engine::Input::FingerDown(Finger, _tapAt);
    _tapPending = true;
    _buttonSeen = 0;
    NoteTap(what);
    return true;
}

bool AutoPlayer::TapObject(Engine::GameObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    auto* rect = Engine::Ui::RectOf(target);
    if (!rect) return false;
    const Vec2 at = rect->ScreenRect().Center();
    // Something on top of it (a prompt): put that away first.
    bool covered = false;
    if (auto* top = Engine::Ui::UiSystem::Raycast(at)) {
        covered = true;
        for (auto* go = top->gameObject(); go; go = go->parent())
            if (go == target) covered = false;
    }
    if (covered) {
        auto* dismiss = FindDismiss();
        if (!dismiss) return false;
        return TapAt("object:" + std::to_string(dismiss->gameObject()->Id()), CentreOf(dismiss), dismiss->gameObject()->name);
    }
    return TapAt("object:" + std::to_string(target->Id()), at, target->name);
}

bool AutoPlayer::TurnTo(const char* page) {
    if (OnPage(page)) return false;
    return TapObject(::Ui::Widgets::FindControl(::Ui::MainMenu::TabControl(page)));
}

bool AutoPlayer::OnPage(const char* page) const {
    auto* view = Engine::World::Get().FindObjectOfType<Engine::Ui::PageView>();
    if (!view) return false;
    return view->currentPage() == Ui::MainMenu::MenuPageIndex(page);
}

Engine::Ui::Button* AutoPlayer::FindDismiss() {
    auto& world = Engine::World::Get();
    for (size_t i = 0; i < _buttons.size(); ++i) {
        if (!world.IsAlive(_buttonIds[i])) continue;
        auto* b = _buttons[i];
        if (!b->gameObject()->activeInHierarchy() || !b->IsInteractable() || !IsDismiss(b)) continue;
        // A close button off the screen (on another page) closes nothing a tap can reach.
        if (OnScreen(CentreOf(b)) && IsOnTop(b)) return b;
    }
    return nullptr;
}

void AutoPlayer::InMenu() {
    if (_sceneTime < 1.0 || _quitting) return;
    if (_leaving) {
        // The raid scene loads within a few frames; a raid that did not start is let go.
        if (_sceneTime - _leftAt < LeavePatience) return;
        Engine::Log::Warning("autoplay: the raid did not start");
        _leaving = _raidWanted = false;
    }
    if (_raidWanted && SpendPolicy() != Spend::None) {
        if (TapButton(::Ui::Widgets::NoticeOk)) return;  // a notice in the way
        // Only while the way into a free raid works out.
        constexpr double RaidPatience = 20;
        if (_sceneTime < RaidPatience && PlayFreeRaid(*this)) {
            _leaving = _tapPending && _buttonName == ::Ui::DungeonMenu::Controls::Fight.key;  // the raid scene loads
            _leftAt = _sceneTime;
            return;
        }
        _raidWanted = false;
    }
    const int until = static_cast<int>(UntilStage.Get());
    if (_battles >= battlesWanted || (until > 0 && UserData::UserDataBase::GetStageHighestLevel() > until)) {
        _quitting = true;
        Engine::World::Get().RequestQuit();
        return;
    }
    // A notice or an advert (one the greedy player watched for a chest) in the way.
    if (TapButton(::Ui::Widgets::NoticeOk) || TapButton(Ads::Controls::Close)) return;
    if (SpendPolicy() != Spend::None)
        for (const auto& errand : MenuErrands())
            if (errand.step(*this)) return;
    if (FollowMenuTutorial()) return;
    // A player who keeps losing stops for now and comes back after the break.
    const int quitAfter = static_cast<int>(QuitAfterLosses.Get());
    const bool fedUp = quitAfter > 0 && _lossesInRow >= quitAfter;
    if ((_sessions.SessionOver() || fedUp) && _sessions.TakeBreak()) {
        _lossesInRow = 0;
        // Away for the break: back to a fresh menu at the later time.
        Engine::Log::Info(Engine::Log::Str("autoplay: session ", _sessions.sessions(), " starts at ",
                                           Engine::DateTime::Now().ToIsoString()));
        Engine::World::Get().LoadScene("MainScene");
        _scene.clear();  // the menu comes back as a new scene
        return;
    }
    if (!OnPage("Battle") && TurnTo("Battle")) return;
    auto* play = FindTappable(::Ui::Home::Controls::Play);
    if (!play && _scanCountdown > 0) {
        _scanCountdown = 0;  // the page may have been built again since the last look
        return;
    }
    if (!play) {
        // Every stage is done (or the menu has no way into a battle): stop here.
        _quitting = true;
        Engine::World::Get().RequestQuit();
        return;
    }
    TapButton(::Ui::Home::Controls::Play);
}

void AutoPlayer::LogBattle(double seconds, bool raid) const {
    using UserData::UserDataBase;
    nlohmann::ordered_json j;
    j["mode"] = raid ? "raid" : "campaign";
    j["battle"] = _battles;
    const auto& report = Engine::RunReport::All();
    if (raid) {
        j["raid"] = _raids;
        if (auto it = report.find("raid"); it != report.end()) {
            auto r = nlohmann::ordered_json::parse(it->second, nullptr, false);
            if (r.is_object()) {
                j["id"] = r.value("id", nlohmann::ordered_json());
                j["outcome"] = r.value("outcome", nlohmann::ordered_json());
            }
        }
    } else {
        for (const char* key : {"outcome", "stage"})
            if (auto it = report.find(key); it != report.end())
                j[key] = nlohmann::ordered_json::parse(it->second, nullptr, false);
    }
    j["seconds"] = std::round(seconds * 10) / 10;
    j["healthLeft"] = std::round(std::max(0.0, _healthLeft) * 100) / 100;
    j["highest"] = UserDataBase::GetStageHighestLevel();
    j["tank"] = UserDataBase::GetCurrentTankId();
    j["tankLevel"] = UserDataBase::GetCurrentExperienceLevel();
    auto skills = nlohmann::ordered_json::object();
    const auto& data = UserDataBase::GetSkillData();
    for (const auto& s : data.SkillEquipped)
        if (s) skills[std::to_string(s->ID)] = s->Level;
    for (const auto& s : data.SkillCollected) skills[std::to_string(s.ID)] = s.Level;
    j["skills"] = skills;
    j["coins"] = UserDataBase::GetCoin();
    j["gems"] = UserDataBase::GetGem();
    j["chests"] = UserDataBase::GetCountChest();
    j["chestsOpened"] = _chestsOpened;
    j["session"] = _sessions.sessions();
    j["days"] = std::round(_sessions.DaysPlayed() * 1000) / 1000;
    Engine::Log::Info("autoplay battle " + j.dump());
}

bool AutoPlayer::FollowMenuTutorial() {
    Engine::World::Get().FindObjectsOfType(_hints);
    for (auto* hint : _hints) {
        if (!hint->hand) continue;  // an arrow only marks a tab
        auto* target = hint->pointedAt();
        if (!target) continue;
        if (auto* control = target->GetComponent<Engine::Ui::Selectable>(); control && !control->IsInteractable())
            continue;
        // Each hinted control once per visit: a step that needs more (a chest
        // timer, coins) waits for a later visit.
        const std::string key = hint->gameObject()->name + "/" + target->name;
        if (_tutorialTapped.count(key)) continue;
        if (!TapObject(target)) continue;
        if (_tapPending) _tutorialTapped.insert(key);
        return true;
    }
    return false;
}

void AutoPlayer::Press(Vec2 screen) {
    if (!_down) {
        Engine::Input::FingerDown(Finger, screen);
        _down = true;
    } else if (screen.x != _finger.x || screen.y != _finger.y) {
        Engine::Input::FingerMove(Finger, screen);
    }
    _finger = screen;
}

void AutoPlayer::Release() {
    Engine::Input::FingerUp(Finger, _finger);
    _down = false;
}

bool AutoPlayer::FollowBattleTutorial() {
    using Card = ::Ui::Tutorial::BattleTutorialCards::Card;
    auto* cards = ::Ui::Tutorial::BattleTutorialCards::Instance();
    const Card card = cards ? cards->shown() : Card::None;
    if (card == Card::None) {
        _tutorialFinger = false;
        return false;
    }
    if (card == Card::Timeout) {
        if (_down) Release();
        TapButton(::Ui::Tutorial::Controls::Fight);
        return true;
    }
    // A person reads the card first.
    if (_buttonName != "tutorial") {
        _buttonName = "tutorial";
        _buttonSeen = 0;
    }
    _buttonSeen += Engine::Time::unscaledDeltaTime();
    if (_buttonSeen < ButtonSettle) return true;
    if (card == Card::Skill) {
        // Lift to cast.
        if (_down) Release();
        else Press(cards->HandScreenPoint());  // the finger left early: put it back, then lift
        return true;
    }
    // Hold and drag where the hand shows it.
    if (_down && !_tutorialFinger) {
        Release();  // the finger on the field lifts first
        return true;
    }
    const Vec2 at = cards->HandScreenPoint();
    if (!_down) {
        _tutorialFinger = true;
        Press(at);
    } else {
        Press({_finger.x + Engine::Screen::width() * 0.02f, _finger.y});
    }
    return true;
}

void AutoPlayer::InBattle() {
    if (FollowBattleTutorial()) return;
    for (const ControlId* control : ResultButtons)
        if (TapButton(*control)) return;
    if (_buttonName.size()) {
        _buttonName.clear();
        _buttonSeen = 0;
    }
    auto* tank = Gameplay::PlayCore::PlayerController::Current();
    auto* cam = Engine::Camera::main();
    if (!tank || !cam || Engine::Time::timeScale() == 0) {
        if (_down) Release();
        return;
    }
    _healthLeft = tank->maxHealth() > 0 ? tank->currentHealth() / tank->maxHealth() : 0;
    if (_liftFrames > 0) {
        --_liftFrames;
        return;
    }
    // Lift to release the first skill as soon as it is ready.
    const auto& slot = tank->playerSkillType[0];
    bool ready = slot.playerSkillType != Collection::PlayerSkillType::Normal && tank->currentMana >= slot.mana &&
                 !(slot.currentTime > 0) && tank->canBeReleaseSkill;
    const bool lift = _hand.LiftForSkill(ready, Engine::Time::unscaledDeltaTime());
    if (lift && _down) {
        Release();
        _liftFrames = 2;
        return;
    }

    // Follow the lowest live enemy; with none in sight, hold the centre.
    float targetX = cam->ViewportToWorldPoint({0.5f, 0.5f}).x;
    float lowest = std::numeric_limits<float>::max();
    Engine::World::Get().FindGameObjectsWithTag("Enemy", _enemies);
    for (auto* e : _enemies) {
        if (!e->activeInHierarchy()) continue;
        Vec2 p = e->transform().position();
        Vec2 v = cam->WorldToViewportPoint(p);
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1.05f) continue;
        if (p.y < lowest) {
            lowest = p.y;
            targetX = p.x;
        }
    }
    Vec2 screen = cam->WorldToScreenPoint({targetX, tank->transform().position().y});
    screen.x = _hand.Aim(screen.x, _down ? _finger.x : screen.x, static_cast<float>(Engine::Screen::width()),
                         Engine::Time::unscaledDeltaTime());
    screen.x = std::clamp(screen.x, 4.0f, static_cast<float>(Engine::Screen::width() - 4));
    // Keep the finger on the field, clear of the HUD.
    float y = Engine::Screen::height() * 0.62f;
    for (int i = 0; i < 8 && Engine::Input::IsPointerOverUI({screen.x, y}); ++i) y -= Engine::Screen::height() * 0.05f;
    Press({screen.x, y});
}

}  // namespace Autoplay
