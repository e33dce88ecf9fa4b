#include "game/gameplay/player/PlayerHud.h"

namespace Gameplay::PlayCore {

struct PlayerHud::Impl {};

PlayerHud::PlayerHud() {}
PlayerHud::~PlayerHud() { delete _impl; }
bool PlayerHud::Found() const { return _impl != nullptr; }
void PlayerHud::SetMaxHp(float) {}
void PlayerHud::SetView(float, float) {}
void PlayerHud::SetMana(int) {}
void PlayerHud::SetManaMax(int) {}
void PlayerHud::SetSkill(float, float, Collection::PlayerSkillType) {}
void PlayerHud::BindSwitchSkill(std::function<void()>) {}

}  // namespace Gameplay::PlayCore
