#pragma once
// The coin, gem, experience and card effect every reward screen plays: a
// burst of pictures for one second, then the currency bar shows the new amounts.
#include "engine/core/Component.h"
#include "engine/time/Sequence.h"
#include "engine/core/World.h"

namespace Engine {
class ParticleSystem;
}

namespace Ui::MainMenu::Shop {

class CurrencyVFXController : public Engine::ComponentT<CurrencyVFXController> {
public:
    /// Holds the four effects; shown while one plays.
    Engine::Ref<Engine::GameObject> vfxBase;
    Engine::Ref<Engine::ParticleSystem> coin;
    Engine::Ref<Engine::ParticleSystem> gem;
    Engine::Ref<Engine::ParticleSystem> card;
    Engine::Ref<Engine::ParticleSystem> exp;

    /// The scene's effect, or nullptr.
    static CurrencyVFXController* Instance() { return _instance.Get(); }
    /// The scene's effect, built over everything on first use.
    static CurrencyVFXController* Ensure();

    /// Each plays its effect; one second later the currency bar is refreshed
    /// and every effect hidden (calls within that second overlap).
    void OpenCoin();
    void OpenGem();
    void OpenExp();
    void OpenCard();

    void Awake() override { _instance.Set(this); }
    void OnDestroy() override { _instance.Clear(this); }

private:
    void Open(Engine::ParticleSystem* effect);
    Engine::Sequence HideAfterASecond();
    static inline Engine::InstanceSlot<CurrencyVFXController> _instance;
};

}  // namespace Ui::MainMenu::Shop
