/*
 * Shows the heal and immortal effects by activating their objects before playing them, and hides
 * the immortal one by deactivating its object; an unset effect is skipped.
 */
#include "game/vfx/PlayerVfxController.h"

namespace VFX {
namespace {
void ShowAndPlay(Engine::ParticleSystem* p) {
    if (!p) return;
    p->gameObject()->SetActive(true);
    p->Play();
}
}  // namespace

void PlayerVfxController::Healing() { ShowAndPlay(heal); }
void PlayerVfxController::Immortal() { ShowAndPlay(immortal); }
void PlayerVfxController::DoneImmortal() {
    if (immortal) immortal->gameObject()->SetActive(false);
}

}  // namespace VFX
