#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Engine {

/// The drawn part of a bone: a sprite drawn at the bone by a SpriteRenderer.
struct PartData {
    std::string sprite;  // empty = nothing drawn
    Vec2 size{1, 1};
    Vec2 offset;  // from the bone, in bone space
    Color color = Color::White();
    int sortingOrder = 0;
};

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
    PartData part;
};

/// An event descriptor: the skeleton's named event. Animations fire it at
/// their keyed times; handlers can compare descriptors or names.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    operator const std::string&() const { return name; }
    bool operator==(const std::string& n) const { return name == n; }
};

/// One channel of one bone. Values are offsets from the setup pose: added for
/// translate (x, y) and rotate (deg), multiplied for scale (x, y); colour
/// multiplies the part's colour (r, g, b, a).
struct Timeline {
    enum class Channel { Translate, Rotate, Scale, Color };
    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
        bool stepped = false;  // hold this value until the next key
    };
    int bone = 0;
    Channel channel = Channel::Translate;
    std::vector<Key> keys;  // sorted by time
    /// Value at a time (clamped to the first/last key).
    void Sample(float t, float out[4]) const;
};

struct EventKey {
    float time = 0;
    const EventData* event = nullptr;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
    std::vector<EventKey> events;  // sorted by time
};

struct SkinData {
    struct PartOverride {
        bool hasSprite = false;
        std::string sprite;
        bool hasColor = false;
        Color color = Color::White();
    };
    std::string name;
    std::map<int, PartOverride> parts;  // by bone index
};

/// A skeleton asset: bones (with their drawn parts), events, animations and
/// skins. Loaded from "Skeletons/<name>" JSON or built in code:
///
///   { "bones": [ {"name": "root"},
///                {"name": "gun", "parent": "root", "x": 0, "y": 0.4, "rotation": 0,
///                 "scaleX": 1, "scaleY": 1,
///                 "part": {"sprite": "tank/gun", "width": 0.3, "height": 0.8,
///                          "x": 0, "y": 0.3, "color": "#ffffffff", "order": 2}} ],
///     "events": [ {"name": "shoot", "int": 0, "float": 0, "string": ""} ],
///     "animations": { "shoot": { "duration": 0.4,
///         "bones": { "gun": { "translate": [ {"time": 0, "x": 0, "y": 0},
///                                            {"time": 0.1, "x": 0, "y": -0.1} ],
///                             "rotate":    [ {"time": 0, "angle": 0} ],
///                             "scale":     [ {"time": 0, "x": 1, "y": 1} ],
///                             "color":     [ {"time": 0, "color": "#ffffff80"} ] } },
///         "events": [ {"time": 0.1, "name": "shoot"} ] } },
///     "skins": { "red": { "gun": {"sprite": "tank/gun_red", "color": "#ff8080"} } } }
///
/// Events used by animations need not be declared. A missing duration is the
/// time of the last key or event. Keys may carry "stepped": true.
class SkeletonData {
public:
    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    std::string name;

    /// Cached load of "Skeletons/<name>"; nullptr with a logged error when
    /// missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);
    /// Parses a document; nullptr and a message in `error` when malformed.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& doc, const std::string& name,
                                                  std::string* error = nullptr);
    static void ClearCache();
    /// Drops the cached skeletons no animation holds; returns how many.
    static int ReleaseUnused();

    // Building in code (tests, generated skeletons).
    BoneData& AddBone(const std::string& boneName, const std::string& parent = "", Vec2 position = {},
                      float rotation = 0);
    EventData& AddEvent(const std::string& eventName);
    AnimationData& AddAnimation(const std::string& animName, float duration);
    /// Keys an event into an animation (declares the event when new).
    void AddEventKey(AnimationData& anim, float time, const std::string& eventName);
    /// Adds a key to the bone's channel timeline in the animation.
    void AddKey(AnimationData& anim, const std::string& bone, Timeline::Channel channel, float time,
                float a, float b = 0, float c = 0, float d = 0);
    SkinData& AddSkin(const std::string& skinName);

    const std::vector<BoneData>& bones() const { return _bones; }
    const BoneData* FindBone(const std::string& boneName) const;
    int FindBoneIndex(const std::string& boneName) const;
    const EventData* FindEvent(const std::string& eventName) const;
    const AnimationData* FindAnimation(const std::string& animName) const;
    const SkinData* FindSkin(const std::string& skinName) const;
    std::vector<std::string> AnimationNames() const;

private:
    std::vector<BoneData> _bones;
    // Stable addresses: descriptors and animations are handed out by pointer.
    std::vector<std::unique_ptr<EventData>> _events;
    std::vector<std::unique_ptr<AnimationData>> _animations;
    std::vector<std::unique_ptr<SkinData>> _skins;
};

}  // namespace Engine
