#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

namespace detail {
/// dynamic_cast<T*> with two shortcuts: the exact type is a pointer compare,
/// and every other concrete type's answer is remembered, per T, as the offset
/// from the Component to the T (or as "not a T"): a component class has one
/// Component base, so the answer depends only on the concrete type. Type
/// lookups are the hot part of GetComponent and FindObjectsOfType.
struct CastMemo {
    static constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
    static constexpr unsigned kSlots = 128;  // a power of two; beyond it, dynamic_cast every time
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNotT;
    };
    Slot slots[kSlots];
    static unsigned Home(const std::type_info* t) {
        auto bits = reinterpret_cast<std::uintptr_t>(t);
        return static_cast<unsigned>((bits >> 4) ^ (bits >> 11)) & (kSlots - 1);
    }
};

template <typename T>
T* ComponentCast(Component* c) {
    const std::type_info* type = &typeid(*c);
    if constexpr (std::is_base_of_v<Component, T>)
        if (type == &typeid(T)) return static_cast<T*>(c);
    thread_local CastMemo memo;
    auto* bytes = reinterpret_cast<char*>(c);
    unsigned i = CastMemo::Home(type);
    for (unsigned probe = 0; probe < CastMemo::kSlots; ++probe, i = (i + 1) & (CastMemo::kSlots - 1)) {
        CastMemo::Slot& s = memo.slots[i];
        if (s.type == type)
            return s.offset == CastMemo::kNotT ? nullptr : reinterpret_cast<T*>(bytes + s.offset);
        if (!s.type) {
            T* t = dynamic_cast<T*>(c);
            s.type = type;
            s.offset = t ? reinterpret_cast<char*>(t) - bytes : CastMemo::kNotT;
            return t;
        }
    }
    return dynamic_cast<T*>(c);
}
}  // namespace detail

class GameObject;

/// Owes some transforms their values and writes them when asked (a skeleton
/// poses its bones only when something looks at them). Every read or write of
/// a transform that is owed settles first, so nobody sees the difference.
class TransformDebtor {
public:
    /// Writes what it owes and clears the debt of every transform it owed.
    virtual void Settle() = 0;

protected:
    ~TransformDebtor() = default;
};

/// Position, rotation (degrees) and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : _owner(owner) {}

    GameObject* gameObject() const { return _owner; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int i) const;
    /// Child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vec2 localPosition() const {
        Settle();
        return _localPosition;
    }
    void SetLocalPosition(Vec2 p) {
        Settle();
        _localPosition = p;
    }
    float localRotation() const {
        Settle();
        return _localRotation;
    }
    void SetLocalRotation(float degrees) {
        Settle();
        _localRotation = degrees;
    }
    Vec2 localScale() const {
        Settle();
        return _localScale;
    }
    void SetLocalScale(Vec2 s) {
        Settle();
        _localScale = s;
    }

    /// Its values are owed by `debtor` until it settles (nullptr: none owed).
    void OweTo(TransformDebtor* debtor) { _debtor = debtor; }
    /// Brings owed values in; a no-op when none are owed.
    void Settle() const {
        if (_debtor) _debtor->Settle();
    }

    /// World values.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float degrees);
    Vec2 lossyScale() const;
    struct Placement {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    /// position(), rotation() and lossyScale() from one walk up the parents (the same values).
    Placement WorldPlacement() const;
    /// Unit vector of the local +y axis in the world.
    Vec2 up() const { return Vec2{0, 1}.Rotated(rotation()); }
    Vec2 right() const { return Vec2{1, 0}.Rotated(rotation()); }

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    void Translate(Vec2 d) { SetPosition(position() + d); }

private:
    friend class GameObject;
    friend class World;
    GameObject* _owner;
    TransformDebtor* _debtor = nullptr;
    Vec2 _localPosition;
    float _localRotation = 0;
    Vec2 _localScale{1, 1};
};

/// A node of the scene: name, tag, active flag, transform, components and
/// children. Objects live in the World (or detached, as templates).
class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// A detached object (a template): no lifecycle calls until cloned into the world.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    uint64_t Id() const { return _id; }
    World* world() const { return _world; }
    bool IsTemplate() const { return _world == nullptr; }
    int SceneHandle() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = detail::ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Same as GetComponents, into a list the caller keeps (no allocation once it has grown).
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _world) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (includeInactive || ch->_activeSelf)
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->_parent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    /// Room for `count` children, so objects that take children in play (status visuals) do not grow their list then.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    /// Creates a child (in the world when this is in the world).
    GameObject* CreateChild(std::string childName);
    /// Child by name or path "a/b".
    GameObject* FindChild(std::string_view path) const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true) {
        _transform.SetParent(newParent ? &newParent->_transform : nullptr, worldPositionStays);
    }
    bool IsDestroyed() const { return _destroyMarked; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> c);
    void Reparent(GameObject* newParent);
    void RefreshActiveInHierarchy(bool parentActive);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && _world && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
        for (auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
    }

    Transform _transform{this};
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    GameObject* _parent = nullptr;
    World* _world = nullptr;
    uint64_t _id = 0;
    int _scene = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyMarked = false;
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace Engine
