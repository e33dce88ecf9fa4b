#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace VFX {

/// Pool of status visuals (freeze, slow, poison on creeps and bosses), keyed
/// by template name (see Utils::VfxUtils).
class VfxController : public Engine::ComponentT<VfxController> {
public:
    static VfxController* Instance();

    /// Status-visual templates; each template's name is its key (set in the scene).
    std::vector<Engine::GameObject*> effects;

    /// An active instance of the visual `key`; nullptr (with an error) when no
    /// template has that name.
    Engine::GameObject* GetEffect(const std::string& key);
    /// Takes the visual back after `time` seconds of game time.
    void ReturnEffect(Engine::GameObject* effect, float time);
    /// Takes it back now, cancelling a pending ReturnEffect.
    void ReturnSooner(Engine::GameObject* effect);
    /// Takes back, first listed first, the visuals of `effects` that `holder`
    /// still holds (its children); a listed visual that already went back to
    /// the pool, perhaps on to another enemy since, is left alone. Empties the list.
    /// Without a controller the held visuals are just hidden.
    static void ReturnHeldBy(Engine::GameObject* holder, std::vector<Engine::GameObject*>& effects);
    /// `effect` is one of `holder`'s children (never dereferenced otherwise).
    static bool IsHeldBy(const Engine::GameObject* holder, const Engine::GameObject* effect);

    /// Instances made so far for `key`.
    size_t InstanceCount(const std::string& key) const;
    /// Copies made since the controller started (benchmarks tell a growing field apart by it).
    long long CopiesMade() const { return _copiesMade; }

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void OnDestroy() override;

private:
    void PutBack(Engine::GameObject* effect);
    Engine::GameObject* MakeInstance(Engine::GameObject* from, const std::string& key);

    std::map<std::string, std::vector<uint64_t>> _container;  // object ids
    // Effect id and the sequence that puts it back (a list reused, not a node per effect).
    std::vector<std::pair<uint64_t, Engine::SequenceId>> _pendingReturn;
    long long _copiesMade = 0;
    Engine::SequenceId* PendingFor(uint64_t id);
    void ForgetPending(uint64_t id);
};

}  // namespace VFX
