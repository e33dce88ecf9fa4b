#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Manager {

/// Pool of reusable scene objects keyed by template name. Every copy it makes
/// carries exactly its template's name (no "(Clone)"), lives under the
/// "PoolHolder" object and is created inactive, so its activation logic runs
/// when it is taken from the pool.
class ObjectPoolManager : public Engine::ComponentT<ObjectPoolManager> {
public:
    /// The pool of the running scene, or nullptr.
    static ObjectPoolManager* Instance();

    /// Makes `poolSize` inactive copies under the template's name, unless a
    /// queue with that name exists.
    void CreatePool(Engine::GameObject* prefab, int poolSize);
    /// An active object made from the template (reused when one is idle).
    Engine::GameObject* GetObjectFromPool(Engine::GameObject* prefab);
    /// Same, placed at `position` before it is activated.
    Engine::GameObject* GetObjectFromPool(Engine::GameObject* prefab, Engine::Vec2 position);
    /// Deactivates the object and queues it under its name.
    void ReturnObjectToPool(Engine::GameObject* obj);

    bool HasPool(const std::string& name) const { return _poolDictionary.count(name) != 0; }
    /// Objects waiting in the queue of `name` (0 when there is none).
    size_t QueueSize(const std::string& name) const;
    Engine::GameObject* PoolHolder() const;
    /// Copies made since the pool started (benchmarks tell a growing field apart by it).
    long long CopiesMade() const { return _copiesMade; }

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void OnDestroy() override;

private:
    /// FIFO of object ids that stops allocating once it has grown to its largest size.
    class IdQueue {
    public:
        bool empty() const { return _head == _ids.size(); }
        size_t size() const { return _ids.size() - _head; }
        uint64_t front() const { return _ids[_head]; }
        void pop_front() {
            if (++_head == _ids.size()) {
                _ids.clear();
                _head = 0;
            }
        }
        void push_back(uint64_t id) {
            if (_ids.size() == _ids.capacity()) DropTaken();
            _ids.push_back(id);
        }
        bool contains(uint64_t id) const {
            for (size_t i = _head; i < _ids.size(); ++i)
                if (_ids[i] == id) return true;
            return false;
        }
        /// Room for `copies` ids: a queue never holds more than its pool's copies.
        void reserve(size_t copies) {
            if (_ids.capacity() >= copies) return;
            DropTaken();
            _ids.reserve(std::max(copies, 2 * _ids.capacity()));
        }
        size_t copies = 0;  // made for this queue's name
        template <class F>
        void for_each(F&& f) const {
            for (size_t i = _head; i < _ids.size(); ++i) f(_ids[i]);
        }

    private:
        // Forgets the ids already taken from the front.
        void DropTaken() {
            _ids.erase(_ids.begin(), _ids.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        }
        std::vector<uint64_t> _ids;
        size_t _head = 0;
    };

    /// A new inactive copy of `prefab` for `queue` (not queued).
    Engine::GameObject* MakeCopy(Engine::GameObject* prefab, IdQueue& queue);

    std::map<std::string, IdQueue, std::less<>> _poolDictionary;  // object ids
    uint64_t _poolHolder = 0;
    long long _copiesMade = 0;
};

}  // namespace Manager
