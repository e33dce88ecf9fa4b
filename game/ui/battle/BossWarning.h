#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/LevelData.h"

namespace Ui::Battle {

/// The warning banner shown for a while before each boss of the stage enters.
/// It reads the stage's timetable when the battle starts and keeps its own
/// time; the spawning itself is left alone.
class BossWarning : public Engine::ComponentT<BossWarning> {
public:
    /// The banner (kept inactive while no boss is near).
    Engine::Ref<Engine::GameObject> banner;
    /// Seconds before the boss that the banner comes up, and after it that it goes.
    float lead = 2.2f;
    float linger = 0.4f;

    /// Seconds after the spawning starts at which each boss of `level` enters:
    /// wave i waits delays[i] (missing: 0), then its turns spawn one after another,
    /// each followed by its pause. A boss is a key starting with "Boss".
    static std::vector<float> BossEntryTimes(const Manager::LevelData& level, const std::vector<float>& delays);

    /// Uses these entry times (instead of the running stage's).
    void SetEntryTimes(std::vector<float> times);
    bool shown() const;
    /// Advances by `dt` game seconds.
    void Step(float dt);

    void Start() override;
    void Update() override;

private:
    std::vector<float> _entries;
    bool _scheduled = false;
    float _clock = 0;
};

/// Builds the banner (inactive) and its BossWarning under `canvas`.
BossWarning* BuildBossWarning(Engine::GameObject* canvas);

}  // namespace Ui::Battle
