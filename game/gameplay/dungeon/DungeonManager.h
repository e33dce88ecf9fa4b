#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/common/Types.h"

namespace Ui::Battle {
class GameWinPopupAnim;
class PauseMenu;
}  // namespace Ui::Battle

namespace Gameplay::PlayDungeon {

class DungeonWinReward;

/// Runs one raid: places the tank, brings the selected raid's boss from the
/// pool, and on the boss's death pays its experience and opens the raid's
/// victory popup. The tank's destruction opens the battle's defeat screen.
class DungeonManager : public Engine::ComponentT<DungeonManager> {
public:
    /// Seconds of real time between the boss's death and the victory popup.
    static constexpr double kWinDelay = 1.0;

    Engine::Ref<DungeonWinReward> winGame;
    std::string loseSound = "Sound/Lose";
    Engine::Ref<Engine::GameObject> spawnTankPosition;
    Engine::Ref<Ui::Battle::PauseMenu> pauseMenu;
    GameType gameType = GameType::Dungeon;
    Engine::Ref<Ui::Battle::GameWinPopupAnim> gameWinPopupAnim;
    /// The raid being fought (a raid table id).
    int dungeon = 0;

    /// The raid's boss, or nullptr (none in the pool, or gone).
    Engine::GameObject* boss() const;
    Engine::GameObject* tank() const;
    bool won() const { return _won; }

    /// Back to the main menu.
    static void ActionLoadHome();
    /// Picks the raid the scene fights and keeps it as the selected one, before
    /// the scene's parts read it: `raid.id` when set, else the one chosen at the
    /// menu; with none chosen (--scene Dungeon from a fresh folder) the first
    /// raid open at this hour, or the table's first.
    static int ChooseRaid();

    /// Wakes after the scene's services, so the tank finds them ready.
    int ExecutionOrder() const override { return 100; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SpawnTank();
    void SpawnBoss();
    void OnPlayerDead();
    void OnBossDown(int exp);
    Engine::Sequence Win(int exp);
    /// The run summary's "raid": its id, boss, ending and experience.
    void Publish() const;

    uint64_t _tank = 0;
    uint64_t _boss = 0;
    bool _won = false;
    /// The boss fell while the tank was down: the raid is won if the tank is revived.
    bool _bossDownWhileLost = false;
    int _pendingExp = 0;
    std::string _bossId;
    std::string _outcome = "none";
    int _exp = -1;
};

}  // namespace Gameplay::PlayDungeon
