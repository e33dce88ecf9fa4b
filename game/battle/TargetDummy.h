#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace Manager {

/// A stand-in enemy for fixture stages and tools: tagged "Enemy", it reports
/// its own kill `lifetime` seconds after it is spawned (never, when lifetime
/// is 0 or less) and goes back to the pool. Kill() does the same at once.
class TargetDummy : public Engine::ComponentT<TargetDummy> {
public:
    int exp = 10;
    float lifetime = 0;

    void Kill();
    bool dead() const { return _dead; }

    void OnEnable() override;

    /// Registers the template builder "TargetDummy" ({"exp": n, "lifetime": s}).
    static void RegisterBuilder();

private:
    Engine::Sequence DieLater();
    bool _dead = false;
};

}  // namespace Manager
