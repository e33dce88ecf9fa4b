/*
 * Keeps the list of enabled canvases, lays out the UI under them and draws it, one pass per root
 * canvas. Drawing walks down from a root, passing the matrix and alpha to the children. Layout
 * goes the other way: layout groups are gathered per root and run children first, so a parent
 * group sees sizes its children have already settled. Canvases enter the shared list when enabled
 * and leave it when disabled or destroyed, and both the pass order and the layout run start from
 * that list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace Engine::Ui {
namespace {
// Non-owning pointers in the order of enabling, which also settles the draw order of canvases with
// equal sortingOrder.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> v;
    return v;
}

Affine2 MainCameraWorldToScreen() {
    Camera* cam = Camera::main();
    if (!cam) return {};
    return CameraWorldToScreen(*cam, Screen::width(), Screen::height());
}

// For the root, `parentM` already is its own matrix, so LocalToParent is applied only below it. An
// object without a RectTransform ends its branch: its children are not drawn either.
void DrawTree(GameObject* g, Painter& painter, const Affine2& parentM, float parentAlpha, bool isRoot) {
    if (!g->activeInHierarchy() || g->IsDestroyed()) return;
    // The root is exempt, or its own pass would end here. Other root canvases in the tree are
    // skipped so they are not drawn twice.
    if (!isRoot)
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled() && c->IsRootCanvas()) return;  // own pass
    float alpha = parentAlpha;
    // With 0.5 from above and a group alpha of 0.4 the subtree gets 0.2, or 0.4 if the group
    // ignores its parents.
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled())
        alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) return;
    Affine2 m = isRoot ? parentM : parentM * rt->LocalToParent();
    // Only the object's own components are skipped when it is faded out. The walk goes on, since a
    // group further down with ignoreParentGroups can be visible again.
    if (alpha > 0.001f) {
        for (auto& comp : g->Components()) {
            if (!comp->enabled()) continue;
            if (auto* gr = dynamic_cast<Graphic*>(comp.get())) gr->DrawGraphic(painter, m, alpha);
            else if (auto* r = dynamic_cast<Renderer*>(comp.get()); r && !dynamic_cast<Canvas*>(r))
                r->DrawInUi(painter, m, alpha);
        }
    }
    // The clip is pushed after the object's own components are drawn, so it affects only the
    // children. The matrix may flip y, hence min and fabs to get a non-negative size.
    bool clip = false;
    if (auto* mask = g->GetComponent<RectMask>(); mask && mask->enabled()) {
        Rect r = rt->rect();
        Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
        painter.PushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        clip = true;
    }
    for (auto& ch : g->children()) DrawTree(ch.get(), painter, m, alpha, false);
    if (clip) painter.PopClip();
}

// The layout groups under one root canvas, in the order a walk of its tree
// meets them: children before their parent, siblings in order, an object's
// groups in component order. Found from the list of groups, not by a walk of
// every UI object each frame.
struct LayoutOrder {
    // All entries share `keys` rather than owning a list each. A group on the first child of the
    // root's second child has the keys 1, 0 and keyLength 2.
    struct Entry {
        LayoutGroup* group;
        size_t keyAt, keyLength;  // sibling indices from the root down, in `keys`
        size_t component;
    };
    std::vector<Entry> entries;
    std::vector<size_t> keys;
    std::vector<GameObject*> path;

    static size_t IndexIn(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* g) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == g) return i;
        return list.size();
    }

    void Collect(GameObject* root) {
        entries.clear();
        keys.clear();
        for (LayoutGroup* lg : LayoutGroup::All()) {
            if (lg->IsDestroyed() || !lg->enabled()) continue;
            GameObject* g = lg->gameObject();
            path.clear();
            bool under = false;
            // The climb must reach the root through active objects only, otherwise the group is
            // left out. The root itself is not put in `path`, so a group on it has keyLength 0 and
            // sorts last.
            for (GameObject* n = g; n; n = n->parent()) {
                if (!n->activeInHierarchy()) break;
                if (n == root) {
                    under = true;
                    break;
                }
                path.push_back(n);
            }
            if (!under) continue;
            Entry e{lg, keys.size(), path.size(), 0};
            // `path` runs from the group upwards, so it is read backwards to store the keys root
            // first.
            for (size_t i = path.size(); i-- > 0;)
                keys.push_back(IndexIn(path[i]->parent()->children(), path[i]));
            const auto& comps = g->Components();
            while (e.component < comps.size() && comps[e.component].get() != lg) ++e.component;
            entries.push_back(e);
        }
        // Few groups: an insertion sort needs no buffer.
        for (size_t i = 1; i < entries.size(); ++i)
            for (size_t j = i; j > 0 && Before(entries[j], entries[j - 1]); --j) std::swap(entries[j], entries[j - 1]);
    }

    // Keys 0 come before 1, 0 because the first index differs. Keys 1, 0 come before 1 because the
    // shorter key is a prefix, meaning an ancestor.
    bool Before(const Entry& a, const Entry& b) const {
        size_t n = std::min(a.keyLength, b.keyLength);
        for (size_t i = 0; i < n; ++i) {
            size_t ka = keys[a.keyAt + i], kb = keys[b.keyAt + i];
            if (ka != kb) return ka < kb;
        }
        if (a.keyLength != b.keyLength) return a.keyLength > b.keyLength;  // a child before its parent
        return a.component < b.component;
    }
};

// The state is checked again because Collect read it before the earlier groups of this loop ran.
void LayoutTree(LayoutOrder& order, GameObject* root) {
    order.Collect(root);
    for (auto& e : order.entries)
        if (!e.group->IsDestroyed() && e.group->enabled()) e.group->Layout();
}
}  // namespace

Canvas::Canvas() { sortingLayer = "UI"; }

void Canvas::Awake() {
    RectOf(gameObject());
    if (World::Exists()) UiSystem::Ensure(World::Get());
}
void Canvas::OnEnable() { Enabled().push_back(this); }
void Canvas::OnDisable() { std::erase(Enabled(), this); }
// Erasing a canvas that OnDisable has already taken out does nothing.
void Canvas::OnDestroy() { std::erase(Enabled(), this); }

// Looks at the direct parent only: without a RectTransform there, the canvas is a root whatever
// overrideSorting says.
bool Canvas::IsRootCanvas() const {
    GameObject* p = gameObject()->parent();
    if (!p || !p->GetComponent<RectTransform>()) return true;
    return overrideSorting;
}

// For a 1080x1920 reference on a 2160x4800 screen the ratios are 2 and 2.5. Expand takes 2, so
// size() gives 1080x2400: the whole reference plus 480 units of height. The max with 1 keeps a
// zero reference from dividing.
float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (screenMatch == ScreenMatch::Expand)
        return std::min(w / std::max(1.0f, referenceResolution.x), h / std::max(1.0f, referenceResolution.y));
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1, where
    // a plain average would give 1.25.
    float lw = std::log2(w / std::max(1.0f, referenceResolution.x));
    float lh = std::log2(h / std::max(1.0f, referenceResolution.y));
    return std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
}

Vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) return worldSize;
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Affine2 Canvas::CanvasToScreen() const {
    if (renderMode == RenderMode::WorldSpace) {
        const Transform& t = gameObject()->transform();
        // Read from right to left: the canvas centre moves to the origin, then the object's
        // transform places it in the world, then the main camera maps it to pixels.
        Vec2 s = size();
        return MainCameraWorldToScreen() * Affine2::TRS(t.position(), t.rotation(), t.lossyScale() * worldUnitsPerUnit) *
               Affine2::Translate({-s.x / 2, -s.y / 2});
    }
    float s = scaleFactor();
    // Canvas y points up and screen y down, so y is negated and canvas y = 0 lands on the bottom
    // edge of the screen.
    return {s, 0, 0, -s, 0, static_cast<float>(Screen::height())};
}

void Canvas::DrawOverlay(Painter& painter) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    DrawTree(gameObject(), painter, rt->LocalToScreen(), 1, true);
}

// A nested canvas that is not a root returns at once, because the walk of the tree above it draws
// its objects.
void Canvas::Draw(Painter& painter, const Affine2& worldToScreen) {
    if (!IsRootCanvas()) return;
    if (renderMode == RenderMode::WorldSpace) {
        // Drawn by each camera: the root's own space is centred on the object.
        const Transform& t = gameObject()->transform();
        // Uses the matrix of the camera being drawn, unlike CanvasToScreen, which takes the main
        // camera.
        DrawTree(gameObject(), painter, worldToScreen * Affine2::TRS(t.position(), t.rotation(), t.lossyScale() * worldUnitsPerUnit),
                 1, true);
        return;
    }
    DrawOverlay(painter);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    RootCanvases(out);
    return out;
}

// `out` is cleared but keeps its capacity, so a caller that reuses the list seldom allocates.
void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled())
        if (c->gameObject()->activeInHierarchy() && !c->gameObject()->IsDestroyed() && c->IsRootCanvas() &&
            (!World::Exists() || World::Get().IsAlive(c->gameObject()->Id())))
            out.push_back(c);
    // Stable insertion sort by order: few canvases, and no buffer to allocate.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

void Canvas::UpdateAllLayouts() {
    static std::vector<Canvas*> scratch;
    static LayoutOrder sharedOrder;
    static bool busy = false;
    std::vector<Canvas*> local;
    LayoutOrder localOrder;
    // Without separate lists, a nested call would clear the roots and entries the outer call is
    // still looping over.
    auto& roots = busy ? local : scratch;  // a layout that lays out again gets its own lists
    auto& order = busy ? localOrder : sharedOrder;
    bool was = busy;
    busy = true;
    RootCanvases(roots);
    if (!LayoutGroup::All().empty())
        for (size_t i = 0; i < roots.size(); ++i) LayoutTree(order, roots[i]->gameObject());
    // Restores the earlier value instead of false, so after a nested call the outer one still
    // counts as busy.
    busy = was;
}

// Starts at the object itself; null gives the default state. Disabled groups are passed over,
// along with their ignoreParentGroups.
GroupState GroupStateOf(const GameObject* obj) {
    GroupState s;
    for (const GameObject* g = obj; g; g = g->parent()) {
        auto* cg = g->GetComponent<CanvasGroup>();
        if (!cg || !cg->enabled()) continue;
        s.alpha *= cg->alpha;
        s.interactable = s.interactable && cg->interactable;
        s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
        // Comes after the group's own values are merged: it cuts off the groups above, not itself.
        if (cg->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace Engine::Ui
