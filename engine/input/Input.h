#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen; positions are screen pixels, y down.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// A raw input event as a backend, a script or a bot queues it (screen pixels).
struct InputEvent {
    enum class Kind : uint8_t { Down, Move, Up, Back } kind = Kind::Down;
    int finger = 0;
    Vec2 pos;
};

/// Everything input carries from one frame into the next: the live touches,
/// events held over to the next frame, and the back key.
struct InputSnapshot {
    std::vector<Touch> touches;
    std::vector<InputEvent> carry;
    bool back = false;
};

/// Touch and key input of the current frame. Backends queue raw events;
/// the input system turns them into per-frame phases before Update.
class Input {
public:
    static int touchCount();
    static const Touch& GetTouch(int index);
    static std::optional<Touch> FindTouch(int fingerId);
    /// The back key (Escape, the phone's back button) was pressed this frame.
    static bool backKeyDown();
    /// Mouse wheel notches turned this frame (up positive) and where the pointer was.
    /// Window only: not part of recorded input.
    static float wheelNotches();
    static Vec2 wheelPosition();

    // Raw events from a backend or a script (screen pixels).
    static void FingerDown(int fingerId, Vec2 pos);
    static void FingerMove(int fingerId, Vec2 pos);
    static void FingerUp(int fingerId, Vec2 pos);
    static void PressBackKey();
    static void Wheel(Vec2 pos, float notches);
    /// Forgets every finger and queued event (scene tests).
    static void Reset();

    /// "Is this screen point over a UI control": answered by the UI layer.
    static void SetPointerOverUiQuery(std::function<bool(Vec2)> query);
    static bool IsPointerOverUI(Vec2 screenPos);
    static bool IsTouchOverUI(int fingerId);

    /// Applies queued events: called once per frame before Update.
    static void ProcessFrame();

    /// Sees, and may rewrite, the events queued for a frame just before
    /// ProcessFrame applies them (a recorder keeps them; a replay puts the
    /// recorded ones in their place). One hook at a time; {} removes it.
    static void SetFrameEventHook(std::function<void(std::vector<InputEvent>& queued)> hook);
    static InputSnapshot Snapshot();
    /// Replaces the carried state; queued events are dropped.
    static void Restore(const InputSnapshot& snapshot);
};

/// Steps Input::ProcessFrame at the start of every frame.
class InputSystem : public System {
public:
    void PreUpdate() override { Input::ProcessFrame(); }
};

/// A script of touches for headless runs. One event per line:
/// `<seconds> <finger> <down|move|up|back> [x y]`; '#' starts a comment.
class InputScript {
public:
    struct Event {
        double time = 0;
        int finger = 0;
        enum class Kind { Down, Move, Up, Back } kind = Kind::Down;
        Vec2 pos;
    };
    /// Parses; on a bad line returns nullopt and sets `error`.
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    /// Queues every event due at or before `now` (real seconds since start).
    void Feed(double now);
    bool Finished() const { return _next >= _events.size(); }
    const std::vector<Event>& Events() const { return _events; }

private:
    std::vector<Event> _events;
    size_t _next = 0;
};

}  // namespace Engine
