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
    void RemapReferences(const Engine::CloneMap& map) override {
        _gameObjectContainer = map.Remap(_gameObjectContainer);
        _vfxClone = map.Remap(_vfxClone);
    }

private:
    Engine::GameObject* _vfx = nullptr;
    Engine::GameObject* _gameObjectContainer = nullptr;
    Engine::GameObject* _vfxClone = nullptr;
};

}  // namespace VFX
