#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class SpriteRenderer;

/// An animation playing on a track.
struct TrackEntry {
    const AnimationData* animation = nullptr;
    std::string animationName;
    int trackIndex = 0;
    bool loop = false;
    /// Seconds since the entry started (keeps growing while looping).
    float trackTime = 0;
    float animationStart = 0;
    /// Length of one pass; the entry has finished when trackTime >= animationEnd.
    float animationEnd = 0;
    float timeScale = 1;
    /// Queued entries: seconds the previous entry plays before this one starts.
    float delay = 0;
    /// At least one pass completed.
    bool complete = false;
    int completedLoops = 0;
    /// Advanced at least once (events at time 0 have had their chance).
    bool applied = false;
    bool IsComplete() const { return trackTime >= animationEnd; }
    /// Time inside the current pass.
    float AnimationTime() const { return AnimationTimeAt(trackTime, animationStart, animationEnd, loop); }
    static float AnimationTimeAt(float trackTime, float start, float end, bool loop);
};
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

/// Posed bone: local pose and position in skeleton space (relative to the
/// skeleton object, ignoring its transform).
struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    Vec2 localPosition;
    float localRotation = 0;
    Vec2 localScale{1, 1};
    float worldX = 0, worldY = 0;  // skeleton space
    float worldRotation = 0;
    Vec2 worldScale{1, 1};
    Color color = Color::White();
    GameObject* object = nullptr;  // the bone's child object (null once it is gone)
    uint64_t objectId = 0;
    const std::string& name() const { return data->name; }
};

/// Plays a skeleton's animations on tracks (0, 1, ...; a higher track
/// overrides the bones it animates). Creates one child object per bone, with
/// a SpriteRenderer for its drawn part. Advances on scaled game time unless
/// `unscaledTime` is set. Events and completions are raised during Update.
/// The pose of an Update is worked out when something first looks at it (a
/// bone's or part's transform, a bone, drawing), from the tracks as they were
/// then: the same pose, paid for only when it is seen.
class SkeletonAnimation : public ComponentT<SkeletonAnimation>, private TransformDebtor {
public:
    /// Asset name under Skeletons/ (used when no data was set in code).
    std::string skeletonName;
    std::string initialSkin;
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;
    bool unscaledTime = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    /// (entry, event descriptor); the descriptor converts to its name.
    Event<TrackEntry&, const EventData&> onEvent;
    /// Each completed pass (every loop of a looping entry).
    Event<TrackEntry&> onComplete;
    Event<TrackEntry&> onStart;
    /// The entry stopped playing (replaced or cleared).
    Event<TrackEntry&> onEnd;

    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& o);
    ~SkeletonAnimation() override;

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* skeletonData() const { return _data.get(); }
    std::shared_ptr<const SkeletonData> skeletonDataPtr() const { return _data; }
    /// Loads the asset named by skeletonName when no data was given yet.
    bool EnsureLoaded();

    /// Replaces the track's animation; nullptr (logged) when the name is unknown.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    /// Queues after the track's last entry: it starts `delay` seconds after
    /// that entry started, or, when delay <= 0, at its end plus delay.
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntryPtr GetCurrent(int track) const;
    /// The same without taking a share: valid until the track changes (for a look in a frame).
    const TrackEntry* CurrentEntry(int track) const {
        auto i = static_cast<size_t>(track);
        return track >= 0 && i < _rt.v.tracks.size() ? _rt.v.tracks[i].current.get() : nullptr;
    }
    void ClearTrack(int track);
    void ClearTracks();
    /// Back to the setup pose (tracks keep playing).
    void SetToSetupPose();

    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return _skinName; }

    const EventData* FindEvent(const std::string& name) const;
    Bone* FindBone(const std::string& name);
    const std::vector<Bone>& bones() const {
        const_cast<SkeletonAnimation*>(this)->Settle();
        return _rt.v.bones;
    }
    /// Bone position in skeleton space (as Bone::worldX/Y); zero when unknown.
    Vec2 BoneSkeletonPosition(const std::string& name);
    /// Bone position in the world (through the object's transform).
    Vec2 BoneWorldPosition(const std::string& name);
    GameObject* BoneObject(const std::string& name);

    /// Sets the hit flash of every drawn part (see SpriteRenderer::flash).
    void SetFlash(float amount, Color color = Color::White());
    float flash() const { return _flash; }

    /// Advances by `dt` seconds (already scaled) and poses the skeleton.
    void Advance(float dt);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Track {
        TrackEntryPtr current;
        std::vector<TrackEntryPtr> queue;  // next entries, first due first (an empty one holds no memory)
    };
    // What a pose reads of a track: its animation (null: none applies) and the entry's times.
    struct TrackPose {
        const AnimationData* animation = nullptr;
        float trackTime = 0, start = 0, end = 0;
        bool loop = false;
    };
    struct Runtime {
        std::vector<Bone> bones;
        std::vector<TrackPose> posed;  // the tracks of the pose owed (or of the last one)
        bool owed = false;             // bone and part transforms wait for the pose of `posed`
        std::vector<SpriteRenderer*> parts;  // per bone, nullptr when none (or gone)
        std::vector<uint64_t> partObjects;   // the object each part is on
        std::vector<Track> tracks;
        bool built = false;
        uint64_t bonesCheckedAt = ~uint64_t{0};  // the world's removal count when the bones were last checked
    };
    void BuildBones();
    /// Poses now from the tracks as they are (settling an owed pose first).
    void Pose();
    /// Keeps the tracks' pose as owed: the bone and part transforms settle it when read.
    void OwePose();
    void Settle() override;
    void ApplyPose();
    /// Forgets bone and part objects the world removed since the last look; the skeleton's world.
    World* LetGoOfRemovedObjects();
    void ApplySkinToParts();
    void StartEntry(int track, TrackEntryPtr e);
    void EndEntry(TrackEntry& e);
    void AdvanceTrack(int track, float dt);
    TrackEntryPtr MakeEntry(int track, const std::string& name, bool loop);
    Track& TrackAt(int track);
    float _flash = 0;

    std::shared_ptr<const SkeletonData> _data;
    std::string _skinName;
    std::vector<Ref<GameObject>> _boneObjects;  // cloned with the object, remapped
    NotCopied<Runtime> _rt;
    NotCopied<bool> _entryRoom;  // made room for its track entries (see BuildBones)
};

}  // namespace Engine
