#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class SequenceRunner;

namespace detail {
/// Coroutine frames of sequences come from per-size free lists (64-byte
/// classes up to 1 KiB), so starting a sequence in a steady frame allocates
/// nothing once the lists have grown.
void* AllocateSequenceFrame(std::size_t size);
void FreeSequenceFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

/// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { Frame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::Frame;
    double remaining = 0;
    std::function<bool()> predicate;
};

/// A timed sequence: a coroutine started by a component with
/// Component::StartSequence. Inside it, `co_await Seconds{t}` and friends
/// wait; `co_await OtherSequence()` runs a nested sequence to its end.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        std::coroutine_handle<promise_type> parent;
        // Slot of the running leaf handle in the owning runner entry.
        std::coroutine_handle<promise_type>* leafSlot = nullptr;

        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // A finished nested sequence hands the leaf back to its parent; the
        // runner's resume loop goes on with it (no transfer between frames
        // that would need a tail call).
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.parent && p.leafSlot) *p.leafSlot = p.parent;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t size) { return detail::AllocateSequenceFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeSequenceFrame(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _h(h) {}
    Sequence(Sequence&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a sequence runs it nested, to its end: the parent suspends with
    // the nested sequence as its runner entry's leaf, which the runner's resume
    // loop starts at once. Outside a runner the nested sequence cannot run.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    bool await_suspend(Handle parent) noexcept {
        auto& p = _h.promise();
        p.parent = parent;
        p.leafSlot = parent.promise().leafSlot;
        if (!p.leafSlot) return false;
        *p.leafSlot = _h;
        return true;
    }
    void await_resume() noexcept {}

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() noexcept {}
};
}  // namespace detail

/// Waits the given seconds of game time (stands still at time scale 0).
inline detail::WaitAwaiter Seconds(double s) { return {{SequenceWait::Kind::GameSeconds, s, {}}}; }
/// Waits the given seconds of real (unscaled) time.
inline detail::WaitAwaiter RealSeconds(double s) { return {{SequenceWait::Kind::RealSeconds, s, {}}}; }
/// Waits until the predicate is true (checked once per frame, first on the next frame).
inline detail::WaitAwaiter Until(std::function<bool()> pred) {
    return {{SequenceWait::Kind::Until, 0, std::move(pred)}};
}
/// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() { return {{SequenceWait::Kind::Frame, 0, {}}}; }

/// Id of a running sequence; 0 is none.
using SequenceId = uint64_t;

/// The sequences of one component. Safe against stopping (itself included)
/// from inside a running sequence.
class SequenceRunner {
public:
    SequenceRunner() : _head(new Chunk()) {}  // room for the first sequences
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    /// Runs the sequence at once up to its first wait; returns its id
    /// (0 when it already ended).
    SequenceId Start(Sequence seq);
    void Stop(SequenceId id);
    void StopAll();
    bool IsRunning(SequenceId id) const;
    bool Empty() const { return _count == 0; }
    size_t Count() const { return _count; }
    /// Advances waits by the frame's times and resumes what is due.
    void Tick(double gameDelta, double realDelta);

private:
    struct Entry {
        SequenceId id = 0;
        Sequence::Handle root;
        Sequence::Handle leaf;
        bool cancelled = false;
        uint64_t bornTick = 0;
    };
    bool Resume(Entry& e);  // false when finished
    /// Resumes the entry's leaf, and then each leaf a nested start or end hands on to.
    static void RunLeaf(Entry& e);
    void Destroy(Entry& e);
    void Compact();

    // Fixed-capacity chunks keep leafSlot pointers stable.
    static constexpr size_t kChunk = 8;
    struct Chunk {
        Entry entries[kChunk];
        Chunk* next = nullptr;
    };
    Entry* Allocate();
    Chunk* _head = nullptr;
    size_t _count = 0;
    int _depth = 0;
    bool _dirty = false;
    uint64_t _tick = 0;
};

}  // namespace Engine
