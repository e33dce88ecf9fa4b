#pragma once
#include <map>
#include <vector>

#include "engine/core/Input.h"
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

    /// The topmost raycast-target graphic under a screen point (nullptr = none).
    static Graphic* Raycast(Vec2 screen);
    /// Screen movement that turns a press into a drag.
    float dragThreshold = 8;

private:
    struct FingerState {
        PointerEventData data;
        IPointerHandler* press = nullptr;
        uint64_t pressId = 0;
        IPointerHandler* drag = nullptr;
        uint64_t dragId = 0;
        // Every drag handler above the touched graphic, nearest first (chosen by direction).
        std::vector<std::pair<IPointerHandler*, uint64_t>> dragChain;
    };
    void Begin(const Touch& t);
    void Move(const Touch& t);
    void End(const Touch& t);
    std::map<int, FingerState> _fingers;
};

}  // namespace Engine::Ui
