#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace Engine::Ui {
namespace {

struct Hit {
    Graphic* graphic = nullptr;
};

void RaycastTree(GameObject* g, Vec2 screen, const Affine2& parentM, bool isRoot, Hit& hit) {
    if (!g->activeInHierarchy() || g->IsDestroyed()) return;
    if (!isRoot)
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled() && c->IsRootCanvas()) return;
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->blocksRaycasts) return;
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) return;
    Affine2 m = isRoot ? parentM : parentM * rt->LocalToParent();
    Vec2 local = m.Inverse().Apply(screen);
    for (auto& comp : g->Components()) {
        auto* gr = dynamic_cast<Graphic*>(comp.get());
        if (gr && gr->enabled() && gr->raycastTarget && gr->HitTest(local)) hit.graphic = gr;
    }
    if (auto* mask = g->GetComponent<RectMask>(); mask && mask->enabled() && !rt->rect().Contains(local)) return;
    for (auto& ch : g->children()) RaycastTree(ch.get(), screen, m, false, hit);
}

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
    Input::SetPointerOverUiQuery([](Vec2 p) { return Raycast(p) != nullptr; });
}

UiSystem::~UiSystem() { Input::SetPointerOverUiQuery({}); }

UiSystem& UiSystem::Ensure(World& world) {
    if (auto* s = world.GetSystem<UiSystem>()) return *s;
    return *world.AddOwnedSystem<UiSystem>();
}

Graphic* UiSystem::Raycast(Vec2 screen) {
    static std::vector<Canvas*> scratch;  // reused: this runs several times a frame
    static bool busy = false;
    std::vector<Canvas*> local;
    auto& canvases = busy ? local : scratch;
    bool was = busy;
    busy = true;
    Canvas::RootCanvases(canvases);
    Graphic* found = nullptr;
    for (auto it = canvases.rbegin(); it != canvases.rend() && !found; ++it) {
        Canvas* c = *it;
        auto* rt = c->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        Hit hit;
        RaycastTree(c->gameObject(), screen, rt->LocalToScreen(), true, hit);
        found = hit.graphic;
    }
    busy = was;
    return found;
}

void UiSystem::Begin(const Touch& t) {
    FingerState f;
    f.data.fingerId = t.fingerId;
    f.data.position = f.data.pressPosition = t.position;
    Graphic* g = Raycast(t.position);
    if (!g) {
        _fingers[t.fingerId] = f;
        return;
    }
    f.data.hit = g->gameObject();
    f.press = FindHandler(f.data.hit, [](IPointerHandler* h) { return h->TakesPress(); }, f.pressId);
    f.drag = FindHandler(f.data.hit, [](IPointerHandler* h) { return h->TakesDrag(); }, f.dragId);
    for (GameObject* g = f.data.hit; g; g = g->parent())
        for (auto& comp : g->Components())
            if (comp->enabled())
                if (auto* h = dynamic_cast<IPointerHandler*>(comp.get()); h && h->TakesDrag())
                    f.dragChain.push_back({h, g->Id()});
    if (f.press) f.press->OnPointerDown(f.data);
    if (f.drag && f.drag == f.press && f.drag->DragsImmediately()) {
        f.data.dragging = true;
        f.drag->OnBeginDrag(f.data);
    }
    _fingers[t.fingerId] = f;
}

void UiSystem::Move(const Touch& t) {
    auto it = _fingers.find(t.fingerId);
    if (it == _fingers.end()) return;
    FingerState& f = it->second;
    f.data.delta = t.position - f.data.position;
    f.data.position = t.position;
    if (f.drag && !Alive(f.dragId)) f.drag = nullptr;
    if (f.press && !Alive(f.pressId)) f.press = nullptr;
    if (!f.drag) return;
    if (!f.data.dragging) {
        if (Vec2::Distance(t.position, f.data.pressPosition) < dragThreshold) return;
        // The nearest handler that takes a drag in this direction.
        Vec2 moved = t.position - f.data.pressPosition;
        f.drag = nullptr;
        for (auto& [h, id] : f.dragChain)
            if (Alive(id) && h->AcceptsDrag(moved)) {
                f.drag = h;
                f.dragId = id;
                break;
            }
        if (!f.drag) return;
        f.data.dragging = true;
        if (f.press && f.press != f.drag) {
            f.press->OnPointerCancel(f.data);
            f.press = nullptr;
        }
        f.drag->OnBeginDrag(f.data);
    }
    f.drag->OnDrag(f.data);
}

void UiSystem::End(const Touch& t) {
    auto it = _fingers.find(t.fingerId);
    if (it == _fingers.end()) return;
    FingerState f = it->second;
    _fingers.erase(it);
    f.data.delta = t.position - f.data.position;
    f.data.position = t.position;
    if (f.drag && Alive(f.dragId) && f.data.dragging) {
        if (f.data.delta.SqrLength() > 0) f.drag->OnDrag(f.data);
        f.drag->OnEndDrag(f.data);
    }
    if (f.press && Alive(f.pressId)) {
        f.press->OnPointerUp(f.data);
        // A click needs the finger to lift over the pressed control.
        Graphic* g = Raycast(t.position);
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
    for (auto it = _fingers.begin(); it != _fingers.end();) {
        if (!Input::FindTouch(it->first)) it = _fingers.erase(it);
        else ++it;
    }
}

void UiSystem::LateUpdate() { Canvas::UpdateAllLayouts(); }

void UiSystem::OnSceneUnloading() { _fingers.clear(); }

}  // namespace Engine::Ui
