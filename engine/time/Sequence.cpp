/*
 * Drives coroutines through their timed waits and recycles their frames through per-thread free
 * lists. Start files a coroutine in an entry and runs it to its first wait; Tick then counts waits
 * down and resumes the leaf, the innermost nested sequence. While _depth is above zero, coroutine
 * code may be on the stack, so stopped or finished entries are just flagged, and Compact destroys
 * them once the outermost Tick ends.
 */
#include "engine/time/Sequence.h"

#include <algorithm>

namespace Engine {
namespace {
SequenceId g_nextGlobalId = 0;

constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 16;  // up to 1 KiB
constexpr std::size_t kFrameBlock = 4096;  // frames are made this many bytes at a time
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame*& FreeFrames(std::size_t cls) {
    thread_local FreeFrame* heads[kFrameClasses] = {};
    return heads[cls];
}
}  // namespace

namespace detail {
// Rounds the size up to a 64-byte class: 200 bytes is class 4, so an empty list is refilled with
// 16 frames of 256 bytes.
void* AllocateSequenceFrame(std::size_t size) {
    std::size_t cls = (size + kFrameClass - 1) / kFrameClass;
    if (cls == 0 || cls > kFrameClasses) return ::operator new(size);
    FreeFrame*& head = FreeFrames(cls - 1);
    if (!head) {
        // A new high of frames in flight: a block's worth at once (kept for good, like every frame).
        const std::size_t bytes = cls * kFrameClass;
        const std::size_t count = std::max<std::size_t>(2, kFrameBlock / bytes);
        char* block = static_cast<char*>(::operator new(count * bytes));
        for (std::size_t i = count; i-- > 0;) {
            auto* f = reinterpret_cast<FreeFrame*>(block + i * bytes);
            f->next = head;
            head = f;
        }
    }
    FreeFrame* f = head;
    head = f->next;
    return f;
}

// The size must be the one given at allocation, since it alone picks the list or the plain delete.
void FreeSequenceFrame(void* frame, std::size_t size) noexcept {
    std::size_t cls = (size + kFrameClass - 1) / kFrameClass;
    if (cls == 0 || cls > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    FreeFrame*& head = FreeFrames(cls - 1);
    f->next = head;
    head = f;
}
}  // namespace detail

SequenceRunner::~SequenceRunner() {
    for (Chunk* c = _head; c;) {
        for (auto& e : c->entries)
            if (e.id) Destroy(e);
        Chunk* n = c->next;
        delete c;
        c = n;
    }
}

// Entries never move, because promises hold pointers to their leaf field; a full runner gets
// another chunk instead.
SequenceRunner::Entry* SequenceRunner::Allocate() {
    for (Chunk* c = _head; c; c = c->next)
        for (auto& e : c->entries)
            if (e.id == 0) return &e;
    Chunk* c = new Chunk();
    c->next = _head;
    _head = c;
    return &c->entries[0];
}

// Destroying the root is enough: a nested Sequence being awaited lives in its parent's frame and
// goes with it. The reset sets id to 0, which frees the slot.
void SequenceRunner::Destroy(Entry& e) {
    if (e.root) e.root.destroy();
    e = Entry{};
    --_count;
}

// When A awaits B the leaf changes to B, and when B ends it changes back to A, so the loop
// continues until a resume leaves it unchanged.
void SequenceRunner::RunLeaf(Entry& e) {
    for (;;) {
        Sequence::Handle h = e.leaf;
        h.resume();
        if (e.leaf == h) return;  // it waits, or the root ended
    }
}

bool SequenceRunner::Resume(Entry& e) {
    ++_depth;
    RunLeaf(e);
    --_depth;
    return !e.root.done();
}

SequenceId SequenceRunner::Start(Sequence seq) {
    if (!seq.Valid()) return 0;
    Entry* e = Allocate();
    e->id = ++g_nextGlobalId;
    e->root = seq.Release();
    e->leaf = e->root;
    e->cancelled = false;
    // Must be set before the first resume, because nested sequences copy this pointer from their
    // parent.
    e->root.promise().leafSlot = &e->leaf;
    ++_count;
    SequenceId id = e->id;
    e->bornTick = _tick;
    bool alive = Resume(*e);
    if (!alive || e->cancelled) {
        if (_depth == 0) Destroy(*e);
        else { e->cancelled = true; _dirty = true; }
        return 0;
    }
    return id;
}

void SequenceRunner::Stop(SequenceId id) {
    // Free slots have id 0, so without this test Stop(0) would match them and lower _count.
    if (!id) return;
    for (Chunk* c = _head; c; c = c->next)
        for (auto& e : c->entries)
            if (e.id == id && !e.cancelled) {
                if (_depth == 0) Destroy(e);
                else { e.cancelled = true; _dirty = true; }
            }
}

void SequenceRunner::StopAll() {
    for (Chunk* c = _head; c; c = c->next)
        for (auto& e : c->entries)
            if (e.id && !e.cancelled) {
                if (_depth == 0) Destroy(e);
                else { e.cancelled = true; _dirty = true; }
            }
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    if (!id) return false;
    for (Chunk* c = _head; c; c = c->next)
        for (auto& e : c->entries)
            if (e.id == id) return !e.cancelled;
    return false;
}

void SequenceRunner::Compact() {
    if (!_dirty || _depth > 0) return;
    _dirty = false;
    for (Chunk* c = _head; c; c = c->next)
        for (auto& e : c->entries)
            if (e.id && e.cancelled) Destroy(e);
}

void SequenceRunner::Tick(double gameDelta, double realDelta) {
    ++_tick;
    ++_depth;
    for (Chunk* c = _head; c; c = c->next) {
        for (auto& e : c->entries) {
            // A sequence started during this Tick is skipped, so its first wait is not shortened
            // by a frame it did not live through.
            if (!e.id || e.cancelled || e.bornTick == _tick) continue;
            auto& w = e.leaf.promise().wait;
            bool due = false;
            switch (w.kind) {
                case SequenceWait::Kind::Frame: due = true; break;
                case SequenceWait::Kind::GameSeconds:
                    w.remaining -= gameDelta;
                    // The tolerance absorbs rounding: ten steps of 0.1 leave a tiny positive rest
                    // of 1.0, which would cost an extra frame.
                    due = w.remaining <= 1e-9;
                    break;
                case SequenceWait::Kind::RealSeconds:
                    w.remaining -= realDelta;
                    due = w.remaining <= 1e-9;
                    break;
                case SequenceWait::Kind::Until: due = !w.predicate || w.predicate(); break;
            }
            // The predicate may have stopped its own sequence, hence the second look at cancelled.
            if (!due || e.cancelled) continue;
            RunLeaf(e);
            if (e.root.done()) {
                e.cancelled = true;
                _dirty = true;
            }
        }
    }
    --_depth;
    Compact();
}

}  // namespace Engine
