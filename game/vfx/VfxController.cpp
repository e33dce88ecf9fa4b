/*
 * Lends out status visuals by name and takes them back at once or after a delay. The lists hold
 * object ids, not pointers, because a lent visual can be destroyed with the enemy it hangs on;
 * each use looks the id up in the World again. An inactive instance is free and an active one is
 * lent, so the deactivation in PutBack is what makes it available. Awake makes one copy per
 * template name, and GetEffect adds another when none is free.
 */
#include "game/vfx/VfxController.h"

#include <set>

#include "engine/io/Log.h"

namespace VFX {
namespace {
Engine::InstanceSlot<VfxController>& VfxControllerSlot() {
    static Engine::InstanceSlot<VfxController> slot;
    return slot;
}
}  // namespace

VfxController* VfxController::Instance() { return VfxControllerSlot().Get(); }

void VfxController::Awake() {
    if (!VfxControllerSlot()) VfxControllerSlot().Set(this);
    _container.clear();
    _pendingReturn.clear();
    for (auto* prefab : effects) {
        // With two templates of the same name, only the first gets a copy here.
        if (!prefab || _container.count(prefab->name)) continue;
        _container[prefab->name].push_back(MakeInstance(prefab, prefab->name)->Id());
    }
}

void VfxController::OnDestroy() { VfxControllerSlot().Clear(this); }

Engine::GameObject* VfxController::MakeInstance(Engine::GameObject* from, const std::string& key) {
    ++_copiesMade;
    // An active template is switched off around the copy and on again after it, so the copy is
    // taken from an inactive object. A live instance used as the source is not toggled, as it may
    // be showing on an enemy.
    bool toggle = from->IsTemplate() && from->activeSelf();
    if (toggle) from->SetActive(false);
    Engine::GameObject* copy = Engine::World::Get().Instantiate(*from, gameObject());
    if (toggle) from->SetActive(true);
    copy->SetActive(false);
    copy->transform().SetLocalPosition({0, 0});
    copy->name = key;
    gameObject()->ReserveChildren(static_cast<size_t>(_copiesMade));  // room for every copy back home
    return copy;
}

size_t VfxController::InstanceCount(const std::string& key) const {
    auto it = _container.find(key);
    if (it == _container.end()) return 0;
    size_t n = 0;
    for (uint64_t id : it->second) n += Engine::World::Get().FindById(id) != nullptr;
    return n;
}

Engine::GameObject* VfxController::GetEffect(const std::string& key) {
    auto it = _container.find(key);
    if (it == _container.end()) {
        // Static, so an unknown name is logged once and not on every request.
        static std::set<std::string> reported;
        if (reported.insert(key).second)
            Engine::Log::Error("VfxController: no status visual named \"" + key + "\"");
        return nullptr;
    }
    auto& world = Engine::World::Get();
    auto& list = it->second;
    // Dead ids go first; the loop below relies on this when it uses FindById's result without a
    // null check.
    std::erase_if(list, [&](uint64_t id) {
        auto* g = world.FindById(id);
        return !g || g->IsDestroyed();  // destroyed with an enemy it was attached to
    });
    for (uint64_t id : list) {
        Engine::GameObject* g = world.FindById(id);
        if (!g->activeSelf()) {
            g->SetActive(true);
            return g;
        }
    }
    // Any surviving instance serves as the source, even a lent one; the templates are searched
    // only when none is left.
    Engine::GameObject* source = list.empty() ? nullptr : world.FindById(list.front());
    if (!source) {
        for (auto* prefab : effects)
            if (prefab && prefab->name == key) source = prefab;
    }
    if (!source) return nullptr;
    Engine::GameObject* copy = MakeInstance(source, key);
    list.push_back(copy->Id());
    copy->SetActive(true);
    return copy;
}

void VfxController::PutBack(Engine::GameObject* effect) {
    // Back under the controller, so the visual no longer shares the fate of the enemy it was
    // attached to.
    effect->SetParent(gameObject(), false);
    effect->transform().SetLocalPosition({0, 0});
    effect->SetActive(false);
}

Engine::SequenceId* VfxController::PendingFor(uint64_t id) {
    for (auto& [effect, seq] : _pendingReturn)
        if (effect == id) return &seq;
    return nullptr;
}

void VfxController::ForgetPending(uint64_t id) {
    std::erase_if(_pendingReturn, [id](const auto& p) { return p.first == id; });
}

void VfxController::ReturnEffect(Engine::GameObject* effect, float time) {
    if (!effect) return;
    uint64_t id = effect->Id();
    // A second call replaces the first wait: 3 seconds asked, then 2 more asked one second later,
    // returns the effect 2 seconds after the second call.
    if (Engine::SequenceId* pending = PendingFor(id)) StopSequence(*pending);
    // Everything is passed as a parameter because a coroutine keeps copies of its parameters,
    // while captures would live in this local lambda, gone by the time the wait ends.
    auto later = [](VfxController* self, uint64_t effectId, float seconds) -> Engine::Sequence {
        co_await Engine::Seconds(seconds);
        self->ForgetPending(effectId);
        if (auto* g = Engine::World::Get().FindById(effectId)) self->PutBack(g);
    };
    Engine::SequenceId seq = StartSequence(later(this, id, time));
    ForgetPending(id);
    if (seq) _pendingReturn.push_back({id, seq});
}

void VfxController::ReturnSooner(Engine::GameObject* effect) {
    if (!effect) return;
    if (Engine::SequenceId* pending = PendingFor(effect->Id())) {
        StopSequence(*pending);
        ForgetPending(effect->Id());
    }
    PutBack(effect);
}

bool VfxController::IsHeldBy(const Engine::GameObject* holder, const Engine::GameObject* effect) {
    // Compared against the holder's children only: a listed pointer may name a
    // visual that was destroyed with some other enemy.
    if (!holder || !effect) return false;
    for (const auto& child : holder->children())
        if (child.get() == effect) return true;
    return false;
}

void VfxController::ReturnHeldBy(Engine::GameObject* holder, std::vector<Engine::GameObject*>& effects) {
    if (holder) {
        auto* vfx = Instance();
        for (auto* e : effects) {
            // Must come before any use of e, which may point to a destroyed object.
            if (!IsHeldBy(holder, e)) continue;
            if (vfx)
                vfx->ReturnSooner(e);
            else
                e->SetActive(false);
        }
    }
    effects.clear();
}

}  // namespace VFX
