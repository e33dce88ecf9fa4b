/*
 * Components, transforms and game objects here work on one ownership tree: each object holds its
 * children and components by unique_ptr, while parents are plain pointers. For an object in a
 * world, changes of enabled or active state are passed on to that world; a detached template only
 * updates its own fields. World-space values are not stored but worked out by climbing the
 * parents, and transforms settle owed values before their fields are read. After cloning, CloneMap
 * and CloneLog redirect references from the source tree into the copy.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroyed;
}

void Component::SetEnabled(bool e) {
    if (_enabled == e) return;
    _enabled = e;
    // The flag is stored in every case, but the world is told only about a component that is
    // awake, not destroyed and on an active object.
    if (!_gameObject || !_gameObject->world() || !_awoken || _destroyed) return;
    if (!_gameObject->activeInHierarchy()) return;
    if (e) _gameObject->world()->EnableComponent(this);
    else _gameObject->world()->DisableComponent(this);
}

SequenceId Component::StartSequence(Sequence seq) {
    // The component's own enabled flag is not checked, so a disabled component on an active object
    // can still start a sequence. A refused start returns 0.
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyed) return 0;  // inactive objects run nothing
    PrepareSequences();
    return _sequences->Start(std::move(seq));
}
void Component::StopSequence(SequenceId id) {
    if (_sequences) _sequences->Stop(id);
}
void Component::StopAllSequences() {
    if (_sequences) _sequences->StopAll();
}
void Component::PrepareSequences() {
    if (_sequences) return;
    _sequences = std::make_unique<SequenceRunner>();
    if (_worldIndex >= 0 && _gameObject && _gameObject->_world) _gameObject->_world->_sequencedDirty = true;
}
bool Component::IsSequenceRunning(SequenceId id) const { return _sequences && _sequences->IsRunning(id); }

GameObject* CloneMap::Remap(GameObject* from) const {
    auto it = _map.find(from);
    // An object that was not copied maps to itself, so references leading out of the cloned tree
    // keep their target.
    return it == _map.end() ? from : it->second;
}

Component* CloneMap::Remap(Component* from) const {
    if (!from) return nullptr;
    auto it = _map.find(from->gameObject());
    if (it == _map.end()) return from;
    // Components are paired by index, so the copy must list its components in the same order as
    // the source. If it has none at that index, the original pointer is returned.
    const auto& src = from->gameObject()->Components();
    const auto& dst = it->second->Components();
    for (size_t i = 0; i < src.size() && i < dst.size(); ++i)
        if (src[i].get() == from) return dst[i].get();
    return from;
}

void CloneLog::RetargetAll(const CloneMap& map) {
    for (const Entry& e : _refs) {
        if (e.object) *e.object = map.Remap(*e.object);
        else *e.component = map.Remap(*e.component);
    }
    // The entries are addresses of reference fields; dropping them makes a second call do nothing.
    _refs.clear();
}

// ---- Transform ----

Transform* Transform::parent() const { return _owner->_parent ? &_owner->_parent->_transform : nullptr; }
int Transform::childCount() const { return static_cast<int>(_owner->_children.size()); }
Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &_owner->_children[static_cast<size_t>(i)]->_transform;
}
Transform* Transform::Find(std::string_view path) const {
    GameObject* g = _owner->FindChild(path);
    return g ? &g->_transform : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 p) const {
    Settle();
    // Scale, then rotate, then move: with scale 2, rotation 180 and position (3, 0), the point (1,
    // 0) becomes (2, 0), (-2, 0) and finally (1, 0) in the parent's space.
    Vec2 q = Vec2{p.x * _localScale.x, p.y * _localScale.y}.Rotated(_localRotation) + _localPosition;
    const Transform* pr = parent();
    return pr ? pr->TransformPoint(q) : q;
}
Vec2 Transform::InverseTransformPoint(Vec2 w) const {
    Settle();
    const Transform* pr = parent();
    // Undoes TransformPoint in reverse, so the outermost parent is undone first. An axis with zero
    // scale cannot be inverted and yields 0.
    Vec2 q = pr ? pr->InverseTransformPoint(w) : w;
    q = (q - _localPosition).Rotated(-_localRotation);
    q.x = _localScale.x != 0 ? q.x / _localScale.x : 0;
    q.y = _localScale.y != 0 ? q.y / _localScale.y : 0;
    return q;
}
Vec2 Transform::position() const {
    Settle();
    const Transform* pr = parent();
    return pr ? pr->TransformPoint(_localPosition) : _localPosition;
}
void Transform::SetPosition(Vec2 w) {
    Settle();
    const Transform* pr = parent();
    _localPosition = pr ? pr->InverseTransformPoint(w) : w;
}
float Transform::rotation() const {
    Settle();
    const Transform* pr = parent();
    return _localRotation + (pr ? pr->rotation() : 0.0f);
}
void Transform::SetRotation(float degrees) {
    Settle();
    const Transform* pr = parent();
    // Angles are plain sums with no wrapping: 30 under a parent at 90 is stored as -60.
    _localRotation = degrees - (pr ? pr->rotation() : 0.0f);
}
Vec2 Transform::lossyScale() const {
    Settle();
    const Transform* pr = parent();
    Vec2 s = pr ? pr->lossyScale() : Vec2{1, 1};
    return {s.x * _localScale.x, s.y * _localScale.y};
}

Transform::Placement Transform::WorldPlacement() const {
    constexpr int kDeepest = 32;
    const Transform* chain[kDeepest];  // this, its parent, ..., the root
    int n = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        // A chain of 32 transforms still fits; one more falls back to the three separate recursive
        // walks.
        if (n == kDeepest) return {position(), rotation(), lossyScale()};
        // The loops below read the fields directly, so the whole chain has to be settled first.
        t->Settle();
        chain[n++] = t;
    }
    // The same operations in the same order as rotation() and lossyScale() (root first) and position().
    Placement out;
    float r = 0.0f;
    Vec2 s{1, 1};
    // Runs from the root down, because float results depend on the order of operations and must
    // match the recursive versions exactly.
    for (int i = n; i-- > 0;) {
        r = chain[i]->_localRotation + r;
        s = {s.x * chain[i]->_localScale.x, s.y * chain[i]->_localScale.y};
    }
    Vec2 p = _localPosition;
    // Starts at the parent: an object's own scale and rotation do not move its own origin.
    for (int i = 1; i < n; ++i) {
        const Transform* a = chain[i];
        p = Vec2{p.x * a->_localScale.x, p.y * a->_localScale.y}.Rotated(a->_localRotation) + a->_localPosition;
    }
    out.position = p;
    out.rotation = r;
    out.scale = s;
    return out;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? newParent->_owner : nullptr;
    if (np == _owner->_parent) return;
    // The walk begins at the new parent itself, so parenting an object to itself is refused too.
    for (GameObject* g = np; g; g = g->_parent)
        if (g == _owner) return;  // would make a cycle
    Settle();
    // World values must be taken before Reparent, since afterwards the same local values are read
    // against the new parent.
    Vec2 wp = position();
    float wr = rotation();
    Vec2 ws = lossyScale();
    _owner->Reparent(np);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec2 ps = np ? np->_transform.lossyScale() : Vec2{1, 1};
        // World scale 2 under a parent scale of 4 gives a local 0.5. Where the parent's scale is
        // 0, the world scale is kept as the local one.
        _localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
    }
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string n) {
    return std::make_unique<GameObject>(std::move(n));
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->_gameObject = this;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    if (_world) _world->OnComponentAttached(raw);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (!_world) {
        _activeInHierarchy = active && (!_parent || _parent->_activeInHierarchy);
        return;
    }
    bool parentActive = !_parent || _parent->_activeInHierarchy;
    // Under an inactive parent only the object's own flag changes, as it stays inactive in the
    // hierarchy either way.
    if (!parentActive) return;
    if (active) _world->ActivateTree(this);
    else _world->DeactivateTree(this);
}

GameObject* GameObject::CreateChild(std::string childName) {
    if (_world) return _world->CreateObject(std::move(childName), this);
    auto child = std::make_unique<GameObject>(std::move(childName));
    child->_parent = this;
    GameObject* raw = child.get();
    _children.push_back(std::move(child));
    return raw;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& ch : _children) {
        if (ch->_destroyMarked || ch->name != head) continue;
        if (slash == std::string_view::npos) return ch.get();
        // When siblings share a name, a failed search in one goes on to the next, so "a/b" finds b
        // under the second "a" if the first has none.
        if (auto* g = ch->FindChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

void GameObject::Reparent(GameObject* np) {
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == this) {
                // Ownership is moved out before the erase, which would otherwise delete this
                // object.
                self = std::move(*it);
                v.erase(it);
                return;
            }
    };
    if (_parent) take(_parent->_children);
    else if (_world) take(_world->_roots);
    bool wasActive = _activeInHierarchy;
    _parent = np;
    if (!self) self.reset(this);  // a detached root template adopting a parent (rare)
    // With neither a parent nor a world no list can own the object, so it is released instead of
    // being deleted when self goes out of scope.
    if (np) np->_children.push_back(std::move(self));
    else if (_world) _world->_roots.push_back(std::move(self));
    else (void)self.release();
    if (!_world) return;
    // The whole subtree takes the new parent's scene handle; an object moved to the root keeps its
    // own.
    if (np && np->_scene != _scene) {
        int scene = np->_scene;
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->_scene = scene;
            for (auto& ch : g->_children) stack.push_back(ch.get());
        }
    }
    // The world is called only when the effective state flips, so a move between two active
    // parents triggers neither call.
    bool nowActive = _activeSelf && (!np || np->_activeInHierarchy);
    if (wasActive && !nowActive) _world->DeactivateTree(this);
    else if (!wasActive && nowActive) _world->ActivateTree(this);
}

}  // namespace Engine
