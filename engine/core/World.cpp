/*
 * Runs a hierarchy of game objects: creates, clones, activates and destroys them, loads scenes and
 * drives the per-frame callbacks. New objects pass through Register, which gives them ids, lists
 * their components in _all and then activates them. Awake and OnEnable follow at once, except
 * while a scene is being built, when they wait to be sorted; Start waits for a Step. Destroy marks
 * and queues, and FlushDestroyed later runs the callbacks and frees the memory, so the loops of a
 * frame can keep walking their lists. The hook and sequence lists are caches of _all, rebuilt when
 * their dirty flags are set.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "engine/io/Log.h"

namespace Engine {
namespace {
// The world that the static Time functions and World::Get() use. Constructing a world or stepping
// it makes it current; without one, Time reads and writes g_noWorldTime.
World* g_current = nullptr;
TimeState g_noWorldTime;
}  // namespace

// ---- Time ----

TimeState& Time::State() { return g_current ? g_current->time() : g_noWorldTime; }
float Time::deltaTime() {
    auto& t = State();
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
void Time::SetTimeScale(float s) { State().timeScale = s < 0 ? 0 : s; }
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
long long Time::frameCount() { return State().frameCount; }

// ---- World ----

World::World() : _previous(g_current) {
    static uint64_t serials = 0;
    _serial = ++serials;
    g_current = this;
}

// Destroy only marks and queues here, so _roots does not change under the loop. Owned systems are
// released after the flush because OnDestroy callbacks may still reach them.
World::~World() {
    _inFrame = false;
    for (auto& r : _roots) {
        if (!r->_destroyMarked) Destroy(r.get());
    }
    FlushDestroyed();
    _roots.clear();
    _ownedSystems.clear();
    if (g_current == this) g_current = _previous;
}

World& World::Get() {
    if (!g_current) {
        // The constructor makes the fallback current, so later calls find it in g_current and
        // Exists() turns true.
        static World fallback;  // only for code run without a world
        return fallback;
    }
    return *g_current;
}
std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, builder] : _builders) names.push_back(name);
    return names;
}

bool World::Exists() { return g_current != nullptr; }

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    return Register(std::make_unique<GameObject>(std::move(name)), parent);
}

// Takes ownership of a detached tree. A child joins its parent's scene, a root the current one.
// The whole tree is adopted before any of it is activated, so an Awake callback finds ids and the
// world pointer set on every object of the tree.
GameObject* World::Register(std::unique_ptr<GameObject> obj, GameObject* parent) {
    GameObject* raw = obj.get();
    raw->_parent = parent;
    int scene = parent ? parent->_scene : _sceneHandle;
    if (parent) parent->_children.push_back(std::move(obj));
    else _roots.push_back(std::move(obj));
    Adopt(raw, scene);
    bool parentActive = !parent || parent->_activeInHierarchy;
    if (raw->_activeSelf && parentActive) ActivateTree(raw);
    return raw;
}

// Numbers a parent before its children, and each new id goes to the end of _inIdOrder. That keeps
// the list sorted, which the binary search in DestroyNow needs. The hierarchy flag is cleared
// because ActivateTree returns early on an object already marked active.
void World::Adopt(GameObject* obj, int scene) {
    obj->_world = this;
    obj->_id = ++_nextId;
    obj->_scene = scene;
    obj->_activeInHierarchy = false;
    _byId[obj->_id] = obj;
    _inIdOrder.push_back(obj);  // ids only grow
    for (auto& c : obj->_components) Track(c.get());
    for (auto& ch : obj->_children) {
        ch->_parent = obj;
        Adopt(ch.get(), scene);
    }
}

void World::OnComponentAttached(Component* c) {
    Track(c);
    if (!c->_gameObject->_activeInHierarchy) return;
    // While a scene builder runs, waking is put off so that DoLoadScene can order it by
    // ExecutionOrder() once the whole scene exists.
    if (_building) _pendingWake.push_back(c);
    else WakeComponent(c);
}

void World::WakeComponent(Component* c) {
    if (c->_destroyed || !c->_gameObject->_activeInHierarchy) return;
    if (!c->_awoken) {
        // Set before the call, so that a callback leading back here cannot run Awake twice. The
        // conditions are tested again afterwards because Awake may disable or destroy the
        // component or deactivate its object.
        c->_awoken = true;
        c->Awake();
    }
    if (c->_enabled && !c->_onEnableCalled && !c->_destroyed && c->_gameObject->_activeInHierarchy)
        EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    c->_onEnableCalled = true;
    c->OnEnable();
    // Start is queued for a coming Step, not called. The two flags keep a component that is
    // switched off and on again from being queued twice or started twice.
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _pendingStart.push_back(c);
    }
}

// OnDisable runs only to match an earlier OnEnable, so disabling twice, or before the component
// was ever enabled, does nothing.
void World::DisableComponent(Component* c) {
    if (!c->_onEnableCalled) return;
    c->_onEnableCalled = false;
    c->OnDisable();
}

// Activates an object whose own switch is on and whose parent is active, then its children; a
// child switched off stays off with everything below it. The loops use indexes and read the size
// each time because callbacks may add components or children, which can move the vectors' storage.
void World::ActivateTree(GameObject* obj) {
    bool parentActive = !obj->_parent || obj->_parent->_activeInHierarchy;
    if (!obj->_activeSelf || !parentActive || obj->_activeInHierarchy) return;
    obj->_activeInHierarchy = true;
    for (size_t i = 0; i < obj->_components.size(); ++i) {
        Component* c = obj->_components[i].get();
        if (_building) _pendingWake.push_back(c);
        else WakeComponent(c);
        if (!obj->_activeInHierarchy) return;  // a callback deactivated it again
    }
    for (size_t i = 0; i < obj->_children.size(); ++i) {
        ActivateTree(obj->_children[i].get());
        if (!obj->_activeInHierarchy) return;
    }
}

// Leaves each object's own _activeSelf alone, so reactivating the top restores the same pattern
// below. Running sequences are stopped for good, and _started stays set, so Start does not run a
// second time.
void World::DeactivateTree(GameObject* obj) {
    if (!obj->_activeInHierarchy) return;
    obj->_activeInHierarchy = false;
    for (size_t i = 0; i < obj->_components.size(); ++i) {
        Component* c = obj->_components[i].get();
        if (c->_sequences) c->_sequences->StopAll();
        DisableComponent(c);
    }
    for (size_t i = 0; i < obj->_children.size(); ++i) DeactivateTree(obj->_children[i].get());
}

// Copies the tree depth first, leaving out destroyed components and children marked for
// destruction. `map` pairs each source with its copy and `made` lists the copies, parents first.
// Nothing is registered with the world yet, so no callback such as Awake runs from here.
GameObject* World::CloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                             std::vector<GameObject*>& made) {
    auto copy = std::make_unique<GameObject>(src.name);
    GameObject* raw = copy.get();
    raw->tag = src.tag;
    raw->layer = src.layer;
    raw->_activeSelf = src._activeSelf;
    src._transform.Settle();
    raw->_transform._localPosition = src._transform._localPosition;
    raw->_transform._localRotation = src._transform._localRotation;
    raw->_transform._localScale = src._transform._localScale;
    raw->_parent = parent;
    map.Add(&src, raw);
    made.push_back(raw);
    for (auto& c : src._components) {
        if (c->_destroyed) continue;
        auto cc = c->Clone();
        cc->_gameObject = raw;
        raw->_components.push_back(std::move(cc));
    }
    // A child is owned by its parent's list. The root leaves as a bare pointer, and Instantiate
    // must wrap it in a unique_ptr again.
    if (parent) parent->_children.push_back(std::move(copy));
    else copy.release();  // the root is adopted by the caller
    for (auto& ch : src._children)
        if (!ch->_destroyMarked) CloneTree(*ch, raw, map, made);
    return raw;
}

GameObject* World::CopyTree(const GameObject& original) {
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject* root;
    {
        CloneLog::Scope recording(_cloneLog);  // Refs copied from here on are recorded
        root = CloneTree(original, nullptr, map, made);
    }
    // Runs after the recording scope has closed and all copies exist, since a Ref may point at an
    // object cloned later than its owner. OnCloned comes last and so sees references already
    // pointing into the copy.
    _cloneLog.RetargetAll(map);
    root->name += "(Clone)";
    for (GameObject* g : made)
        for (auto& c : g->_components) c->OnCloned();
    return root;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    return Register(std::unique_ptr<GameObject>(CopyTree(original)), parent);
}

GameObject* World::Instantiate(const GameObject& original, Vec2 position, GameObject* parent) {
    GameObject* root = CopyTree(original);
    // Register would set the parent only later. Doing it here lets the position be applied under
    // the right parent, and before Awake or OnEnable can look at it.
    root->_parent = parent;
    root->_transform.SetPosition(position);
    return Register(std::unique_ptr<GameObject>(root), parent);
}

// Marks the whole tree but queues only its root, whose removal takes the children along. A
// positive delay stores the id and leaves the object unmarked until Step has counted the time
// down. Ids are kept instead of pointers because the object may be gone by then. Null, foreign or
// already marked objects are ignored.
void World::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->_world != this || obj->_destroyMarked) return;
    if (delay > 0) {
        _delayed.push_back({obj->_id, delay});
        return;
    }
    std::vector<GameObject*>& stack = _walkStack;  // nothing below calls out of the world
    stack.assign(1, obj);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_destroyMarked = true;
        for (auto& ch : g->_children) stack.push_back(ch.get());
    }
    _toDestroy.push_back(obj->_id);
}

namespace {
// Which per-frame callbacks a component's class overrides: the function a bound
// pointer to a member reaches (a GCC extension) against the one of a component
// that overrides nothing.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using Callback = void (*)(Component*);
struct PlainComponent final : ComponentT<PlainComponent> {};
template <void (Component::*Method)()>
bool Overrides(Component* c) {
    static PlainComponent plain;
    static const Callback base = (Callback)(plain.*Method);
    return (Callback)(c->*Method) != base;
}
#pragma GCC diagnostic pop
#else
// Without the extension every component counts as overriding all three callbacks. The hook lists
// then hold every component, which costs calls but leaves out none.
template <void (Component::*Method)()>
bool Overrides(Component*) {
    return true;
}
#endif
}  // namespace

// _worldIndex is the component's place in _all. DestroyNow uses it to clear the slot without a
// search, and TickSequences to keep its position, so it must change whenever the entry moves.
void World::Track(Component* c) {
    c->_worldIndex = static_cast<int>(_all.size());
    _all.push_back(c);
    ++_allChanges;
    c->_hooks = static_cast<uint8_t>((Overrides<&Component::FixedUpdate>(c) ? kFixedUpdate : 0) |
                                     (Overrides<&Component::Update>(c) ? kUpdate : 0) |
                                     (Overrides<&Component::LateUpdate>(c) ? kLateUpdate : 0));
    _hookedDirty = true;
    if (c->_sequences) _sequencedDirty = true;
}

void World::RebuildSequenced() {
    _sequenced.clear();
    for (Component* c : _all)
        if (c && c->_sequences) _sequenced.push_back(c);
    _sequencedDirty = false;
}

void World::TickSequences() {
    // Every component's sequences in _all's order, also of one that makes its
    // first runner during the pass (not of components added in it).
    const size_t n = _all.size();
    const double dt = _time.deltaTime, unscaledDt = _time.unscaledDeltaTime;
    if (_sequencedDirty) RebuildSequenced();
    for (size_t k = 0; k < _sequenced.size(); ++k) {
        Component* c = _sequenced[k];
        auto at = static_cast<size_t>(c->_worldIndex);
        // Components added during this pass have an index of `n` or more, and the list follows
        // _all's order, so the rest can be skipped.
        if (at >= n) break;
        if (!c->_sequences->Empty() && c->_gameObject->_activeInHierarchy) c->_sequences->Tick(dt, unscaledDt);
        if (_sequencedDirty) {
            // A runner was made: go on after this component in the new list.
            RebuildSequenced();
            // Finds the first entry placed after `at`, less one because the loop adds one. With
            // `at` = 5 and new entries at 2, 5 and 7, upper_bound gives position 2, k becomes 1,
            // and the next turn visits 7. If the first entry qualifies, k wraps round and the
            // increment brings it back to 0.
            k = static_cast<size_t>(std::upper_bound(_sequenced.begin(), _sequenced.end(), at,
                                                     [](size_t i, const Component* o) {
                                                         return i < static_cast<size_t>(o->_worldIndex);
                                                     }) -
                                    _sequenced.begin()) -
                1;
        }
    }
}

// Rebuilds lazily. Track only sets the dirty flag, so a component added in the middle of a pass
// does not disturb the list being walked; it appears at the next call.
const std::vector<Component*>& World::Hooked(Hook hook) {
    if (_hookedDirty) {
        for (auto& list : _hooked) list.clear();
        for (Component* c : _all)
            if (c)
                for (int i = 0; i < kHookLists; ++i)
                    if (c->_hooks & (1u << i)) _hooked[i].push_back(c);
        _hookedDirty = false;
    }
    // The hook's lowest set bit picks the list: a value of 4 has two trailing zeros and picks list
    // 2, the one filled from bit 1u << 2.
    return _hooked[std::countr_zero(static_cast<unsigned>(hook))];
}

// Works on the whole tree, from the topmost parent down. Scene 0 is the handle that DoLoadScene
// leaves alone, and children added later inherit it through Register.
void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->_parent) obj = obj->_parent;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_scene = 0;
        for (auto& ch : g->_children) stack.push_back(ch.get());
    }
}

GameObject* World::FindById(uint64_t id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

GameObject* World::Find(std::string_view name) const {
    for (auto& [id, g] : _byId)
        if (g->_activeInHierarchy && !g->_destroyMarked && g->name == name) return g;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

// Replaces the contents of `out`, in order of id. Inactive objects and those marked for
// destruction are left out.
void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    for (GameObject* g : _inIdOrder)
        if (g->_activeInHierarchy && !g->_destroyMarked && g->tag == tag) out.push_back(g);
}

void World::DestroyNow(GameObject* obj) {
    // Callbacks first (the whole subtree), then release memory. The node list is
    // borrowed from the world (a callback that destroys at once gets a fresh one).
    std::vector<GameObject*> nodes = std::move(_walkNodes);
    nodes.clear();
    // The shared stack is drained before the first callback runs, so a callback that calls Destroy
    // can use it again.
    std::vector<GameObject*>& stack = _walkStack;
    stack.assign(1, obj);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        nodes.push_back(g);
        g->_destroyMarked = true;
        for (auto& ch : g->_children) stack.push_back(ch.get());
    }
    // Deactivating first means OnDisable comes before OnDestroy. OnDestroy then goes only to
    // components that had their Awake, while the whole subtree is still in memory.
    if (obj->_activeInHierarchy) DeactivateTree(obj);
    for (GameObject* g : nodes)
        for (auto& c : g->_components)
            if (c->_sequences) c->_sequences->StopAll();
    for (GameObject* g : nodes)
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_awoken && !c->_destroyed) c->OnDestroy();
            c->_destroyed = true;
        }
    for (GameObject* g : nodes) {
        for (auto& c : g->_components) {
            // The slot is set to null, not erased, so the indexes of all other components stay
            // right and a loop over _all can go on. FlushDestroyed closes the gaps.
            if (c->_worldIndex >= 0 && static_cast<size_t>(c->_worldIndex) < _all.size() &&
                _all[static_cast<size_t>(c->_worldIndex)] == c.get())
                _all[static_cast<size_t>(c->_worldIndex)] = nullptr;
            ++_holes;
            ++_allChanges;
            _hookedDirty = true;
            _sequencedDirty = true;
            c->_worldIndex = -1;
        }
        _objectsRemoved += _byId.erase(g->_id);
        auto at = std::lower_bound(_inIdOrder.begin(), _inIdOrder.end(), g->_id,
                                   [](const GameObject* o, uint64_t id) { return o->_id < id; });
        if (at != _inIdOrder.end() && *at == g) _inIdOrder.erase(at);
    }
    // These queues hold bare pointers, so they must drop the destroyed components before the
    // memory is freed below.
    std::erase_if(_pendingStart, [](Component* c) { return c->_destroyed; });
    std::erase_if(_pendingWake, [](Component* c) { return c->_destroyed; });
    nodes.clear();
    _walkNodes = std::move(nodes);
    auto& owner = obj->_parent ? obj->_parent->_children : _roots;
    for (auto it = owner.begin(); it != owner.end(); ++it)
        if (it->get() == obj) {
            auto keep = std::move(*it);  // freed after erase
            owner.erase(it);
            return;
        }
}

void World::FlushDestroyed() {
    // OnDestroy may ask for more objects to be destroyed. Those requests land in _toDestroy and
    // are handled in another round, until none are left.
    while (!_toDestroy.empty()) {
        // Both lists keep their capacity: the batch's empty buffer takes new requests.
        std::vector<uint64_t> batch = std::move(_destroyBatch);
        batch.clear();
        batch.swap(_toDestroy);
        for (uint64_t id : batch) {
            // Only objects still present (a parent destroyed first took its children).
            if (GameObject* g = FindById(id)) DestroyNow(g);
        }
        batch.clear();
        _destroyBatch = std::move(batch);
    }
    // Compact the component list.
    if (_holes == 0) return;
    _holes = 0;
    ++_allChanges;
    _hookedDirty = true;
    _sequencedDirty = true;
    // Moves the remaining components down in their old order, so the order of updates does not
    // change: [A, null, B] becomes [A, B], and B's index goes from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < _all.size(); ++r) {
        if (!_all[r]) continue;
        _all[w] = _all[r];
        _all[w]->_worldIndex = static_cast<int>(w);
        ++w;
    }
    _all.resize(w);
}

void World::AddSystem(System* s) {
    if (std::find(_systems.begin(), _systems.end(), s) == _systems.end()) _systems.push_back(s);
}
void World::RemoveSystem(System* s) { std::erase(_systems, s); }

void World::RegisterScene(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }

// Inside a frame the request waits for the end of Step, and a later request replaces an earlier
// one. Outside a frame the scene is loaded before this returns.
void World::LoadScene(const std::string& name) {
    if (!_builders.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    if (_inFrame) _pendingScene = name;
    else DoLoadScene(name);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!_builders.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        // Done at once, so that a caller waiting on the operation does not wait for a load that
        // will never run.
        op->isDone = true;
        return op;
    }
    _asyncLoads.push_back({name, op, 0});
    return op;
}

// Clears out the old scene completely, callbacks included, before the new handle is set and the
// builder runs. Systems are called from a copy of the list because they may add or remove systems
// in these calls.
void World::DoLoadScene(const std::string& name) {
    for (auto* s : std::vector<System*>(_systems)) s->OnSceneUnloading();
    for (auto& r : _roots)
        if (r->_scene != 0 && !r->_destroyMarked) Destroy(r.get());
    FlushDestroyed();
    std::erase_if(_delayed, [this](const Delayed& d) { return !IsAlive(d.id); });
    _sceneHandle = _nextSceneHandle++;
    _sceneName = name;
    ++_scenesLoaded;
    for (auto* s : std::vector<System*>(_systems)) s->OnSceneBuilding(name);
    bool wasBuilding = _building;
    _building = true;
    auto builder = _builders[name];
    builder();
    _building = wasBuilding;
    auto wake = std::move(_pendingWake);
    _pendingWake.clear();
    // Lower ExecutionOrder() wakes first; the stable sort keeps equal ones in the order in which
    // they were queued.
    std::stable_sort(wake.begin(), wake.end(),
                     [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    for (size_t i = 0; i < wake.size(); ++i) {
        Component* c = wake[i];
        if (c->_destroyed) continue;
        WakeComponent(c);  // destroyed components are only freed at the end of a frame
    }
    if (onSceneLoaded) onSceneLoaded(name);
}

namespace {
// Adds the time since the last mark to `slot` (when parts are timed).
class PartClock {
public:
    explicit PartClock(bool on) : _on(on) {
        if (_on) _last = std::chrono::steady_clock::now();
    }
    // Each call charges the time since the previous one and restarts the clock, so successive
    // marks divide the frame without gaps. When timing is off, the clock is not read.
    void Mark(double& slot) {
        if (!_on) return;
        auto now = std::chrono::steady_clock::now();
        slot += std::chrono::duration<double>(now - _last).count();
        _last = now;
    }

private:
    bool _on;
    std::chrono::steady_clock::time_point _last{};
};
}  // namespace

// Runs one frame: Start, fixed steps, Update, sequences, systems, LateUpdate, destruction, then
// scene loads. The world is made current for the duration, so that Time and World::Get() called
// from callbacks refer to it.
void World::Step(double dt) {
    PartClock clock(_timeParts);
    World* saved = g_current;
    g_current = this;
    _inFrame = true;
    auto& t = _time;
    t.unscaledDeltaTime = dt;
    // The cap comes before the scale: with a maximum of 1/3 and a scale of 2, a dt of 0.5 gives
    // about 0.667. Unscaled time keeps the full 0.5.
    t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    ++t.frameCount;

    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->BeginFrame();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->PreUpdate();

    // Start before the first Update (and FixedUpdate).
    std::swap(_pendingStart, _pendingStartSwap);
    // The queue was swapped out, so components enabled by a Start callback are queued here and get
    // their own Start in the next frame.
    _pendingStart.clear();
    for (size_t i = 0; i < _pendingStartSwap.size(); ++i) {
        Component* c = _pendingStartSwap[i];
        if (!c) continue;
        // Cleared even when Start is then skipped, so that a component disabled in the meantime
        // can be queued again when it is next enabled.
        c->_startQueued = false;
        if (c->_destroyed || c->_started) continue;
        if (c->_enabled && c->_gameObject->_activeInHierarchy && !c->_gameObject->_destroyMarked) {
            c->_started = true;
            c->Start();
        }
    }
    _pendingStartSwap.clear();
    clock.Mark(_partTimes.start);

    // Fixed steps on scaled time.
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    // Time left over carries to the next frame: 0.05 at a step of 0.02 runs two steps and keeps
    // 0.01. The 1e-9 absorbs rounding that would otherwise delay a step by a frame.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < 16) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        for (Component* c : Hooked(kFixedUpdate))
            if (c->_started && c->_enabled && c->_gameObject->_activeInHierarchy) c->FixedUpdate();
        clock.Mark(_partTimes.fixedUpdate);
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep(static_cast<float>(t.fixedDeltaTime));
        clock.Mark(_partTimes.fixedSystems);
        t.inFixedStep = false;
    }
    // At the limit of 16 steps the remaining time is dropped, so that a slow frame does not leave
    // a growing debt of steps to the following ones.
    if (steps == 16) t.fixedAccumulator = 0;

    for (Component* c : Hooked(kUpdate))
        if (c->_started && c->_enabled && c->_gameObject->_activeInHierarchy) c->Update();
    clock.Mark(_partTimes.update);
    TickSequences();
    clock.Mark(_partTimes.sequences);
    for (size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->Update(static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime));
    clock.Mark(_partTimes.systems);
    for (Component* c : Hooked(kLateUpdate))
        if (c->_started && c->_enabled && c->_gameObject->_activeInHierarchy) c->LateUpdate();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->LateUpdate();
    clock.Mark(_partTimes.lateUpdate);

    if (!_delayed.empty()) {
        for (size_t i = 0; i < _delayed.size();) {
            // Counts in scaled time, so a time scale of 0 holds delayed destruction. The frame of
            // the request counts as well: a delay of 0.01 set in Update ends in that same frame if
            // it lasts 0.016.
            _delayed[i].remaining -= t.deltaTime;
            if (_delayed[i].remaining <= 0) {
                GameObject* g = FindById(_delayed[i].id);
                _delayed.erase(_delayed.begin() + static_cast<long>(i));
                if (g) Destroy(g);
            } else {
                ++i;
            }
        }
    }
    FlushDestroyed();

    _inFrame = false;
    for (size_t i = 0; i < _asyncLoads.size();) {
        auto& a = _asyncLoads[i];
        ++a.frames;
        // Progress reads 0.3, 0.6 and 0.9 at the end of the first three frames; the fourth loads
        // the scene and sets it to 1.
        a.op->progress = std::min(0.9f, 0.3f * static_cast<float>(a.frames));
        if (a.frames >= 4) {
            // Name and operation are copied first because the erase invalidates `a`.
            std::string name = a.name;
            auto op = a.op;
            _asyncLoads.erase(_asyncLoads.begin() + static_cast<long>(i));
            DoLoadScene(name);
            op->progress = 1;
            op->isDone = true;
        } else {
            ++i;
        }
    }
    // Comes after the asynchronous loads, so when both fall in one frame the scene asked for
    // through LoadScene is the one that remains.
    if (!_pendingScene.empty()) {
        std::string name = std::move(_pendingScene);
        _pendingScene.clear();
        DoLoadScene(name);
    }
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->EndFrame();
    clock.Mark(_partTimes.end);
    g_current = saved ? saved : this;
}

// The count is taken first, so components attached by these callbacks are not told. Slots emptied
// by DestroyNow are null and skipped.
void World::SendApplicationPause(bool paused) {
    size_t n = _all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _all[i];
        if (c && c->_awoken && c->_enabled && c->_gameObject->_activeInHierarchy) c->OnApplicationPause(paused);
    }
}

void World::SendApplicationQuit() {
    size_t n = _all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _all[i];
        // Unlike the pause message, this also reaches components that are disabled or on inactive
        // objects, as long as they had their Awake.
        if (c && c->_awoken) c->OnApplicationQuit();
    }
}

}  // namespace Engine
