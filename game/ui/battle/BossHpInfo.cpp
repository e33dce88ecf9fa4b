/*
 * Drives the boss health bar: Awake registers the component in one shared slot that Instance reads
 * and OnDestroy clears, while the other methods write the slider, the caption and the object's
 * active flag.
 */
#include "game/ui/battle/BossHpInfo.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Ui::Battle {

namespace {
Engine::InstanceSlot<BossHpInfo>& BossHpInfoSlot() {
    static Engine::InstanceSlot<BossHpInfo> slot;
    return slot;
}
}  // namespace

BossHpInfo* BossHpInfo::Instance() { return BossHpInfoSlot().Get(); }

void BossHpInfo::Awake() { BossHpInfoSlot().Set(this); }
void BossHpInfo::OnDestroy() { BossHpInfoSlot().Clear(this); }

// The slider takes a share, so 30 of 120 sets 0.25; a max of zero or less sets 0 instead of
// dividing.
void BossHpInfo::SetHp(float current, float max) {
    if (hp) hp->SetValue(max > 0 ? current / max : 0);
}

void BossHpInfo::Active() {
    gameObject()->SetActive(true);
    if (hp) hp->SetValue(1);
}

void BossHpInfo::InActive() { gameObject()->SetActive(false); }

bool BossHpInfo::isShown() const { return gameObject()->activeSelf(); }

float BossHpInfo::value() const { return hp ? hp->value() : 0; }

void BossHpInfo::SetName(const std::string& boss) {
    if (name && !boss.empty()) name->SetText(boss);
}

}  // namespace Ui::Battle
