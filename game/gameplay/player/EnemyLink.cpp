#include "game/gameplay/player/EnemyLink.h"

namespace Gameplay::Skill::PlayerSkill::EnemyLink {

using namespace Gameplay::PlayCore;

ISlow* CreepSlow(Engine::GameObject* obj) { return obj ? obj->GetComponent<ISlow>() : nullptr; }
IPoison* CreepPoison(Engine::GameObject* obj) { return obj ? obj->GetComponent<IPoison>() : nullptr; }
ISlow* BossSlow(Engine::GameObject*) { return nullptr; }
IPoison* BossPoison(Engine::GameObject*) { return nullptr; }
IHurt* Hurt(Engine::GameObject* obj) { return obj ? obj->GetComponent<IHurt>() : nullptr; }
void AttachVisual(Engine::GameObject*, bool, const std::string&, float) {}
void PlayEnemyHitSound() {}

}  // namespace Gameplay::Skill::PlayerSkill::EnemyLink
