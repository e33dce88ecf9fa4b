#pragma once
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace Engine::Ui {

/// Routes touches to the UI before gameplay sees them, answers
/// Input::IsPointerOverUI, and runs the layouts each frame.
class UiSystem : public System {
public:
    UiSystem();
    ~UiSystem() override;
    /// The world's UI system, added after the systems already there when missing.
    static UiSystem& Ensure(World& world);

    void PreUpdate() override;
    void LateUpdate() override;
    void OnSceneUnloading() override;

    /// The topmost raycast-target graphic under a screen point (nullptr = none),
    /// found over the flat list of graphics (not a walk of the UI tree).
    static Graphic* Raycast(Vec2 screen);
    /// Input::IsPointerOverUI: a finger's position is hit-tested once per frame
    /// and the answer shared by every caller; other points are tested afresh.
    static bool PointerOverUi(Vec2 screen);
    /// Graphics register themselves for raycasts while they exist.
    static void AddTarget(Graphic* g);
    static void RemoveTarget(Graphic* g);
    /// Screen movement that turns a press into a drag.
    float dragThreshold = 8;

private:
    struct CachedHit {
        int fingerId = 0;
        Vec2 position;
        long long frame = -1;
        uint64_t world = 0;
        Graphic* graphic = nullptr;
        uint64_t objectId = 0;
    };
    static std::vector<CachedHit>& FingerHits();
    /// The finger's hit of this frame (worked out again when `fresh`).
    static Graphic* FingerHit(const Touch& t, bool fresh);

    struct FingerState {
        bool active = false;
        PointerEventData data;
        IPointerHandler* press = nullptr;
        uint64_t pressId = 0;
        IPointerHandler* drag = nullptr;
        uint64_t dragId = 0;
        // Every drag handler above the touched graphic, nearest first (chosen by direction).
        std::vector<std::pair<IPointerHandler*, uint64_t>> dragChain;
    };
    FingerState* FindFinger(int fingerId);
    void Begin(const Touch& t);
    void Move(const Touch& t);
    void End(const Touch& t);
    std::vector<FingerState> _fingers;  // slots, reused
};

}  // namespace Engine::Ui
