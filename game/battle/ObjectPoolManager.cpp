/*
 * Hands out scene objects by template name and takes them back for reuse, making a new copy when a
 * queue has no idle one. Queues store object ids rather than pointers, so an object destroyed
 * elsewhere shows up as a failed lookup and is dropped. An object taken out leaves its queue until
 * ReturnObjectToPool puts it back, which makes the object's name the only link to its pool:
 * renaming a live copy sends it to a different queue.
 */
#include "game/battle/ObjectPoolManager.h"

#include "engine/io/Log.h"

namespace Manager {
namespace {
Engine::InstanceSlot<ObjectPoolManager>& ObjectPoolManagerSlot() {
    static Engine::InstanceSlot<ObjectPoolManager> slot;
    return slot;
}
}  // namespace

ObjectPoolManager* ObjectPoolManager::Instance() { return ObjectPoolManagerSlot().Get(); }

void ObjectPoolManager::Awake() {
    // A second instance leaves before it touches the slot or creates another holder object.
    if (ObjectPoolManagerSlot() && ObjectPoolManagerSlot().Get() != this) {
        Engine::World::Get().Destroy(gameObject());
        return;
    }
    ObjectPoolManagerSlot().Set(this);
    _poolDictionary.clear();
    _poolHolder = Engine::World::Get().CreateObject("PoolHolder")->Id();
}

void ObjectPoolManager::OnDestroy() { ObjectPoolManagerSlot().Clear(this); }

Engine::GameObject* ObjectPoolManager::PoolHolder() const {
    if (!_poolHolder || !Engine::World::Exists()) return nullptr;
    return Engine::World::Get().FindById(_poolHolder);
}

size_t ObjectPoolManager::QueueSize(const std::string& name) const {
    auto it = _poolDictionary.find(name);
    return it == _poolDictionary.end() ? 0 : it->second.size();
}

Engine::GameObject* ObjectPoolManager::MakeCopy(Engine::GameObject* prefab, IdQueue& queue) {
    ++_copiesMade;
    // Room is reserved for all copies made so far, including those in use, so returning them later
    // needs no allocation. The fifth copy with capacity 4 grows it to max(5, 8) = 8.
    queue.reserve(++queue.copies);
    // Copy from an inactive original so the copy wakes only when it is taken.
    bool toggle = prefab->IsTemplate() && prefab->activeSelf();
    if (toggle) prefab->SetActive(false);
    Engine::GameObject* copy = Engine::World::Get().Instantiate(*prefab, PoolHolder());
    if (toggle) prefab->SetActive(true);
    copy->SetActive(false);
    copy->name = prefab->name;
    return copy;
}

void ObjectPoolManager::CreatePool(Engine::GameObject* prefab, int poolSize) {
    // An existing queue is left as it is, even if it is empty or poolSize is larger.
    if (!prefab || _poolDictionary.count(prefab->name)) return;
    auto& queue = _poolDictionary[prefab->name];
    for (int i = 0; i < poolSize; ++i) queue.push_back(MakeCopy(prefab, queue)->Id());
}

Engine::GameObject* ObjectPoolManager::GetObjectFromPool(Engine::GameObject* prefab) {
    if (!prefab) {
        Engine::Log::Error("ObjectPoolManager: no template to take an object from");
        return nullptr;
    }
    auto& world = Engine::World::Get();
    auto it = _poolDictionary.find(prefab->name);
    if (it == _poolDictionary.end()) {
        CreatePool(prefab, 1);
        it = _poolDictionary.find(prefab->name);
    }
    auto& queue = it->second;
    // Ends because each unusable id is removed and an empty queue is refilled with a fresh
    // inactive copy, which passes both checks.
    while (true) {
        if (queue.empty()) queue.push_back(MakeCopy(prefab, queue)->Id());
        uint64_t id = queue.front();
        queue.pop_front();
        Engine::GameObject* obj = world.FindById(id);
        if (!obj || obj->IsDestroyed()) continue;  // destroyed by someone else
        if (obj->activeSelf()) continue;           // in use elsewhere
        obj->SetActive(true);
        return obj;
    }
}

Engine::GameObject* ObjectPoolManager::GetObjectFromPool(Engine::GameObject* prefab, Engine::Vec2 position) {
    if (!prefab) return GetObjectFromPool(prefab);
    // Place the idle object first so its activation sees its spawn position.
    auto it = _poolDictionary.find(prefab->name);
    if (it != _poolDictionary.end()) {
        auto& world = Engine::World::Get();
        bool placed = false;
        // Walks in the same front-to-back order and with the same tests as the call below, so the
        // object placed here is the one that call takes.
        it->second.for_each([&](uint64_t id) {
            if (placed) return;
            Engine::GameObject* obj = world.FindById(id);
            if (obj && !obj->IsDestroyed() && !obj->activeSelf()) {
                // Placed like a fresh copy: a previous life may have turned or resized it.
                obj->transform().SetLocalRotation(prefab->transform().localRotation());
                obj->transform().SetLocalScale(prefab->transform().localScale());
                obj->transform().SetPosition(position);
                placed = true;
            }
        });
    }
    Engine::GameObject* obj = GetObjectFromPool(prefab);
    // Also covers a copy made during the call, which the search above could not have placed.
    if (obj) obj->transform().SetPosition(position);
    return obj;
}

void ObjectPoolManager::ReturnObjectToPool(Engine::GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return;
    // Must come before queueing, since GetObjectFromPool discards queued objects that are active.
    obj->SetActive(false);
    if (!_poolDictionary.count(obj->name)) {
        Engine::Log::Error("Pool with tag " + obj->name + " doesn't exist.");
        // Registers the unknown name using the object itself as the original; the queue then holds
        // that copy and, after the push below, the object too.
        CreatePool(obj, 1);
    }
    auto& queue = _poolDictionary[obj->name];
    if (queue.contains(obj->Id())) return;  // already queued: returned twice
    queue.push_back(obj->Id());
}

}  // namespace Manager
