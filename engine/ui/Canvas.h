#pragma once
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Ui {

/// Root of a UI tree. Screen-space canvases draw over the world, lowest
/// sortingOrder first; the canvas area is the reference resolution scaled to
/// the screen: Expand (the default) keeps the whole reference area on screen and
/// adds room along the longer side; MatchWidthOrHeight blends the two
/// (matchWidthOrHeight: 0 = match width, 1 = match height).
/// A world-space canvas is placed at its Transform and drawn among the world's
/// renderers (sortingLayer/sortingOrder), `worldUnitsPerUnit` world units per canvas unit.
class Canvas : public ComponentT<Canvas, Renderer> {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    enum class ScreenMatch { Expand, MatchWidthOrHeight };
    ScreenMatch screenMatch = ScreenMatch::Expand;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    /// A nested canvas with overrideSorting draws in its own pass at its sortingOrder.
    bool overrideSorting = false;
    float worldUnitsPerUnit = 0.01f;
    Vec2 worldSize{100, 100};  // canvas units of a world-space canvas

    Canvas();

    /// Canvas units -> screen pixels.
    float scaleFactor() const;
    /// Size of the canvas area in canvas units.
    Vec2 size() const;
    /// Root canvas space (origin bottom-left, y up) -> screen pixels.
    Affine2 CanvasToScreen() const;
    /// True for a canvas that starts its own draw pass.
    bool IsRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Draw(Painter& painter, const Affine2& worldToScreen) override;
    bool IsScreenOverlay() const override { return renderMode == RenderMode::ScreenSpaceOverlay; }
    bool DrawsChildren() const override { return true; }
    /// Draws this canvas's tree (screen-space).
    void DrawOverlay(Painter& painter);

    /// Enabled root canvases, in draw order (lowest sortingOrder first).
    static std::vector<Canvas*> RootCanvases();
    /// The same, into a list the caller keeps.
    static void RootCanvases(std::vector<Canvas*>& out);
    /// Runs the layout groups and fitters of every canvas now.
    static void UpdateAllLayouts();
};

/// Fades and locks a subtree: alpha multiplies down the tree; non-interactable
/// groups disable their Selectables; blocksRaycasts = false lets touches through.
class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Clips the drawing of its children to its rectangle (scroll viewports).
class RectMask : public ComponentT<RectMask> {};

/// Combined state of the CanvasGroups above (and on) an object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* obj);

}  // namespace Engine::Ui
