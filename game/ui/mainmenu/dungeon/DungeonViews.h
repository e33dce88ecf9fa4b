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

    Engine::Ref<Engine::Ui::Image> iconBoss;
    Engine::Ref<Engine::Ui::Image> backgroundBoss;
    Engine::Ref<Engine::Ui::Text> raidName;
    Engine::Ref<::Ui::Widgets::ProgressBar> countRaidView;
    Engine::Ref<Engine::Ui::Text> textCount;
    Engine::Ref<Engine::Ui::Text> textRule;
    Engine::Ref<Engine::Ui::Image> imgTimeCooldown;
    Engine::Ref<Engine::Ui::Text> textTimeCooldown;
    Engine::Ref<Engine::Ui::Text> textTimeCaption;
    Engine::Ref<Engine::Ui::Button> openDungeonButton;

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
    Engine::Ref<Engine::Ui::Text> dungeonLevel;
    Engine::Ref<Engine::Ui::Button> targetDungeon;
    Engine::Ref<Engine::Ui::Image> iconBoss;
    Engine::Ref<Engine::Ui::Image> backgroundBoss;
    Engine::Ref<Engine::GameObject> choosingBoss;
    Engine::Ref<Engine::GameObject> lockedDungeon;
    int id = 0;

    /// `bossLevel` is the opening hour of an unlocked raid, the stage that
    /// unlocks a locked one.
    void SetView(int bossId, int bossLevel, bool isUnlock, const std::string& icon, const std::string& background);
    void SetLock(bool locked);
    void SetChoosing(bool chosen);
    bool unlocked() const { return _unlocked; }

private:
    bool _unlocked = false;
};

class DetailBossDungeon;
class ExtraDungeon;

/// The raid panel: the tiles, the chosen raid's boss and count, fight and detail.
class Dungeon : public Engine::ComponentT<Dungeon, ::Ui::Popup> {
public:
    static Dungeon* Instance();

    Engine::Ref<Engine::Ui::Button> buttonFight;
    Engine::Ref<Engine::Ui::Button> openDetailBoss;
    std::vector<Engine::Ref<BossInfo>> bossInfo;
    Engine::Ref<DetailBossDungeon> detailBossDungeon;
    Engine::Ref<::Ui::Widgets::ProgressBar> countRaidView;
    Engine::Ref<Engine::Ui::Text> textCount;
    Engine::Ref<Engine::Ui::Text> bossName;
    Engine::Ref<Engine::Ui::Image> iconBoss;
    Engine::Ref<ExtraDungeon> extraDungeon;
    Engine::Ref<Engine::Ui::PageView> pageView;
    int skillPage = -1;
    Engine::Ref<::Ui::Popup> skillNotification;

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

protected:
    void Setup() override;

private:
    std::vector<Collection::DungeonConfig> _unlockDungeons;
    std::vector<Collection::DungeonConfig> _closeDungeons;
    int _currentId = 0;
    bool _filled = false;
};

/// The boss and reward of one raid.
class DetailBossDungeon : public Engine::ComponentT<DetailBossDungeon, ::Ui::Popup> {
public:
    Engine::Ref<Engine::Ui::Text> dungeonName;
    Engine::Ref<Engine::Ui::Image> iconBoss;
    struct DetailBossInfo {
        Engine::Ref<Engine::Ui::Text> bossName;
        Engine::Ref<Engine::Ui::Text> bossAtk;
        Engine::Ref<Engine::Ui::Text> bossAtkSpeed;
        Engine::Ref<Engine::Ui::Text> bossHp;
        Engine::Ref<Engine::Ui::Text> skillName;
        Engine::Ref<Engine::Ui::Text> bossDescription;
    } detail;
    struct DungeonRewardView {
        Engine::Ref<Engine::Ui::Text> goldText;
        Engine::Ref<Engine::Ui::Text> cardText;
        Engine::Ref<Engine::Ui::Image> icon;
        Engine::Ref<Engine::Ui::Text> chestName;
    } rewardView;

    /// Fills the popup for raid `id`.
    void SetView(int id);
};

/// One more raid today for 40 gems or a rewarded video.
class ExtraDungeon : public Engine::ComponentT<ExtraDungeon, ::Ui::Popup> {
public:
    Engine::Ref<Engine::Ui::Button> gemNavigator;
    Engine::Ref<Engine::Ui::Button> adsNavigator;

    /// Opens the popup; the gem button is usable with at least 40 gems, the
    /// video button while a video is available.
    void Active() override;
    void GemOffer();
    void VideoOffer();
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
