#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

/// A service stepped by the world (physics, tweens, input, rendering, ...).
class System {
public:
    virtual ~System() = default;
    /// First thing in a frame, before any PreUpdate.
    virtual void BeginFrame() {}
    virtual void PreUpdate() {}
    /// Once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    /// After the components' Update and the sequences.
    virtual void Update(float /*dt*/, float /*unscaledDt*/) {}
    virtual void LateUpdate() {}
    /// Before the objects of a scene are destroyed on a scene change.
    virtual void OnSceneUnloading() {}
    /// After the old scene's objects are gone, before `name` is built.
    virtual void OnSceneBuilding(const std::string& /*name*/) {}
    /// Last thing in a frame, after destroyed objects are gone and a scene
    /// change of the frame is done.
    virtual void EndFrame() {}
};

/// Progress of a scene loaded in the background.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

using SceneBuilder = std::function<void()>;

/// The objects of the running game, their lifecycle, the frame, and scenes.
/// One world is current at a time (World::Get()).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get();
    static bool Exists();

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Clones a template or a live object (with children); the copy's name gets "(Clone)".
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec2 position, GameObject* parent = nullptr);
    /// Destroys at the end of the frame (or after `delay` game seconds).
    void Destroy(GameObject* obj, float delay = 0);
    /// Keeps a root object alive across scene changes.
    void DontDestroyOnLoad(GameObject* obj);
    bool IsAlive(uint64_t id) const { return _byId.count(id) != 0; }
    /// Objects removed so far: holders of object pointers look them up again only when it moved.
    uint64_t ObjectsRemoved() const { return _objectsRemoved; }
    GameObject* FindById(uint64_t id) const;
    /// An active object by name (first found), or nullptr.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The same into a caller's buffer (cleared first), so per-frame callers don't allocate.
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Typed& e : TypedList<T>())
            if (!e.component->_destroyed && (includeInactive || e.component->gameObject()->activeInHierarchy()))
                return static_cast<T*>(e.cast);
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (const Typed& e : TypedList<T>())
            if (!e.component->_destroyed && (includeInactive || e.component->gameObject()->activeInHierarchy()))
                out.push_back(static_cast<T*>(e.cast));
    }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    size_t ObjectCount() const { return _byId.size(); }

    // Frame.
    /// Runs one frame of `unscaledDt` real seconds.
    void Step(double unscaledDt);
    TimeState& time() { return _time; }
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }
    /// Seconds spent in each part of Step, summed while TimeParts(true) (for
    /// benchmarks; off, no clock is read).
    struct PartTimes {
        double start = 0;         // systems' BeginFrame, PreUpdate and the components' Start
        double fixedUpdate = 0;   // components' FixedUpdate
        double fixedSystems = 0;  // systems' FixedStep (the physics)
        double update = 0;        // components' Update
        double sequences = 0;
        double systems = 0;       // systems' Update
        double lateUpdate = 0;    // components' LateUpdate and systems' LateUpdate
        double end = 0;           // delayed and pending destroys, scene changes, EndFrame
    };
    void TimeParts(bool on) { _timeParts = on; }
    const PartTimes& partTimes() const { return _partTimes; }

    // Systems (not owned; kept in order of Order value then addition).
    void AddSystem(System* s);
    void RemoveSystem(System* s);
    /// Owns a system for the world's life.
    template <typename T, typename... A>
    T* AddOwnedSystem(A&&... args) {
        auto p = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = p.get();
        _ownedSystems.push_back(std::move(p));
        AddSystem(raw);
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (auto* s : _systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return _builders.count(name) != 0; }
    /// Names of the registered scenes, sorted.
    std::vector<std::string> SceneNames() const;
    /// Loads at the end of the current frame (or at once when no frame runs).
    void LoadScene(const std::string& name);
    /// Loads over a few frames, with progress; the switch happens when done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return _sceneName; }
    int ActiveSceneHandle() const { return _sceneHandle; }
    long long ScenesLoaded() const { return _scenesLoaded; }
    /// Unique per world made in this process (caches keyed on a world use it, not its address).
    uint64_t Serial() const { return _serial; }
    /// Called after a scene was built and woken.
    std::function<void(const std::string&)> onSceneLoaded;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    GameObject* Register(std::unique_ptr<GameObject> obj, GameObject* parent);
    void Adopt(GameObject* obj, int scene);
    void OnComponentAttached(Component* c);
    void ActivateTree(GameObject* obj);    // lifecycle for newly active objects
    void DeactivateTree(GameObject* obj);  // OnDisable and sequence stop
    void WakeComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void FlushDestroyed();
    void DestroyNow(GameObject* obj);
    void DoLoadScene(const std::string& name);
    GameObject* CloneTree(const GameObject& src, GameObject* parent, CloneMap& map, std::vector<GameObject*>& made);
    /// A detached copy of the tree with its references retargeted and OnCloned called.
    GameObject* CopyTree(const GameObject& original);

    TimeState _time;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::unordered_map<uint64_t, GameObject*> _byId;
    uint64_t _objectsRemoved = 0;
    std::vector<GameObject*> _inIdOrder;  // the same objects, ids ascending
    std::vector<Component*> _all;
    uint64_t _allChanges = 0;  // counts changes of _all (added, removed, compacted)
    // The components of _all that are a T, in its order, with the cast pointer;
    // made on the first search for T after _all changed.
    struct Typed {
        Component* component;
        void* cast;
    };
    struct TypedCache {
        uint64_t madeAt = ~uint64_t{0};
        std::vector<Typed> entries;
    };
    mutable std::unordered_map<const std::type_info*, TypedCache> _typed;
    template <typename T>
    const std::vector<Typed>& TypedList() const {
        TypedCache& cache = _typed[&typeid(T)];
        if (cache.madeAt != _allChanges) {
            cache.entries.clear();
            for (Component* c : _all)
                if (c)
                    if (T* t = detail::ComponentCast<T>(c)) cache.entries.push_back({c, const_cast<void*>(static_cast<const void*>(t))});
            cache.madeAt = _allChanges;
        }
        return cache.entries;
    }
    // The components of _all (in its order) whose class has each per-frame callback;
    // rebuilt before a pass when _all changed.
    enum Hook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    static constexpr int kHookLists = 3;
    std::vector<Component*> _hooked[kHookLists];
    bool _hookedDirty = true;
    const std::vector<Component*>& Hooked(Hook hook);
    // The components of _all (in its order) that own a sequence runner; rebuilt
    // when a runner is made or a component leaves.
    std::vector<Component*> _sequenced;
    bool _sequencedDirty = true;
    void RebuildSequenced();
    void TickSequences();
    size_t _holes = 0;  // null entries in _all, compacted at the end of the frame
    void Track(Component* c);
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _pendingStartSwap;
    std::vector<uint64_t> _toDestroy;
    // Scratch lists of Destroy and FlushDestroyed, kept for their capacity.
    std::vector<uint64_t> _destroyBatch;
    std::vector<GameObject*> _walkStack, _walkNodes;
    CloneLog _cloneLog;  // kept so its room is reused from clone to clone
    struct Delayed {
        uint64_t id;
        double remaining;
    };
    std::vector<Delayed> _delayed;
    std::vector<System*> _systems;
    std::vector<std::unique_ptr<System>> _ownedSystems;
    std::map<std::string, SceneBuilder> _builders;
    std::string _sceneName;
    int _sceneHandle = 1;
    int _nextSceneHandle = 2;
    long long _scenesLoaded = 0;
    std::string _pendingScene;
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int frames = 0;
    };
    std::vector<AsyncLoad> _asyncLoads;
    // Deferred wake-up while a scene is being built.
    bool _building = false;
    std::vector<Component*> _pendingWake;
    bool _inFrame = false;
    bool _timeParts = false;
    PartTimes _partTimes;
    bool _quitRequested = false;
    uint64_t _nextId = 0;
    World* _previous = nullptr;
    uint64_t _serial = 0;
};

/// Static `Instance` slot of a scene service. A registration whose object was
/// destroyed (for example with its unloaded scene) reads as absent.
template <typename T>
class InstanceSlot {
public:
    void Set(T* p) {
        _ptr = p;
        _id = p && p->gameObject() ? p->gameObject()->Id() : 0;
    }
    /// Clears only when `p` is the registered one.
    void Clear(T* p) {
        if (_ptr == p) Set(nullptr);
    }
    T* Get() const {
        if (!_ptr || !World::Exists() || !World::Get().IsAlive(_id)) return nullptr;
        return _ptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* _ptr = nullptr;
    uint64_t _id = 0;
};

}  // namespace Engine
