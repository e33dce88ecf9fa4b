/*
 * Forwards calls from the tank code to the save data, config tables, battle state, object pool and
 * size calculator. It keeps no state of its own: a query asks its source again on each call and
 * hands back a value, with a fallback where the source may have nothing to give.
 */
#include "game/gameplay/player/PlayerServices.h"

#include "game/collection/HeroConfig.h"
#include "game/collection/ManaConfig.h"
#include "game/collection/SkillIdentify.h"
#include "game/battle/Calculator.h"
#include "game/battle/GameState.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/battle/StageManager.h"
#include "game/vfx/VFXInit.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/userdata/UserDataBase.h"

namespace Gameplay::PlayCore::PlayerServices {

// Empty slots stay in the list, so an index into the result is also the slot index: card, empty,
// card gives three entries with nullopt at index 1.
std::vector<std::optional<EquippedCard>> EquippedSkills() {
    std::vector<std::optional<EquippedCard>> out;
    for (const auto& slot : UserData::UserDataBase::GetSkillEquip()) {
        if (slot)
            out.push_back(EquippedCard{slot->ID, slot->Level});
        else
            out.push_back(std::nullopt);
    }
    return out;
}

TankLevel CurrentTank() {
    // Id and level are copied out, so the caller does not hold a pointer into the save data.
    if (const UserData::Experience* e = UserData::UserDataBase::GetCurrentTank()) return {e->Id, e->Level};
    // The chosen tank is not owned: fall back to its id at level 1.
    return {UserData::UserDataBase::GetCurrentTankId(), 1};
}

Collection::ManaConfig ManaRules() {
    auto c = Collection::StaticManaValueCollection::Get();
    // Only the first row counts. front() needs at least one element, hence the default rules for
    // an empty table.
    return c.data.empty() ? Collection::ManaConfig{} : c.data.front();
}

Collection::HeroDataCollection TankLevels(int tankId) { return Collection::HeroDataCollection::ForTank(tankId); }

Collection::TankSkillCollection SkillIdentities() { return Collection::TankSkillCollection::Get(); }

bool GameIsRunning() { return Manager::GameState::IsRunning; }
void StopGame() { Manager::GameState::StopGame(); }
void FinishGameAsDefeat() { Manager::StageManager::FinishGame(); }
void ReportSkillUse(Collection::PlayerSkillType type) {
    ::Services::Analytics::AnalyticsInit::AnalyticsSkillUse(Collection::ToString(type));
}

void PlayExplosionAt(Engine::Vec2 position) {
    auto* vfx = VFX::VFXInit::Instance();
    auto* pool = Manager::ObjectPoolManager::Instance();
    // Without the effect set, the pool or the explosion template, the call quietly does nothing.
    if (!vfx || !pool || !vfx->explosion) return;
    pool->GetObjectFromPool(vfx->explosion, position);
}

void SizeToCells(Engine::GameObject* obj, float widthCells, float heightCells) {
    if (obj) Utils::Calculator::SetObjectSize(obj, widthCells, heightCells, 18, 32, true);
}

}  // namespace Gameplay::PlayCore::PlayerServices
