#pragma once
#include "engine/core/GameObject.h"

namespace Engine {
class SpriteRenderer;
}

namespace Gameplay::PlayCore {

/// A creep's small health bar: a dark back and a fill that shrinks towards
/// the left. Works like a slider from 0 to 1; shown by activating its object.
class CreepHpBar : public Engine::ComponentT<CreepHpBar> {
public:
    float width = 1;
    /// The fill's object (a child holding a SpriteRenderer).
    Engine::Ref<Engine::GameObject> fill;

    float value() const { return _value; }
    /// Clamped to [0, 1].
    void SetValue(float v);
    void Show();
    void Hide();
    bool IsShown() const;


private:
    float _value = 1;
};

}  // namespace Gameplay::PlayCore
