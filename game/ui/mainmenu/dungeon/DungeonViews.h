#pragma once
// The raids page: the raid group (today's count and the countdown), the raid
// panel with one tile per raid, the boss detail popup and the extra-raid
// popup.
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/core/GameObject.h"
#include "game/collection/DungeonConfig.h"
#include "game/ui/Popup.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine::Ui {
class Button;
class Image;
class PageView;
class Text;
}  // namespace Engine::Ui
namespace Ui::Widgets {
class ProgressBar;
}

namespace Ui::DungeonMenu {

/// The raid group: runs the daily check when it is created and whenever its
/// countdown ends (or the local day changes), shows the selected raid's count
/// of today and the time to its end hour; with no raid open, the time to the
/// next opening.
class DungeonGroup : public Engine::ComponentT<DungeonGroup> {
public:
    static DungeonGroup* Instance();

    Engine::Ui::Image* iconBoss = nullptr;
    Engine::Ui::Image* backgroundBoss = nullptr;
    Engine::Ui::Text* raidName = nullptr;
    Ui::Widgets::ProgressBar* countRaidView = nullptr;
    Engine::Ui::Text* textCount = nullptr;
    Engine::Ui::Text* textRule = nullptr;
    Engine::Ui::Image* imgTimeCooldown = nullptr;
    Engine::Ui::Text* textTimeCooldown = nullptr;
    Engine::Ui::Text* textTimeCaption = nullptr;
    Engine::Ui::Button* openDungeonButton = nullptr;

    /// The daily check: rebuilds the "Dungeon" document for now and shows it.
    void CheckinView();
    /// Counts down to `hour`:00 (today, or tomorrow once that hour has begun).
    void SetMaxTime(int hour);

    double remainingTime() const { return _remainingTime; }
    double totalTime() const { return _totalTime; }
    /// A raid was open at the last check.
    bool anyOpen() const { return _anyOpen; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void ShowCountdown();
    bool _isFillBonus = false;
    bool _anyOpen = false;
    double _remainingTime = 0;
    double _totalTime = 0;
    Engine::DateTime _target;
    Engine::DateTime _checkedDay;
};

/// One raid's tile on the panel.
class BossInfo : public Engine::ComponentT<BossInfo> {
public:
    Engine::Ui::Text* dungeonLevel = nullptr;
    Engine::Ui::Button* targetDungeon = nullptr;
    Engine::Ui::Image* iconBoss = nullptr;
    Engine::Ui::Image* backgroundBoss = nullptr;
    Engine::GameObject* choosingBoss = nullptr;
    Engine::GameObject* lockedDungeon = nullptr;
    int id = 0;

    /// `bossLevel` is the opening hour of an unlocked raid, the stage that
    /// unlocks a locked one.
    void SetView(int bossId, int bossLevel, bool isUnlock, const std::string& icon, const std::string& background);
    void SetLock(bool locked);
    void SetChoosing(bool chosen);
    bool unlocked() const { return _unlocked; }
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool _unlocked = false;
};

class DetailBossDungeon;
class ExtraDungeon;

/// The raid panel: the tiles, the chosen raid's boss and count, fight and detail.
class Dungeon : public Engine::ComponentT<Dungeon, Ui::Popup> {
public:
    static Dungeon* Instance();

    Engine::Ui::Button* buttonFight = nullptr;
    Engine::Ui::Button* openDetailBoss = nullptr;
    std::vector<BossInfo*> bossInfo;
    DetailBossDungeon* detailBossDungeon = nullptr;
    Ui::Widgets::ProgressBar* countRaidView = nullptr;
    Engine::Ui::Text* textCount = nullptr;
    Engine::Ui::Text* bossName = nullptr;
    Engine::Ui::Image* iconBoss = nullptr;
    ExtraDungeon* extraDungeon = nullptr;
    Engine::Ui::PageView* pageView = nullptr;
    int skillPage = -1;
    Ui::Popup* skillNotification = nullptr;

    /// Opens the panel on the selected raid (the tiles are filled on the first opening).
    void Active() override;
    /// Fills the tiles: the unlocked raids first, then the locked ones.
    void SettingBoss();
    /// Shows raid `id`: its count, whether it can be fought, its boss.
    void HandleDungeon(int id);
    /// The fight button.
    void HandleToDungeon();
    /// The detail button.
    void HandleDetailBoss();

    int currentId() const { return _currentId; }
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Setup() override;

private:
    std::vector<Collection::DungeonConfig> _unlockDungeons;
    std::vector<Collection::DungeonConfig> _closeDungeons;
    int _currentId = 0;
    bool _filled = false;
};

/// The boss and reward of one raid.
class DetailBossDungeon : public Engine::ComponentT<DetailBossDungeon, Ui::Popup> {
public:
    Engine::Ui::Text* dungeonName = nullptr;
    Engine::Ui::Image* iconBoss = nullptr;
    struct DetailBossInfo {
        Engine::Ui::Text* bossName = nullptr;
        Engine::Ui::Text* bossAtk = nullptr;
        Engine::Ui::Text* bossAtkSpeed = nullptr;
        Engine::Ui::Text* bossHp = nullptr;
        Engine::Ui::Text* skillName = nullptr;
        Engine::Ui::Text* bossDescription = nullptr;
    } detail;
    struct DungeonRewardView {
        Engine::Ui::Text* goldText = nullptr;
        Engine::Ui::Text* cardText = nullptr;
        Engine::Ui::Image* icon = nullptr;
        Engine::Ui::Text* chestName = nullptr;
    } rewardView;

    /// Fills the popup for raid `id`.
    void SetView(int id);
    void RemapReferences(const Engine::CloneMap& map) override;
};

/// One more raid today for 40 gems or a rewarded video.
class ExtraDungeon : public Engine::ComponentT<ExtraDungeon, Ui::Popup> {
public:
    Engine::Ui::Button* gemNavigator = nullptr;
    Engine::Ui::Button* adsNavigator = nullptr;

    /// Opens the popup; the gem button is usable with at least 40 gems, the
    /// video button while a video is available.
    void Active() override;
    void GemOffer();
    void VideoOffer();
    void RemapReferences(const Engine::CloneMap& map) override;
};

/// Counts the selected raid, hides the loading screen and loads "Dungeon".
void StartRaid();
/// The sprites of a boss's tile ("lock" for a locked one).
std::string IconOf(const std::string& bossId);
std::string BackgroundOf(const std::string& bossId);

/// Builders (the popups go on the menu's popup layer, hidden).
DungeonGroup* MakeDungeonGroup(Engine::GameObject* page);
Dungeon* MakeDungeonPanel(Engine::GameObject* layer);
DetailBossDungeon* MakeDetailBossDungeon(Engine::GameObject* layer);
ExtraDungeon* MakeExtraDungeon(Engine::GameObject* layer);

/// The raids page's OPEN RAIDS and the raid panel's FIGHT, for a driver.
namespace Controls {
inline const Widgets::ControlId OpenRaids{"raid.open"};
inline const Widgets::ControlId Fight{"raid.fight"};
}  // namespace Controls

}  // namespace Ui::DungeonMenu
