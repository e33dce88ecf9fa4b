/*
 * Plays the chest opening as a coroutine that advances once per frame on unscaled time, so slowed
 * game time does not stretch it. SetAnimation stops a running sequence and starts Open afresh.
 * Open shakes the chest, swells it in front of the flash and raises onComplete.
 */
#include "game/ui/mainmenu/chest/ChestOpenAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace Ui::Chest {

void ChestOpenAnimation::SetSkin(const std::string& chestName) {
    _skin = chestName;
    if (chest) chest->sprite = chestName;
}

void ChestOpenAnimation::SetAnimation(const std::string& name) {
    if (name != "open") {
        Engine::Log::Warning("Chest animation has no \"" + name + "\"");
        return;
    }
    if (_anim) StopSequence(_anim);
    _anim = StartSequence(Open());
}

Engine::Sequence ChestOpenAnimation::Open() {
    auto& t = chest->transform();
    float time = 0;
    if (flash) flash->gameObject()->SetActive(false);
    // Shake, harder towards the end.
    while (time < shakeTime) {
        const float k = time / shakeTime;
        t.SetLocalRotation(Engine::Mathf::Sin(time * 40) * 9 * k);
        t.SetLocalScale({1 + 0.06f * k, 1 + 0.06f * k});
        co_await Engine::NextFrame();
        time += Engine::Time::unscaledDeltaTime();
    }
    t.SetLocalRotation(0);
    // Burst: the chest swells and settles, a flash spreads and fades behind it.
    if (flash) flash->gameObject()->SetActive(true);
    time = 0;
    while (time < burstTime) {
        const float k = std::clamp(time / burstTime, 0.0f, 1.0f);
        // Starts at 1.06, where the shake leaves off, peaks at 1.31 when k is 0.5 and comes back
        // to 1.06.
        const float s = 1.06f + 0.25f * Engine::Mathf::Sin(k * 3.14159265f);
        t.SetLocalScale({s, s});
        if (flash) {
            flash->transform().SetLocalScale({0.4f + 1.4f * k, 0.4f + 1.4f * k});
            flash->color.a = 1 - k;
        }
        co_await Engine::NextFrame();
        time += Engine::Time::unscaledDeltaTime();
    }
    t.SetLocalScale({1, 1});
    if (flash) flash->gameObject()->SetActive(false);
    // Cleared before the event, so a handler sees playing() as false and can start the animation
    // again without stopping this sequence.
    _anim = 0;
    onComplete.Invoke("open");
}

}  // namespace Ui::Chest
