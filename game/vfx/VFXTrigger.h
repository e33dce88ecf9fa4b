#pragma once
#include "engine/core/GameObject.h"

namespace VFX {

/// Plays a UI particle effect on request (bound to scene controls): the effect
/// is made under its container when this starts.
class VFXTrigger : public Engine::ComponentT<VFXTrigger> {
public:
    void Setup(Engine::GameObject* vfx, Engine::GameObject* container) {
        _vfx = vfx;
        _gameObjectContainer = container;
    }
    void TriggerVFX();
    Engine::GameObject* vfxClone() const { return _vfxClone; }

    void Start() override;

private:
    Engine::GameObject* _vfx = nullptr;
    Engine::Ref<Engine::GameObject> _gameObjectContainer;
    Engine::Ref<Engine::GameObject> _vfxClone;
};

}  // namespace VFX
