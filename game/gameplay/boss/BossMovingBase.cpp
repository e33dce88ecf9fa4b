#include "game/gameplay/boss/BossMovingBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/collection/BossConfig.h"

namespace Gameplay::PlayCore {

BossMovingBase::BossMovingBase(const BossMovingBase& o)
    : Engine::ComponentT<BossMovingBase>(o), bossId(o.bossId), speed(o._started ? o._baseSpeed : o.speed) {}

void BossMovingBase::Start() {
    _started = true;
    if (_bossMovingBase) return;  // bound before the first frame
    _statsConfig = Collection::BossDataCollection::Get().GetBossConfigWithId(bossId);
    if (!_statsConfig) Engine::Log::Error(Engine::Log::Str("No boss record for \"", bossId, "\"; the boss does not move."));
    const PathId pathId = _statsConfig ? _statsConfig->pathId : PathId::P0;
    PathContainer* layout = nullptr;
    if (auto* base = PathBaseContainer::Instance.Get()) layout = base->GetPathWithId(pathId);
    Bind(pathId, layout);
}

void BossMovingBase::Bind(PathId pathId, PathContainer* layout) {
    _bossMovingBase = CreateBossPath(pathId);
    _pathContainer = layout;
    if (layout) _bossMovingBase->SetPath(*layout);
    _bossMovingBase->SetSpeed(speed);
    _baseSpeed = speed;
    PrepareSequences();  // paths pause with a sequence, first started mid-battle
    // No pattern on P0: the boss falls, as fast as its attack interval says.
    rb = GetComponent<Engine::Rigidbody2D>();
    if (rb) rb->SetGravityScale(pathId == PathId::P0 && _statsConfig ? _statsConfig->atkSpeed : 0.0f);
}

void BossMovingBase::OnEnable() {
    // Sequences end with deactivation: undo a slow or a pause that was cut short.
    if (!_bossMovingBase) return;
    speed = _baseSpeed;
    _bossMovingBase->SetSpeed(speed);
    _bossMovingBase->ResumeAfterReactivation();
}

void BossMovingBase::FixedUpdate() {
    if (_bossMovingBase) _bossMovingBase->Moving(*this);
}

void BossMovingBase::SlowDetect(float time, float slowEffect) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    StartSequence(SlowSequence(time, slowEffect));
}

Engine::Sequence BossMovingBase::SlowSequence(float time, float slowEffect) {
    speed = _baseSpeed * (1 + slowEffect);
    if (_bossMovingBase) _bossMovingBase->SetSpeed(speed);
    co_await Engine::Seconds(std::trunc(time));
    speed = _baseSpeed;
    if (_bossMovingBase) _bossMovingBase->SetSpeed(_baseSpeed);
}

Engine::Vec2 BossMovingBase::Position() const { return gameObject()->transform().position(); }

void BossMovingBase::MoveTo(Engine::Vec2 p) {
    // The transform takes the pattern's point; the body sweeps after it in the next step.
    if (rb)
        rb->MovePosition(p);
    else
        gameObject()->transform().SetPosition(p);
}

}  // namespace Gameplay::PlayCore
