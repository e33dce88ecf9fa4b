/*
 * Plays named animations on numbered tracks and turns them into bone transforms and sprite
 * colours. Advance moves the tracks and raises their callbacks, then OwePose snapshots the track
 * times and makes the bone and part transforms wait; Settle later works the pose out through
 * ApplyPose. Track entries and pose snapshots point straight into the skeleton data, so the tracks
 * are cleared and an owed pose is settled before that data is replaced. Callbacks may change the
 * tracks while they run, so the code looks tracks up again after raising one. BuildBones has to
 * run before a pose has any effect.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>
#include <cstddef>

#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

namespace {
// Track entries come and go every few frames: their blocks (the entry with its
// shared count) come from a free list of fixed slots, made 32 at a time. Every
// built skeleton makes room there for its own entries while it is set up, so a
// new high of entries in play takes nothing from the heap.
struct EntrySlots {
    static constexpr std::size_t kSlot = 256;  // bytes, a multiple of the new alignment
    static constexpr std::size_t kBlock = 32;  // slots made at once
    // A free slot stores the link in its own first bytes, so the list needs no memory besides the
    // slots.
    struct Free {
        Free* next;
    };
    struct State {
        Free* head = nullptr;
        std::size_t made = 0;    // slots made so far (kept for the next entries)
        std::size_t wanted = 0;  // room the built skeletons asked for
    };
    // Per thread, so no lock is taken; a slot goes onto the list of whichever thread gives it
    // back.
    static State& Get() {
        thread_local State state;
        return state;
    }
    static void MakeBlock() {
        State& st = Get();
        auto* block = static_cast<unsigned char*>(::operator new(kBlock * kSlot));
        // Pushed from the last slot to the first, so the list hands a fresh block out in rising
        // address order.
        for (std::size_t i = kBlock; i-- > 0;) {
            auto* f = reinterpret_cast<Free*>(block + i * kSlot);
            f->next = st.head;
            st.head = f;
        }
        st.made += kBlock;
    }
    // Reserves room by count, not particular slots. With 4 entries per skeleton, eight skeletons
    // want 32 slots and fit one block; the ninth raises the total to 36 and a second block is
    // made.
    static void Hold(std::size_t n) {
        State& st = Get();
        st.wanted += n;
        while (st.made < st.wanted) MakeBlock();
    }
    // Lowers the reservation while the blocks stay, so a later Hold can be met without new memory.
    static void Release(std::size_t n) { Get().wanted -= n; }
    static void* Take() {
        // More entries than were reserved are still served, at the cost of a new block here.
        if (!Get().head) MakeBlock();
        Free* f = Get().head;
        Get().head = f->next;
        return f;
    }
    // The link overwrites the start of the slot, so whatever lived there must already be
    // destroyed.
    static void Give(void* p) noexcept {
        auto* f = static_cast<Free*>(p);
        f->next = Get().head;
        Get().head = f;
    }
};

// Entries a built skeleton makes room for: a current and a queued one on two tracks.
constexpr std::size_t kEntriesPerSkeleton = 4;

// Passed to std::allocate_shared, which rebinds it to its own node type holding the entry together
// with the share counts. The size check below therefore applies to that larger node as well, and
// fails the build if it outgrows a slot.
template <class T>
struct EntryAllocator {
    using value_type = T;
    EntryAllocator() = default;
    template <class U>
    EntryAllocator(const EntryAllocator<U>&) noexcept {}
    static_assert(sizeof(T) <= EntrySlots::kSlot && alignof(T) <= alignof(std::max_align_t));
    T* allocate(std::size_t n) {
        // Arrays bypass the slots. deallocate makes the same test on n, so memory goes back to
        // where it came from.
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(EntrySlots::Take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        EntrySlots::Give(p);
    }
    template <class U>
    bool operator==(const EntryAllocator<U>&) const noexcept {
        // The allocator has no state of its own, so one copy may free what another allocated.
        return true;
    }
};
}  // namespace

// Maps running track time into the clip. With start 0.5 and end 2, a track time of 4 gives 0.5 +
// fmod(4, 1.5) = 1.5 when looping and stays at 2 otherwise. A looping clip at exactly one full
// length is back at start, and an empty or reversed range yields start.
float TrackEntry::AnimationTimeAt(float trackTime, float start, float end, bool loop) {
    float dur = end - start;
    if (dur <= 0) return start;
    if (loop) return start + std::fmod(trackTime, dur);
    return start + std::min(trackTime, dur);
}

// A copy takes the settings, data, skin name and bone object references, but no listeners, flash,
// tracks or built state. It starts unbuilt and without entry room, and its own BuildBones can
// adopt the referenced bone objects instead of creating a second set.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : ComponentT<SkeletonAnimation>(o),
      skeletonName(o.skeletonName),
      initialSkin(o.initialSkin),
      startingAnimation(o.startingAnimation),
      startingLoop(o.startingLoop),
      timeScale(o.timeScale),
      unscaledTime(o.unscaledTime),
      sortingLayer(o.sortingLayer),
      sortingOrder(o.sortingOrder),
      _data(o._data),
      _skinName(o._skinName),
      _boneObjects(o._boneObjects) {}

SkeletonAnimation::~SkeletonAnimation() {
    // Balances the single Hold in BuildBones; a skeleton that was never built reserved nothing.
    if (_entryRoom.v) EntrySlots::Release(kEntriesPerSkeleton);
}

// Data that is already set wins over skeletonName. After a failed load the pointer stays null, so
// the next call tries again.
bool SkeletonAnimation::EnsureLoaded() {
    if (!_data && !skeletonName.empty()) _data = SkeletonData::Load(skeletonName);
    return _data != nullptr;
}

// Swaps the skeleton at run time. The owed pose is settled and the tracks are cleared, raising
// onEnd, while the old data is still held, because both refer to it. Entry room is kept, so a
// rebuild does not reserve it twice.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    Settle();
    if (_rt.v.built) {
        ClearTracks();
        // Just the bones directly under this object are destroyed here; deeper bones were created
        // below them.
        if (gameObject() && gameObject()->world())
            for (GameObject* b : _boneObjects)
                if (b && b->parent() == gameObject()) gameObject()->world()->Destroy(b);
        _rt.v = Runtime{};
    }
    // Without this, a new skeleton with the same bone count would adopt the old bone objects.
    _boneObjects.clear();
    _data = std::move(data);
    if (gameObject() && gameObject()->world() && gameObject()->activeInHierarchy()) {
        BuildBones();
        Pose();
    }
}

// The order matters: bones first, then the skin, then the starting animation, so that the last
// Pose shows its first frame before any Update. If FindBone already built the bones, BuildBones
// returns at once.
void SkeletonAnimation::Awake() {
    if (!EnsureLoaded()) {
        Log::Error("SkeletonAnimation on '" + gameObject()->name + "': no skeleton data" +
                   (skeletonName.empty() ? std::string() : " ('" + skeletonName + "')"));
        return;
    }
    BuildBones();
    if (!initialSkin.empty()) SetSkin(initialSkin);
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
    Pose();
}

void SkeletonAnimation::BuildBones() {
    if (_rt.v.built || !_data || !gameObject()) return;
    const auto& bd = _data->bones();
    auto& rt = _rt.v;
    rt.bones.assign(bd.size(), Bone{});
    rt.parts.assign(bd.size(), nullptr);
    rt.partObjects.assign(bd.size(), 0);
    // References are there before the first build when this component was copied. They are reused
    // when the count matches the data; a single missing one is created anew in the loop.
    bool reuse = _boneObjects.size() == bd.size();
    if (!reuse) _boneObjects.assign(bd.size(), nullptr);
    for (size_t i = 0; i < bd.size(); ++i) {
        const BoneData& b = bd[i];
        Bone& bone = rt.bones[i];
        bone.data = &b;
        bone.parent = b.parent;
        GameObject* obj = reuse ? _boneObjects[i] : nullptr;
        if (!obj) {
            // A parent has to come before its children in the data, since its object must exist by
            // now. A bone with any other parent index hangs directly on the skeleton object.
            GameObject* parentObj = b.parent >= 0 && b.parent < static_cast<int>(i)
                                        ? _boneObjects[static_cast<size_t>(b.parent)].get()
                                        : gameObject();
            obj = parentObj->CreateChild(b.name);
            obj->transform().SetLocalPosition(b.position);
            obj->transform().SetLocalRotation(b.rotation);
            obj->transform().SetLocalScale(b.scale);
            _boneObjects[i] = obj;
            if (!b.part.sprite.empty()) {
                GameObject* host = obj;
                // An offset part gets its own child object, because ApplyPose overwrites the bone
                // object's local position and would wipe the offset.
                if (!(b.part.offset == Vec2{})) {
                    host = obj->CreateChild(b.name + " part");
                    host->transform().SetLocalPosition(b.part.offset);
                }
                auto* r = host->AddComponent<SpriteRenderer>();
                r->sprite = b.part.sprite;
                r->size = b.part.size;
                r->color = b.part.color;
                r->sortingLayer = sortingLayer;
                r->sortingOrder = sortingOrder + b.part.sortingOrder;
            }
        }
        bone.object = obj;
        bone.objectId = obj->Id();
        if (!b.part.sprite.empty()) {
            // Looks in both places a part can be, on the bone object or on its part child, so new
            // and reused objects take the same path.
            rt.parts[i] = obj->GetComponent<SpriteRenderer>();
            if (!rt.parts[i])
                if (GameObject* host = obj->FindChild(b.name + " part")) rt.parts[i] = host->GetComponent<SpriteRenderer>();
            if (rt.parts[i]) rt.partObjects[i] = rt.parts[i]->gameObject()->Id();
        }
    }
    rt.tracks.reserve(4);  // the tracks a skeleton plays at once, made before play
    rt.posed.reserve(4);
    if (!_entryRoom.v) {
        _entryRoom.v = true;
        EntrySlots::Hold(kEntriesPerSkeleton);
    }
    rt.built = true;
}

// Negative numbers mean track 0, and missing tracks are added. Growing the vector moves the
// tracks, so a returned reference must not be used after a callback or another TrackAt.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    auto& tracks = _rt.v.tracks;
    if (track < 0) track = 0;
    if (static_cast<size_t>(track) >= tracks.size()) tracks.resize(static_cast<size_t>(track) + 1);
    return tracks[static_cast<size_t>(track)];
}

TrackEntryPtr SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop) {
    if (!EnsureLoaded()) {
        Log::Error("SkeletonAnimation: no skeleton data to play '" + name + "'");
        return nullptr;
    }
    const AnimationData* anim = _data->FindAnimation(name);
    if (!anim) {
        Log::Error("Animation '" + name + "' not found in skeleton '" + _data->name + "'");
        return nullptr;
    }
    auto e = std::allocate_shared<TrackEntry>(EntryAllocator<TrackEntry>{});
    e->animation = anim;
    e->animationName = anim->name;
    e->trackIndex = track < 0 ? 0 : track;
    e->loop = loop;
    e->animationEnd = anim->duration;
    return e;
}

// The entry becomes current before onStart, so a handler that asks for the current entry sees the
// new one. The by-value pointer keeps it alive even if that handler replaces it.
void SkeletonAnimation::StartEntry(int track, TrackEntryPtr e) {
    TrackAt(track).current = e;
    onStart.Invoke(*e);
}

void SkeletonAnimation::EndEntry(TrackEntry& e) { onEnd.Invoke(e); }

TrackEntryPtr SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    // Made before the track is touched: an unknown name returns null and leaves what was playing
    // alone.
    TrackEntryPtr e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    track = e->trackIndex;
    Track& tr = TrackAt(track);
    tr.queue.clear();
    if (TrackEntryPtr old = tr.current) {
        // Emptied before onEnd, so handlers see a track with nothing on it, while the local share
        // keeps the old entry alive for the call.
        tr.current = nullptr;
        EndEntry(*old);
    }
    StartEntry(track, e);
    return e;
}

TrackEntryPtr SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    TrackEntryPtr e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    track = e->trackIndex;
    Track& tr = TrackAt(track);
    TrackEntryPtr last = tr.queue.empty() ? tr.current : tr.queue.back();
    if (!last) {
        // With nothing to wait for, the entry becomes current at once, and a positive delay holds
        // it back in AdvanceTrack.
        e->delay = delay > 0 ? delay : 0;
        StartEntry(track, e);
        return e;
    }
    float end = last->animationEnd - last->animationStart;
    // The delay counts on the previous entry's track time. After a 2 second entry, 0.75 gives
    // 0.75, 0 gives 2, -0.5 gives 1.5, and -3 is held at 0. For a looping entry the length is that
    // of one pass.
    e->delay = delay > 0 ? delay : std::max(0.0f, end + delay);
    tr.queue.push_back(e);
    return e;
}

TrackEntryPtr SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _rt.v.tracks.size()) return nullptr;
    return _rt.v.tracks[static_cast<size_t>(track)].current;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _rt.v.tracks.size()) return;
    Track& tr = _rt.v.tracks[static_cast<size_t>(track)];
    tr.queue.clear();
    if (TrackEntryPtr old = tr.current) {
        tr.current = nullptr;
        EndEntry(*old);
    }
}

void SkeletonAnimation::ClearTracks() {
    // The size is read again on each round because an onEnd handler may add tracks.
    for (size_t i = 0; i < _rt.v.tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

// Moves one track by dt and raises its events, completions and any change to the queued entry, in
// time order. Each callback may replace or clear the entry, so the method stops as soon as the
// entry is no longer current.
void SkeletonAnimation::AdvanceTrack(int track, float dt) {
    auto* e = const_cast<TrackEntry*>(CurrentEntry(track));
    if (!e) return;
    // A handler may replace the entry: a share of it is taken before the first callback.
    TrackEntryPtr held;
    auto hold = [&] {
        if (!held) held = _rt.v.tracks[static_cast<size_t>(track)].current;
    };
    auto stillCurrent = [&] { return CurrentEntry(track) == e; };
    float step = dt * e->timeScale;
    if (e->delay > 0) {
        e->delay -= step;
        if (e->delay > 0) return;
        // The part of the step beyond the delay is played: a delay of 0.1 with a step of 0.25
        // leaves 0.15.
        step = -e->delay;
        e->delay = 0;
    }
    const AnimationData* anim = e->animation;
    // All in float, as stored, so one frame's end is exactly the next one's start.
    float prev = e->trackTime;
    float next = prev + step;
    e->trackTime = next;
    float dur = e->animationEnd - e->animationStart;

    // Events with local time in (lo, hi], or [lo, hi] when includeLo.
    auto fire = [&](float lo, float hi, bool includeLo) {
        for (size_t i = 0; i < anim->events.size(); ++i) {
            float t = anim->events[i].time - e->animationStart;
            // The open lower end keeps an event that fired at the end of one step from firing
            // again at the start of the next.
            if ((t > lo || (includeLo && t >= lo)) && t <= hi) {
                hold();
                onEvent.Invoke(*e, *anim->events[i].event);
                if (!stillCurrent()) return false;
            }
        }
        return true;
    };
    auto completePass = [&] {
        e->complete = true;
        ++e->completedLoops;
        hold();
        onComplete.Invoke(*e);
        return stillCurrent();
    };

    // The first step includes its lower end; otherwise events at time 0 would never fire.
    bool first = !e->applied;
    e->applied = true;
    // A looping clip without length is handled here too, as the pass loop below could not move
    // forward on it. It completes once, on its first step.
    if (!e->loop || dur <= 0) {
        // Clamped to the pass, so nothing fires after the end although trackTime keeps growing.
        // With length 1, a step from 0.9 to 1.1 covers (0.9, 1] and then completes.
        float lo = std::min(prev, dur), hi = std::min(next, std::max(dur, 0.0f));
        if ((hi > lo || first) && !fire(lo, hi, first)) return;
        bool reachesEnd = dur <= 0 ? (first && e->completedLoops == 0) : (prev < dur && next >= dur);
        if (reachesEnd && !completePass()) return;
    } else {
        float p = prev;
        bool incl = first;
        // One round per pass touched by the step. With length 1, a step from 0.8 to 2.3 fires
        // (0.8, 1], completes, fires [0, 1], completes, and fires [0, 0.3]. The guard bounds the
        // work when a step spans a huge number of tiny passes.
        for (int guard = 0; guard < 10000; ++guard) {
            float base = static_cast<float>(e->completedLoops) * dur;
            float end = base + dur;
            if (!fire(p - base, std::min(next, end) - base, incl)) return;
            if (next < end) break;
            if (!completePass()) return;
            p = end;
            incl = true;
            if (next <= end) {
                // Exactly at a pass boundary: the next pass's start events.
                if (!fire(0, 0, true)) return;
                break;
            }
        }
    }

    // Queued entry due?
    Track& tr = TrackAt(track);
    if (!tr.queue.empty()) {
        TrackEntryPtr n = tr.queue.front();
        if (e->trackTime >= n->delay) {
            // Dividing by the old entry's timeScale turns the overshoot back into unscaled
            // seconds: track time 1.5, delay 1 and timeScale 2 leave 0.25, to which the next entry
            // applies its own scale.
            float leftover = (e->trackTime - n->delay) / (e->timeScale != 0 ? e->timeScale : 1.0f);
            tr.queue.erase(tr.queue.begin());
            // On a current entry a delay means waiting before play, and this wait has already been
            // served.
            n->delay = 0;
            hold();
            tr.current = nullptr;
            EndEntry(*e);
            if (CurrentEntry(track)) return;  // a handler started something else
            StartEntry(track, n);
            // Passing the remainder on keeps the timing independent of frame length; several short
            // queued entries can go by in one call.
            if (CurrentEntry(track) == n.get() && leftover > 0) AdvanceTrack(track, leftover);
        }
    }
}

void SkeletonAnimation::Advance(float dt) {
    if (!_data) return;
    // Tracks cannot run backwards through dt; a negative step still renews the pose but moves no
    // time.
    if (dt < 0) dt = 0;
    for (size_t i = 0; i < _rt.v.tracks.size(); ++i) AdvanceTrack(static_cast<int>(i), dt);
    OwePose();
}

void SkeletonAnimation::Update() {
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt * timeScale);
}

// Settles first, so an owed pose cannot overwrite the reset later. It changes the local values in
// the bones, not the objects' transforms.
void SkeletonAnimation::SetToSetupPose() {
    Settle();
    auto& rt = _rt.v;
    for (Bone& b : rt.bones) {
        b.localPosition = b.data->position;
        b.localRotation = b.data->rotation;
        b.localScale = b.data->scale;
        b.color = Color::White();
    }
}

World* SkeletonAnimation::LetGoOfRemovedObjects() {
    // Bone and part objects are looked up again only after the world removed objects.
    auto& rt = _rt.v;
    World* world = gameObject() ? gameObject()->world() : nullptr;
    // The stored count starts at the largest value, so the first look does the check as well.
    if (world && world->ObjectsRemoved() != rt.bonesCheckedAt) {
        for (size_t i = 0; i < rt.bones.size(); ++i) {
            // Asks by id because the stored pointer may already refer to a removed object and must
            // not be followed.
            if (rt.bones[i].object && !world->IsAlive(rt.bones[i].objectId)) rt.bones[i].object = nullptr;
            if (rt.parts[i] && !world->IsAlive(rt.partObjects[i])) rt.parts[i] = nullptr;
        }
        rt.bonesCheckedAt = world->ObjectsRemoved();
    }
    return world;
}

void SkeletonAnimation::Pose() {
    Settle();
    if (!_rt.v.built || !_data) return;
    // Goes through the same snapshot as Advance, and the Settle after it applies that snapshot
    // right away.
    OwePose();
    Settle();
}

void SkeletonAnimation::OwePose() {
    auto& rt = _rt.v;
    if (!rt.built || !_data) return;
    rt.posed.resize(rt.tracks.size());
    for (size_t i = 0; i < rt.tracks.size(); ++i) {
        const TrackEntry* e = rt.tracks[i].current.get();
        // An entry still waiting out its delay contributes nothing, so its bones stay as setup or
        // lower tracks leave them.
        bool applies = e && !(e->delay > 0) && e->animation;
        // Values are copied rather than the entry kept, so later changes to the track do not alter
        // the pose already owed.
        rt.posed[i] = applies ? TrackPose{e->animation, e->trackTime, e->animationStart, e->animationEnd, e->loop}
                              : TrackPose{};
    }
    if (rt.owed) return;  // the transforms still wait; they get this pose instead
    LetGoOfRemovedObjects();
    for (size_t i = 0; i < rt.bones.size(); ++i) {
        if (rt.bones[i].object) rt.bones[i].object->transform().OweTo(this);
        if (rt.parts[i]) rt.parts[i]->gameObject()->transform().OweTo(this);
    }
    rt.owed = true;
}

void SkeletonAnimation::Settle() {
    auto& rt = _rt.v;
    if (!rt.owed) return;
    // Cleared before ApplyPose, which calls Settle again through SetToSetupPose and would
    // otherwise recurse without end.
    rt.owed = false;
    LetGoOfRemovedObjects();
    for (size_t i = 0; i < rt.bones.size(); ++i) {
        if (rt.bones[i].object) rt.bones[i].object->transform().OweTo(nullptr);
        if (rt.parts[i]) rt.parts[i]->gameObject()->transform().OweTo(nullptr);
    }
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    auto& rt = _rt.v;
    if (!rt.built || !_data) return;
    // Starting from setup returns bones that no current animation moves. Tracks are then applied
    // in rising order, so a later one overwrites the channels it shares with an earlier one.
    SetToSetupPose();
    for (const TrackPose& tp : rt.posed) {
        if (!tp.animation) continue;
        float t = TrackEntry::AnimationTimeAt(tp.trackTime, tp.start, tp.end, tp.loop);
        for (const Timeline& tl : tp.animation->timelines) {
            if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= rt.bones.size()) continue;
            Bone& b = rt.bones[static_cast<size_t>(tl.bone)];
            float v[4] = {0, 0, 0, 0};
            tl.Sample(t, v);
            switch (tl.channel) {
            // Translation and rotation are added to the setup pose and scale multiplies it, so a
            // setup scale of 2 with a key of 0.5 gives 1. Colour replaces the white default
            // outright.
            case Timeline::Channel::Translate: b.localPosition = b.data->position + Vec2{v[0], v[1]}; break;
            case Timeline::Channel::Rotate: b.localRotation = b.data->rotation + v[0]; break;
            case Timeline::Channel::Scale: b.localScale = {b.data->scale.x * v[0], b.data->scale.y * v[1]}; break;
            case Timeline::Channel::Color: b.color = {v[0], v[1], v[2], v[3]}; break;
            }
        }
    }
    const SkinData* skin = _skinName.empty() ? nullptr : _data->FindSkin(_skinName);
    World* world = LetGoOfRemovedObjects();
    for (size_t i = 0; i < rt.bones.size(); ++i) {
        Bone& b = rt.bones[i];
        // One forward pass is enough because a parent's skeleton-space values are ready before its
        // children's. A child at (3, 1) under an unrotated parent at (10, 0) with scale 2 lands at
        // (16, 2). A parent index that is not lower makes the bone a root.
        if (b.parent >= 0 && static_cast<size_t>(b.parent) < i) {
            const Bone& p = rt.bones[static_cast<size_t>(b.parent)];
            Vec2 local{b.localPosition.x * p.worldScale.x, b.localPosition.y * p.worldScale.y};
            Vec2 w = Vec2{p.worldX, p.worldY} + local.Rotated(p.worldRotation);
            b.worldX = w.x;
            b.worldY = w.y;
            b.worldRotation = p.worldRotation + b.localRotation;
            b.worldScale = {p.worldScale.x * b.localScale.x, p.worldScale.y * b.localScale.y};
        } else {
            b.worldX = b.localPosition.x;
            b.worldY = b.localPosition.y;
            b.worldRotation = b.localRotation;
            b.worldScale = b.localScale;
        }
        // Objects get local values, as their own hierarchy combines them; the skeleton-space
        // values above are worked out even when the object is gone.
        if (b.object && world) {
            Transform& t = b.object->transform();
            t.SetLocalPosition(b.localPosition);
            t.SetLocalRotation(b.localRotation);
            t.SetLocalScale(b.localScale);
        }
        if (SpriteRenderer* r = rt.parts[i]) {
            Color base = b.data->part.color;
            const std::string* sprite = &b.data->part.sprite;  // no copy: this runs every frame
            // A skin may replace the sprite, tint the colour, or do neither; what it leaves out
            // falls back to the bone's own part.
            if (skin) {
                auto it = skin->parts.find(static_cast<int>(i));
                if (it != skin->parts.end()) {
                    if (it->second.hasSprite) sprite = &it->second.sprite;
                    if (it->second.hasColor) base = base * it->second.color;
                }
            }
            if (r->sprite != *sprite) r->sprite = *sprite;
            r->color = base * b.color;
        }
    }
}

// Needs no new pose, since ApplyPose leaves the flash fields alone. Removed parts are dropped
// first so that no dead renderer is written to.
void SkeletonAnimation::SetFlash(float amount, Color color) {
    _flash = amount;
    LetGoOfRemovedObjects();
    for (SpriteRenderer* r : _rt.v.parts)
        if (r) {
            r->flash = amount;
            r->flashColor = color;
        }
}

// An empty name takes the skin off, and an unknown one keeps the current skin. Before the bones
// are built Pose does nothing, and the stored name takes effect with the first pose.
bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!EnsureLoaded()) return false;
    if (!name.empty() && !_data->FindSkin(name)) {
        Log::Error("Skin '" + name + "' not found in skeleton '" + _data->name + "'");
        return false;
    }
    _skinName = name;
    Pose();
    return true;
}

const EventData* SkeletonAnimation::FindEvent(const std::string& name) const {
    if (!_data) {
        const_cast<SkeletonAnimation*>(this)->EnsureLoaded();
        if (!_data) return nullptr;
    }
    return _data->FindEvent(name);
}

Bone* SkeletonAnimation::FindBone(const std::string& name) {
    // Asked before this component woke (another component's Awake): build now.
    if (!_rt.v.built && gameObject() && gameObject()->world() && EnsureLoaded()) {
        BuildBones();
        Pose();
    }
    // The caller gets a bone with up-to-date values. The pointer goes into the bone list and is
    // valid until SetSkeletonData replaces it; of bones sharing a name, the first is returned.
    Settle();
    LetGoOfRemovedObjects();
    for (Bone& b : _rt.v.bones)
        if (b.data->name == name) return &b;
    return nullptr;
}

Vec2 SkeletonAnimation::BoneSkeletonPosition(const std::string& name) {
    Bone* b = FindBone(name);
    return b ? Vec2{b->worldX, b->worldY} : Vec2{};
}

Vec2 SkeletonAnimation::BoneWorldPosition(const std::string& name) {
    Bone* b = FindBone(name);
    // An unknown bone falls back to the skeleton object's own position, and a bone whose object is
    // gone to its computed position put through this object's transform.
    if (!b) return gameObject() ? transform().position() : Vec2{};
    if (b->object) return b->object->transform().position();
    return transform().TransformPoint({b->worldX, b->worldY});
}

GameObject* SkeletonAnimation::BoneObject(const std::string& name) {
    Bone* b = FindBone(name);
    return b ? b->object : nullptr;
}

void SkeletonAnimation::OnDestroy() {
    Settle();  // no transform keeps waiting on a skeleton that is gone
    // No callbacks from a destroyed skeleton: drop the listeners, then the tracks.
    onEvent.Clear();
    onComplete.Clear();
    onStart.Clear();
    onEnd.Clear();
    _rt.v.tracks.clear();
}

}  // namespace Engine
