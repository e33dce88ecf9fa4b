#pragma once
#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Component;

/// Maps objects of a template to their copies while cloning, so copied
/// references can point into their own copy of the hierarchy.
class CloneMap {
public:
    void Add(const GameObject* from, GameObject* to) { _map[from] = to; }
    /// The copy of `from` when it lies inside the cloned tree; otherwise `from`.
    GameObject* Remap(GameObject* from) const;
    /// The copy of a component of the cloned tree (same index on the copy); otherwise `from`.
    Component* Remap(Component* from) const;

private:
    std::unordered_map<const GameObject*, GameObject*> _map;
};

/// The references copied while a tree is cloned. World::Instantiate opens a
/// log around the copying and, once the whole copy exists, points every Ref
/// it recorded at its target's copy.
class CloneLog {
public:
    /// The log copies record into; none outside cloning.
    static CloneLog* Active() { return _active; }
    void Record(GameObject** slot) { _refs.push_back({slot, nullptr}); }
    void Record(Component** slot) { _refs.push_back({nullptr, slot}); }
    /// Points every recorded reference into the copy and forgets them.
    void RetargetAll(const CloneMap& map);

    /// Makes `log` the active one for its lifetime (the previous one after).
    class Scope {
    public:
        explicit Scope(CloneLog& log) : _previous(_active) { _active = &log; }
        ~Scope() { _active = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CloneLog* _previous;
    };

private:
    struct Entry {
        GameObject** object;
        Component** component;
    };
    static inline thread_local CloneLog* _active = nullptr;
    std::vector<Entry> _refs;
};

/// A reference from a component to an object or a component; it reads like a
/// pointer. When its owner is cloned (World::Instantiate), the copy points at
/// the copy of its target if the target lies inside the cloned tree, and at
/// the same target otherwise, so a clone needs no list of its references.
/// Copying one needs no complete T (a forward declaration will do); making
/// one from a T* and reading it as a T* do.
template <typename T>
class Ref {
    static constexpr bool kObject = std::is_same_v<T, GameObject>;
    using Held = std::conditional_t<kObject, GameObject, Component>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _p(p) {  // NOLINT: reads and writes like the pointer it holds
        static_assert(kObject || std::is_base_of_v<Component, T>, "a Ref points at an object or a component");
    }
    Ref(const Ref& o) : _p(o._p) {
        if (CloneLog* log = CloneLog::Active()) log->Record(&_p);
    }
    Ref& operator=(const Ref& o) = default;

    T* get() const { return static_cast<T*>(_p); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return _p != nullptr; }

private:
    Held* _p = nullptr;
};

}  // namespace Engine
