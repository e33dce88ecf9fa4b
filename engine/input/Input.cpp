/*
 * Turns raw finger, back key and wheel events into one steady view of input per frame. The static
 * Input calls share one state object: backends and scripts append to its queue, and ProcessFrame
 * empties that queue into touches, whose phases the getters report until the next frame. An event
 * that would hide a phase just set is carried into the following frame. InputScript parses timed
 * text lines and feeds them through the same queueing calls.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <sstream>

namespace Engine {
namespace {
using RawEvent = InputEvent;
struct InputState {
    std::vector<Touch> touches;
    std::vector<RawEvent> queue;
    std::vector<RawEvent> carry;
    std::vector<RawEvent> frameEvents;  // reused each frame
    bool back = false;
    float wheelPending = 0, wheel = 0;  // notches, up positive
    Vec2 wheelPendingAt, wheelAt;
    std::function<bool(Vec2)> overUi;
    std::function<void(std::vector<InputEvent>&)> hook;
};
// Built on first call, so it is ready even during static initialisation. Nothing here locks, so
// queueing and ProcessFrame have to share a thread.
InputState& Inputs() {
    static InputState s;
    return s;
}
// The pointer leads into the touches vector and goes stale once that vector grows or is erased
// from. A touch that Ended this frame is still found.
Touch* FindLive(int id) {
    for (auto& t : Inputs().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(Inputs().touches.size()); }
// An index out of range throws std::out_of_range; a negative one does too, as the cast makes it
// huge.
const Touch& Input::GetTouch(int i) { return Inputs().touches.at(static_cast<size_t>(i)); }
std::optional<Touch> Input::FindTouch(int id) {
    if (Touch* t = FindLive(id)) return *t;
    return std::nullopt;
}
bool Input::backKeyDown() { return Inputs().back; }
float Input::wheelNotches() { return Inputs().wheel; }
Vec2 Input::wheelPosition() { return Inputs().wheelAt; }
// Notches add up until the next frame while the last position wins: +1 then -3 reads as -2 at the
// second place.
void Input::Wheel(Vec2 pos, float notches) {
    Inputs().wheelPending += notches;
    Inputs().wheelPendingAt = pos;
}

void Input::FingerDown(int id, Vec2 p) { Inputs().queue.push_back({RawEvent::Kind::Down, id, p}); }
void Input::FingerMove(int id, Vec2 p) { Inputs().queue.push_back({RawEvent::Kind::Move, id, p}); }
void Input::FingerUp(int id, Vec2 p) { Inputs().queue.push_back({RawEvent::Kind::Up, id, p}); }
void Input::PressBackKey() { Inputs().queue.push_back({RawEvent::Kind::Back, 0, {}}); }
// The UI query and the event hook survive the wipe; wheel and back key state do not.
void Input::Reset() {
    auto q = std::move(Inputs().overUi);
    auto h = std::move(Inputs().hook);
    Inputs() = InputState{};
    Inputs().overUi = std::move(q);
    Inputs().hook = std::move(h);
}

void Input::SetFrameEventHook(std::function<void(std::vector<InputEvent>&)> hook) { Inputs().hook = std::move(hook); }

InputSnapshot Input::Snapshot() { return {Inputs().touches, Inputs().carry, Inputs().back}; }

void Input::Restore(const InputSnapshot& snapshot) {
    auto& s = Inputs();
    s.touches = snapshot.touches;
    s.carry = snapshot.carry;
    s.back = snapshot.back;
    s.queue.clear();
}

void Input::SetPointerOverUiQuery(std::function<bool(Vec2)> q) { Inputs().overUi = std::move(q); }
bool Input::IsPointerOverUI(Vec2 p) { return Inputs().overUi && Inputs().overUi(p); }
bool Input::IsTouchOverUI(int id) {
    Touch* t = FindLive(id);
    return t && IsPointerOverUI(t->position);
}

void Input::ProcessFrame() {
    auto& s = Inputs();
    s.back = false;
    s.wheel = s.wheelPending;
    s.wheelAt = s.wheelPendingAt;
    s.wheelPending = 0;
    // Ended touches were readable for one frame and leave before new events apply, so a reused
    // finger id starts a fresh touch.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Runs before the carried events are merged in, so the hook sees an event in the frame it was
    // queued and not again when it was held over.
    if (s.hook) s.hook(s.queue);
    std::vector<RawEvent>& events = s.frameEvents;
    // The loop below refills carry while it reads, so it works on a separate list, with the older
    // events in front.
    events.assign(s.carry.begin(), s.carry.end());
    s.carry.clear();
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        const RawEvent& e = events[i];
        // Once one event of a finger waits for the next frame, its later ones
        // wait too, so a finger's events keep their order (two quick taps stay two).
        if (e.kind != RawEvent::Kind::Back &&
            std::any_of(s.carry.begin(), s.carry.end(), [&](const RawEvent& c) { return c.finger == e.finger; })) {
            s.carry.push_back(e);
            continue;
        }
        Touch* t = FindLive(e.finger);
        switch (e.kind) {
            case RawEvent::Kind::Back: s.back = true; break;
            case RawEvent::Kind::Down:
                // A second Down for a finger already touching acts as a move and leaves the phase
                // alone.
                if (t && t->phase != TouchPhase::Ended) {
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                } else if (!t) {
                    s.touches.push_back({e.finger, e.pos, {}, TouchPhase::Began});
                } else {
                    // The finger lifted earlier in this frame. Down, up, down, up queued together
                    // thus give Began, Ended, Began, Ended over four frames.
                    s.carry.push_back(e);
                }
                break;
            case RawEvent::Kind::Move:
                if (!t) break;
                if (t->phase == TouchPhase::Ended) {
                    s.carry.push_back(e);
                    break;
                }
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                // Began outranks Moved: a down at x 10 and a move to 14 in one frame read as Began
                // at 14 with a delta of 4.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                break;
            case RawEvent::Kind::Up:
                if (!t) break;
                if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) {
                    // A finger lifted in the frame it touched ends in the next frame.
                    s.carry.push_back(e);
                    break;
                }
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->phase = TouchPhase::Ended;
                break;
        }
    }
}

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Cut before parsing, so a comment may follow an event; blank lines are skipped but still
        // counted for the error messages.
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream ls(line);
        std::string first;
        if (!(ls >> first)) continue;
        Event e;
        std::string kind;
        try {
            e.time = std::stod(first);
        } catch (...) {
            error = "line " + std::to_string(lineNo) + ": bad time '" + first + "'";
            return std::nullopt;
        }
        if (!(ls >> e.finger >> kind)) {
            error = "line " + std::to_string(lineNo) + ": expected '<seconds> <finger> <down|move|up|back> [x y]'";
            return std::nullopt;
        }
        if (kind == "down" || kind == "began") e.kind = Event::Kind::Down;
        else if (kind == "move" || kind == "moved") e.kind = Event::Kind::Move;
        else if (kind == "up" || kind == "ended") e.kind = Event::Kind::Up;
        else if (kind == "back") e.kind = Event::Kind::Back;
        else {
            error = "line " + std::to_string(lineNo) + ": unknown phase '" + kind + "'";
            return std::nullopt;
        }
        // The back key takes a finger column but no position: '2.5 0 back' is a full line.
        if (e.kind != Event::Kind::Back && !(ls >> e.pos.x >> e.pos.y)) {
            error = "line " + std::to_string(lineNo) + ": missing position";
            return std::nullopt;
        }
        script._events.push_back(e);
    }
    // Stable, so events with equal times keep their order in the text; Feed needs the sorting to
    // stop at the first event not yet due.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

void InputScript::Feed(double now) {
    // The slack lets an event at 1.0 fire when ten steps of 0.1 have summed to just under 1.0.
    // _next only moves forward, so each event is queued once.
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
        const Event& e = _events[_next++];
        switch (e.kind) {
            case Event::Kind::Down: Input::FingerDown(e.finger, e.pos); break;
            case Event::Kind::Move: Input::FingerMove(e.finger, e.pos); break;
            case Event::Kind::Up: Input::FingerUp(e.finger, e.pos); break;
            case Event::Kind::Back: Input::PressBackKey(); break;
        }
    }
}

}  // namespace Engine
