#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/collection/BossConfig.h"
#include "game/gameplay/DamageInterfaces.h"
#include "game/gameplay/boss/BossPaths.h"

namespace Engine {
class Rigidbody2D;
}

namespace Gameplay::PlayCore {

/// Moves a boss along the pattern of its record's path and takes slows.
class BossMovingBase : public Engine::ComponentT<BossMovingBase>, public ISlow {
public:
    BossMovingBase() = default;
    BossMovingBase(const BossMovingBase& o);

    std::string bossId;
    float speed = 1;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

    /// Speed × (1 + slowEffect) for `time` whole seconds; the first to end restores it.
    void SlowDetect(float time, float slowEffect) override;

    /// Creates the pattern for `pathId` and binds it to `layout` when there is one.
    void Bind(PathId pathId, PathContainer* layout);

    IBossMovingBase* Pattern() const { return _bossMovingBase.get(); }
    PathContainer* Layout() const { return _pathContainer; }
    const std::optional<Collection::BossConfig>& StatsConfig() const { return _statsConfig; }
    float BaseSpeed() const { return _baseSpeed; }

    // Used by the patterns.
    Engine::Vec2 Position() const;
    void MoveTo(Engine::Vec2 p);

private:
    Engine::Sequence SlowSequence(float time, float slowEffect);

    float _baseSpeed = 1;
    std::unique_ptr<IBossMovingBase> _bossMovingBase;
    std::optional<Collection::BossConfig> _statsConfig;
    PathContainer* _pathContainer = nullptr;
    Engine::Rigidbody2D* rb = nullptr;
    bool _started = false;
};

}  // namespace Gameplay::PlayCore
