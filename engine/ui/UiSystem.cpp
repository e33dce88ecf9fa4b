/*
 * Finds the graphic under a screen point and turns each frame's touches into calls on pointer
 * handlers. A raycast goes through the flat list of registered graphics, works out reach, clipping
 * and transform down from the root canvas, and keeps the hit that is drawn last. PreUpdate passes
 * touches to Begin, Move and End, which share one slot per finger from press to lift; Move and End
 * check by object id that a handler's object still lives, since callbacks may destroy it.
 * FingerHit keeps a finger's hit for the frame, so PointerOverUi can often answer without another
 * raycast.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace Engine::Ui {
namespace {

// Every Graphic alive (in the world or in templates), in no order; each knows its slot.
std::vector<Graphic*>& Targets() {
    static std::vector<Graphic*> v;
    return v;
}

// What one raycast learned about a UI object on the way down from its root canvas.
struct NodeInfo {
    const GameObject* key = nullptr;
    uint32_t query = 0;
    bool reachable = false;   // under an enabled root canvas, active, not blocked
    // Kept apart from clipsBelow because a mask cuts off its children but not the graphics on its
    // own object.
    bool clippedAbove = false;
    bool clipsBelow = false;  // an own or higher mask leaves the point out
    int rootRank = 0;         // the root canvas's place in draw order
    Affine2 m;                // own space -> screen
    Vec2 local;               // the point in own space
};

// Per-raycast memo of NodeInfo by object (open addressing; kept between raycasts).
class NodeMemo {
public:
    // Starts a raycast without clearing the table: entries with an older query number count as
    // empty. When the counter wraps to 0, the number blank slots carry, all slots are reset and
    // counting restarts at 1.
    void Begin() {
        if (++_query == 0) {
            for (auto& n : _slots) n.query = 0;
            _query = 1;
        }
        _used = 0;
    }
    const NodeInfo* Find(const GameObject* g) const {
        if (_slots.empty()) return nullptr;
        // Linear probing. It ends because Put keeps at least half of the slots free for the
        // current query, and the mask works as a modulo because the slot count is a power of two.
        for (size_t i = Hash(g);; i = (i + 1) & (_slots.size() - 1)) {
            const NodeInfo& n = _slots[i];
            if (n.query != _query) return nullptr;
            if (n.key == g) return &n;
        }
    }
    void Put(const NodeInfo& info) {
        // Keeps the table at most half full: 256 slots take 128 entries, and the 129th grows it to
        // 512. It also creates the table on the first Put, before Hash needs a size.
        if ((_used + 1) * 2 > _slots.size()) Grow();
        for (size_t i = Hash(info.key);; i = (i + 1) & (_slots.size() - 1)) {
            NodeInfo& n = _slots[i];
            if (n.query != _query || n.key == info.key) {
                // Overwriting an entry of the same object in this query does not take up another
                // slot.
                if (n.query != _query) ++_used;
                n = info;
                n.query = _query;
                return;
            }
        }
    }

private:
    size_t Hash(const GameObject* g) const {
        return (reinterpret_cast<uintptr_t>(g) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & (_slots.size() - 1);
    }
    void Grow() {
        std::vector<NodeInfo> old;
        // The old slots are moved out so that Put can refill the new table while they are read.
        // Only entries of the current query are carried over, and Put counts them again.
        old.swap(_slots);
        _slots.assign(std::max<size_t>(256, old.size() * 2), NodeInfo{});
        _used = 0;
        for (auto& n : old)
            if (n.query == _query) Put(n);
    }
    std::vector<NodeInfo> _slots;
    uint32_t _query = 0;
    size_t _used = 0;
};

// Working storage of a raycast; reusing it lets the vectors and the memo keep their memory.
struct RaycastContext {
    Vec2 screen;
    std::vector<Canvas*> roots;       // enabled root canvases in draw order
    std::vector<GameObject*> chain;   // scratch: objects still to work out, lowest first
    std::vector<Canvas*> chainCanvas; // each one's canvas (or null), looked up once
    std::vector<GameObject*> pathA, pathB;
    NodeMemo memo;
};

// Works out `g` and the objects above it that this raycast has not met yet.
NodeInfo Info(RaycastContext& cx, GameObject* g) {
    // Climbs from g until it meets an object already in the memo or an enabled root canvas, then
    // works back down, so siblings share the work done for their ancestors.
    cx.chain.clear();
    cx.chainCanvas.clear();
    NodeInfo above;  // unreachable until known
    for (GameObject* n = g; n; n = n->parent()) {
        if (const NodeInfo* known = cx.memo.Find(n)) {
            // Copied rather than pointed to, because a later Put may grow the memo and move its
            // entries.
            above = *known;
            break;
        }
        auto* c = n->GetComponent<Canvas>();
        cx.chain.push_back(n);
        cx.chainCanvas.push_back(c);
        if (c && c->enabled() && c->IsRootCanvas()) break;
    }
    NodeInfo info = above;
    // Goes from the highest object down, since each result builds on its parent's. If the climb
    // ran out of parents without finding a root canvas, the topmost object stays unreachable and
    // so does everything below it.
    for (size_t i = cx.chain.size(); i-- > 0;) {
        GameObject* n = cx.chain[i];
        const NodeInfo parent = info;
        info = NodeInfo{};
        info.key = n;
        auto* rt = n->GetComponent<RectTransform>();
        bool alive = rt && n->activeInHierarchy() && !n->IsDestroyed();
        Canvas* canvas = cx.chainCanvas[i];
        if (alive && canvas && canvas->enabled() && canvas->IsRootCanvas()) {
            auto at = std::find(cx.roots.begin(), cx.roots.end(), canvas);
            // A root canvas that is not in the list for this raycast makes its whole tree
            // unreachable; the rank is then not used.
            info.reachable = at != cx.roots.end();
            info.rootRank = static_cast<int>(at - cx.roots.begin());
            if (info.reachable) info.m = rt->LocalToScreen();
        } else if (bool hasParent = i + 1 < cx.chain.size() || above.key; alive && hasParent && parent.reachable) {
            info.reachable = true;
            info.rootRank = parent.rootRank;
            info.clippedAbove = parent.clipsBelow;
            info.m = parent.m * rt->LocalToParent();
        }
        // A group that lets touches through takes its whole subtree out, because children need a
        // reachable parent.
        if (info.reachable)
            if (auto* cg = n->GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->blocksRaycasts) info.reachable = false;
        if (info.reachable) {
            info.local = info.m.Inverse().Apply(cx.screen);
            // Clipping is inherited and never undone further down: a point outside an outer mask
            // stays clipped even if an inner mask contains it.
            info.clipsBelow = info.clippedAbove;
            if (auto* mask = n->GetComponent<RectMask>(); mask && mask->enabled() && !rt->rect().Contains(info.local))
                info.clipsBelow = true;
        }
        // Unreachable objects are stored too, so the next graphic below them stops climbing here.
        cx.memo.Put(info);
    }
    return info;
}

Graphic* RaycastWith(RaycastContext& cx, Vec2 screen);

// Objects from the root canvas down to `g`.
void PathOf(GameObject* g, std::vector<GameObject*>& out) {
    out.clear();
    for (GameObject* n = g; n; n = n->parent()) {
        out.push_back(n);
        // Stops at the same canvas as Info, so paths within one root canvas begin with the same
        // object.
        if (auto* c = n->GetComponent<Canvas>(); c && c->enabled() && c->IsRootCanvas()) break;
    }
    std::reverse(out.begin(), out.end());
}

size_t IndexIn(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* g) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == g) return i;
    return list.size();
}

size_t ComponentIndex(const Graphic* gr) {
    const auto& comps = gr->gameObject()->Components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == gr) return i;
    return comps.size();
}

// Whether `a` is drawn after (over) `b` within one root canvas: a parent's own
// graphics first, then its children in order.
bool DrawnAfter(RaycastContext& cx, Graphic* a, Graphic* b) {
    GameObject* ga = a->gameObject();
    GameObject* gb = b->gameObject();
    // Graphics on one object are drawn in component order.
    if (ga == gb) return ComponentIndex(a) > ComponentIndex(b);
    PathOf(ga, cx.pathA);
    PathOf(gb, cx.pathB);
    // Skips the shared ancestors; the first differing objects are siblings, and their order
    // decides. For Canvas/A/x against Canvas/B, A is compared with B and x plays no part.
    size_t i = 0;
    while (i < cx.pathA.size() && i < cx.pathB.size() && cx.pathA[i] == cx.pathB[i]) ++i;
    // a's path is used up first, so a sits on an ancestor of b and is drawn before it.
    if (i == cx.pathA.size()) return false;  // a is above b in the tree: b draws after
    if (i == cx.pathB.size()) return true;
    if (i == 0) return false;  // different roots (ranks decide before this)
    const auto& siblings = cx.pathA[i - 1]->children();
    return IndexIn(siblings, cx.pathA[i]) > IndexIn(siblings, cx.pathB[i]);
}

// Climbs from the hit object to the nearest enabled handler that pred accepts; on one object the
// first such component wins. The id returned is that of the handler's object, which Alive can
// check later without touching the handler's pointer.
template <typename Pred>
IPointerHandler* FindHandler(GameObject* from, Pred pred, uint64_t& id) {
    for (GameObject* g = from; g; g = g->parent())
        for (auto& comp : g->Components())
            if (comp->enabled())
                if (auto* h = dynamic_cast<IPointerHandler*>(comp.get()); h && pred(h)) {
                    id = g->Id();
                    return h;
                }
    return nullptr;
}

bool Alive(uint64_t id) { return id && World::Exists() && World::Get().IsAlive(id); }

bool IsUnder(GameObject* g, uint64_t ancestorId) {
    for (; g; g = g->parent())
        if (g->Id() == ancestorId) return true;
    return false;
}

}  // namespace

UiSystem::UiSystem() {
    // Lets Input ask whether a point is over the UI; the destructor takes the query back.
    Input::SetPointerOverUiQuery([](Vec2 p) { return PointerOverUi(p); });
}

UiSystem::~UiSystem() { Input::SetPointerOverUiQuery({}); }

UiSystem& UiSystem::Ensure(World& world) {
    if (auto* s = world.GetSystem<UiSystem>()) return *s;
    return *world.AddOwnedSystem<UiSystem>();
}

void UiSystem::AddTarget(Graphic* g) {
    // The slot is the index the graphic is about to get, which lets RemoveTarget work without a
    // search.
    g->_targetSlot = Targets().size();
    Targets().push_back(g);
}

void UiSystem::RemoveTarget(Graphic* g) {
    auto& v = Targets();
    size_t slot = g->_targetSlot;
    // The graphic must really be in the slot it remembers, so one that is not in the list is
    // ignored.
    if (slot >= v.size() || v[slot] != g) return;
    // The last graphic fills the gap and learns its new slot, which is possible because the list
    // has no order. Removing slot 1 of 4 moves the graphic from slot 3 to slot 1.
    v[slot] = v.back();
    v[slot]->_targetSlot = slot;
    v.pop_back();
}

Graphic* UiSystem::Raycast(Vec2 screen) {
    static RaycastContext shared;
    static bool busy = false;
    // A nested raycast on the shared context would overwrite the point, the memo and the lists the
    // outer one is still using.
    if (busy) {  // a hit test that raycasts again gets its own context
        RaycastContext own;
        return RaycastWith(own, screen);
    }
    busy = true;
    Graphic* g = RaycastWith(shared, screen);
    busy = false;
    return g;
}

namespace {
Graphic* RaycastWith(RaycastContext& cx, Vec2 screen) {
    cx.screen = screen;
    cx.memo.Begin();
    Canvas::RootCanvases(cx.roots);
    if (cx.roots.empty()) return nullptr;
    World* world = World::Exists() ? &World::Get() : nullptr;
    Graphic* best = nullptr;
    int bestRank = -1;
    const auto& targets = Targets();
    // Goes by index because a hit test may register a graphic, and a growing vector would
    // invalidate iterators.
    for (size_t i = 0; i < targets.size(); ++i) {
        Graphic* gr = targets[i];
        if (!gr->raycastTarget || !gr->enabled() || gr->IsDestroyed()) continue;
        GameObject* g = gr->gameObject();
        if (!g || g->world() != world || !g->activeInHierarchy()) continue;
        NodeInfo info = Info(cx, g);
        // A graphic in a canvas drawn below the best hit so far cannot win, so it is dropped
        // before the hit test and the costlier order check.
        if (!info.reachable || info.clippedAbove || info.rootRank < bestRank) continue;
        if (!gr->HitTest(info.local)) continue;
        // Within the same root canvas the later drawn graphic wins; one in a higher canvas
        // replaces the best hit without this check.
        if (best && info.rootRank == bestRank && !DrawnAfter(cx, gr, best)) continue;
        best = gr;
        bestRank = info.rootRank;
    }
    return best;
}
}  // namespace

// Returns the graphic under a finger, raycasting only when fresh is set or the stored hit no
// longer fits. Each finger id has one entry, which is overwritten in place.
Graphic* UiSystem::FingerHit(const Touch& t, bool fresh) {
    long long frame = Time::frameCount();
    uint64_t world = World::Exists() ? World::Get().Serial() : 0;
    auto& hits = FingerHits();
    for (auto& h : hits) {
        if (h.fingerId != t.fingerId) continue;
        // A hit is reused only within the same frame and world and at the same position. A stored
        // miss is returned as it is, while a stored graphic is checked again, starting with its
        // object's id before the pointer is followed.
        if (!fresh && h.frame == frame && h.world == world && h.position == t.position) {
            if (!h.graphic) return nullptr;
            // Still there and still taking touches (hidden since: work it out again).
            if (World::Exists() && World::Get().IsAlive(h.objectId) && !h.graphic->IsDestroyed() &&
                h.graphic->enabled() && h.graphic->raycastTarget && h.graphic->gameObject()->activeInHierarchy())
                return h.graphic;
        }
        h.graphic = Raycast(t.position);
        h.objectId = h.graphic ? h.graphic->gameObject()->Id() : 0;
        h.frame = frame;
        h.world = world;
        h.position = t.position;
        return h.graphic;
    }
    Graphic* g = Raycast(t.position);
    hits.push_back({t.fingerId, t.position, frame, world, g, g ? g->gameObject()->Id() : 0});
    return g;
}

std::vector<UiSystem::CachedHit>& UiSystem::FingerHits() {
    static std::vector<CachedHit> hits;
    return hits;
}

bool UiSystem::PointerOverUi(Vec2 screen) {
    // A finger's own position: its hit of this frame, shared by every caller.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        if (t.position == screen) return FingerHit(t, false) != nullptr;
    }
    // A point that matches no touch exactly is raycast on each call.
    return Raycast(screen) != nullptr;
}

UiSystem::FingerState* UiSystem::FindFinger(int fingerId) {
    for (auto& f : _fingers)
        if (f.active && f.data.fingerId == fingerId) return &f;
    return nullptr;
}

void UiSystem::Begin(const Touch& t) {
    // Slots are reused (with their lists), so a touch allocates nothing.
    FingerState* slot = FindFinger(t.fingerId);
    for (size_t i = 0; !slot && i < _fingers.size(); ++i)
        if (!_fingers[i].active) slot = &_fingers[i];
    if (!slot) slot = &_fingers.emplace_back();
    FingerState& f = *slot;
    f.dragChain.clear();
    // Carries the list's memory across the reset of the slot; plain assignment of a new state
    // would drop it.
    auto chain = std::move(f.dragChain);
    f = FingerState{};
    f.dragChain = std::move(chain);
    f.active = true;
    f.data.fingerId = t.fingerId;
    f.data.position = f.data.pressPosition = t.position;
    // Forced fresh so that the press goes by the UI as it is now; the result is also stored for
    // PointerOverUi calls later in the frame.
    Graphic* g = FingerHit(t, true);
    if (!g) return;
    f.data.hit = g->gameObject();
    // Press and drag handlers are looked up separately: for a button inside a scroll view, the
    // button takes the press and the ScrollRect the drag.
    f.press = FindHandler(f.data.hit, [](IPointerHandler* h) { return h->TakesPress(); }, f.pressId);
    f.drag = FindHandler(f.data.hit, [](IPointerHandler* h) { return h->TakesDrag(); }, f.dragId);
    // Collects the drag handlers from the inside out, so that Move can pick one once the direction
    // is known.
    for (GameObject* g = f.data.hit; g; g = g->parent())
        for (auto& comp : g->Components())
            if (comp->enabled())
                if (auto* h = dynamic_cast<IPointerHandler*>(comp.get()); h && h->TakesDrag())
                    f.dragChain.push_back({h, g->Id()});
    if (f.press) f.press->OnPointerDown(f.data);
    // A control such as a slider, which takes both press and drag, starts its drag at once and
    // skips the distance threshold.
    if (f.drag && f.drag == f.press && f.drag->DragsImmediately()) {
        f.data.dragging = true;
        f.drag->OnBeginDrag(f.data);
    }
}

void UiSystem::Move(const Touch& t) {
    FingerState* slot = FindFinger(t.fingerId);
    if (!slot) return;
    FingerState& f = *slot;
    f.data.delta = t.position - f.data.position;
    f.data.position = t.position;
    if (f.drag && !Alive(f.dragId)) f.drag = nullptr;
    if (f.press && !Alive(f.pressId)) f.press = nullptr;
    if (!f.drag) return;
    if (!f.data.dragging) {
        // Measured from the press position and not from the last one, so a slow movement adds up
        // until it counts as a drag.
        if (Vec2::Distance(t.position, f.data.pressPosition) < dragThreshold) return;
        // The nearest handler that takes a drag in this direction.
        Vec2 moved = t.position - f.data.pressPosition;
        // The choice is made once per touch. A move of (30, 5) is refused by a vertical-only
        // ScrollRect, since 5 < 30, and offered to the next handler outwards. If none accepts,
        // this finger drags nothing until it lifts, but its press stays and can still become a
        // click.
        f.drag = nullptr;
        for (auto& [h, id] : f.dragChain)
            if (Alive(id) && h->AcceptsDrag(moved)) {
                f.drag = h;
                f.dragId = id;
                break;
            }
        if (!f.drag) return;
        f.data.dragging = true;
        // The drag takes the finger from the pressed control, which gets a cancel and later
        // neither OnPointerUp nor a click. A control that handles both keeps its press.
        if (f.press && f.press != f.drag) {
            f.press->OnPointerCancel(f.data);
            f.press = nullptr;
        }
        f.drag->OnBeginDrag(f.data);
    }
    f.drag->OnDrag(f.data);
}

void UiSystem::End(const Touch& t) {
    FingerState* slot = FindFinger(t.fingerId);
    if (!slot) return;
    FingerState& f = *slot;
    f.active = false;
    f.data.delta = t.position - f.data.position;
    f.data.position = t.position;
    if (f.drag && Alive(f.dragId) && f.data.dragging) {
        // Movement that arrives together with the lift is delivered before the drag ends.
        if (f.data.delta.SqrLength() > 0) f.drag->OnDrag(f.data);
        f.drag->OnEndDrag(f.data);
    }
    // Not reached by a press that a drag has cancelled, because Move cleared it.
    if (f.press && Alive(f.pressId)) {
        f.press->OnPointerUp(f.data);
        // A click needs the finger to lift over the pressed control.
        Graphic* g = Raycast(t.position);
        // Hitting a child, such as a button's label, counts as the control itself. The object is
        // checked again because OnPointerUp may have destroyed it.
        if (g && IsUnder(g->gameObject(), f.pressId) && Alive(f.pressId)) f.press->OnPointerClick(f.data);
    }
}

void UiSystem::PreUpdate() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began: Begin(t); break;
            case TouchPhase::Moved: Move(t); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: End(t); break;
        }
    }
    // Fingers that vanished without an end (Input::Reset).
    for (auto& f : _fingers)
        if (f.active && !Input::FindTouch(f.data.fingerId)) f.active = false;
}

void UiSystem::LateUpdate() { Canvas::UpdateAllLayouts(); }

void UiSystem::OnSceneUnloading() {
    // Fingers are dropped without cancel or end calls to their handlers. A touch still held is
    // then ignored by Move and End until it begins anew, and the slots stay for reuse.
    for (auto& f : _fingers) f.active = false;
}

}  // namespace Engine::Ui
