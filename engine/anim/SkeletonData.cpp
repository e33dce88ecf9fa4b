/*
 * Builds skeleton assets, from a JSON document or by calls from code, and keeps the loaded ones in
 * a process-wide cache. Load looks in the cache, reads the JSON and hands it to FromJson, which
 * fills a new SkeletonData through the same Add methods that code can call. Bones must come first,
 * because timelines and skins store bone indices looked up by name as they are added. The Add
 * methods keep keys and events sorted by time, and Timeline::Sample relies on that order. The
 * parsing helpers throw ParseError, which FromJson turns into a null result with a message.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace Engine {

namespace {
// A function-local static is built on first use, so a call made during static initialisation
// elsewhere still finds a live map. The entries are strong references: a skeleton stays in memory
// until ClearCache or ReleaseUnused drops it.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> c;
    return c;
}

// Carries a message from the nested parsing helpers straight up to FromJson, which catches it.
struct ParseError {
    std::string message;
};

// The default replaces an absent key only. A key that is present with another type, null included,
// throws, so a typing slip in an asset is reported instead of turning into the default.
float Num(const nlohmann::json& j, const char* key, float def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) throw ParseError{std::string("'") + key + "' must be a number"};
    return it->get<float>();
}

// Follows the same rule as Num. Callers that need a value, such as a bone name, test for an empty
// result, so a missing name and an empty one fail alike.
std::string Str(const nlohmann::json& j, const char* key, const std::string& def = "") {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_string()) throw ParseError{std::string("'") + key + "' must be a string"};
    return it->get<std::string>();
}

// Reads two hex digits, the high one first: "8f" gives 8, then 8 * 16 + 15 = 143. The length is
// not checked here, so the caller must make sure that at + 1 lies inside the string.
int HexByte(const std::string& s, size_t at) {
    int v = 0;
    for (size_t i = at; i < at + 2; ++i) {
        char c = s[i];
        v *= 16;
        if (c >= '0' && c <= '9') v += c - '0';
        else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v += c - 'A' + 10;
        else throw ParseError{"bad colour '" + s + "'"};
    }
    return v;
}

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
Color ParseColor(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        // Guards the HexByte calls below, which read up to index 5 for six digits and up to index
        // 7 for eight.
        if (s.size() != 6 && s.size() != 8) throw ParseError{"bad colour '" + j.get<std::string>() + "'"};
        Color c;
        // Dividing by 255 maps a byte onto 0..1: "#ff8000" gives r = 1, g = 128 / 255 = about
        // 0.502 and b = 0, with a = 1 because no alpha digits follow.
        c.r = HexByte(s, 0) / 255.0f;
        c.g = HexByte(s, 2) / 255.0f;
        c.b = HexByte(s, 4) / 255.0f;
        c.a = s.size() == 8 ? HexByte(s, 6) / 255.0f : 1.0f;
        return c;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& v : j)
            if (!v.is_number()) throw ParseError{"colour components must be numbers"};
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    }
    throw ParseError{"a colour is \"#rrggbb(aa)\" or [r, g, b, a]"};
}
}  // namespace

// With no keys, out is left as it was, so the caller has to fill it with neutral values first.
// Otherwise all four floats are written, whatever number of them the channel uses.
void Timeline::Sample(float t, float out[4]) const {
    if (keys.empty()) return;
    if (t <= keys.front().time) {
        std::copy(keys.front().v, keys.front().v + 4, out);
        return;
    }
    // With the test above, this leaves front.time < t < back.time, so the upper_bound below
    // returns neither begin nor end and both neighbours exist.
    if (t >= keys.back().time) {
        std::copy(keys.back().v, keys.back().v + 4, out);
        return;
    }
    // Finds the first key later than t; the one before it is at or before t. Where several keys
    // share a time, the last of them becomes a, so two keys at one time make a jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    // A stepped key holds its value right up to the next one. The time comparison keeps a zero or
    // negative span out of the division below.
    if (a.stepped || b.time <= a.time) {
        std::copy(a.v, a.v + 4, out);
        return;
    }
    // Linear blend: keys at 0.2 and 0.6 with values 10 and 30, sampled at 0.3, give k = 0.1 / 0.4
    // = 0.25 and a result of 15.
    float k = (t - a.time) / (b.time - a.time);
    for (int i = 0; i < 4; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * k;
}

// The returned reference points into a vector, so the next AddBone may invalidate it. A bone's
// index is its position in _bones, which FindBone relies on, so bones must not be reordered or
// removed.
BoneData& SkeletonData::AddBone(const std::string& boneName, const std::string& parent, Vec2 position,
                                float rotation) {
    BoneData b;
    b.name = boneName;
    b.index = static_cast<int>(_bones.size());
    // The lookup runs before the new bone is stored, so a parent's index is lower than its
    // child's. An unknown name gives -1, the same as no parent; FromJson rejects such names
    // beforehand.
    b.parent = parent.empty() ? -1 : FindBoneIndex(parent);
    b.position = position;
    b.rotation = rotation;
    _bones.push_back(b);
    return _bones.back();
}

// Finds or creates by name, so one name has one descriptor. Each lives in its own heap block, and
// the reference stays valid as more are added; event keys depend on that.
EventData& SkeletonData::AddEvent(const std::string& eventName) {
    for (auto& e : _events)
        if (e->name == eventName) return *e;
    auto e = std::make_unique<EventData>();
    e->name = eventName;
    _events.push_back(std::move(e));
    return *_events.back();
}

// Does not look for an existing name. FindAnimation returns the first match, so the caller must
// avoid duplicates, as FromJson does.
AnimationData& SkeletonData::AddAnimation(const std::string& animName, float duration) {
    auto a = std::make_unique<AnimationData>();
    a->name = animName;
    a->duration = std::max(0.0f, duration);
    _animations.push_back(std::move(a));
    return *_animations.back();
}

void SkeletonData::AddEventKey(AnimationData& anim, float time, const std::string& eventName) {
    const EventData* ev = &AddEvent(eventName);
    EventKey k{std::max(0.0f, time), ev};
    // upper_bound places the key after others with the same time, so events keyed at one moment
    // keep the order in which they were added.
    auto it = std::upper_bound(anim.events.begin(), anim.events.end(), k.time,
                               [](float t, const EventKey& e) { return t < e.time; });
    anim.events.insert(it, k);
}

void SkeletonData::AddKey(AnimationData& anim, const std::string& bone, Timeline::Channel channel, float time,
                          float a, float b, float c, float d) {
    // The timeline stores the index rather than the name. An unknown bone is logged and leaves the
    // animation unchanged.
    int index = FindBoneIndex(bone);
    if (index < 0) {
        Log::Error("Skeleton '" + name + "': no bone '" + bone + "' to key");
        return;
    }
    Timeline* tl = nullptr;
    // A bone has one timeline per channel in an animation, so later keys join the one that exists.
    for (auto& t : anim.timelines)
        if (t.bone == index && t.channel == channel) tl = &t;
    if (!tl) {
        anim.timelines.push_back({});
        // Taken after push_back because growth can move the timelines. For the same reason, a
        // Timeline pointer must not be held across AddKey calls.
        tl = &anim.timelines.back();
        tl->bone = index;
        tl->channel = channel;
    }
    Timeline::Key k;
    k.time = std::max(0.0f, time);
    k.v[0] = a;
    k.v[1] = b;
    k.v[2] = c;
    k.v[3] = d;
    // Keys may arrive in any order: adding 0.1 to keys at 0 and 0.2 puts it between them. An equal
    // time goes after the existing key and replaces nothing.
    auto it = std::upper_bound(tl->keys.begin(), tl->keys.end(), k.time,
                               [](float t, const Timeline::Key& key) { return t < key.time; });
    tl->keys.insert(it, k);
}

// Finds or creates, so calling it again with the same name continues the same skin.
SkinData& SkeletonData::AddSkin(const std::string& skinName) {
    for (auto& s : _skins)
        if (s->name == skinName) return *s;
    auto s = std::make_unique<SkinData>();
    s->name = skinName;
    _skins.push_back(std::move(s));
    return *_skins.back();
}

// The pointer goes into _bones and lasts only until the next AddBone, unlike those from FindEvent,
// FindAnimation and FindSkin, which survive later additions.
const BoneData* SkeletonData::FindBone(const std::string& boneName) const {
    int i = FindBoneIndex(boneName);
    return i < 0 ? nullptr : &_bones[static_cast<size_t>(i)];
}

int SkeletonData::FindBoneIndex(const std::string& boneName) const {
    for (auto& b : _bones)
        if (b.name == boneName) return b.index;
    return -1;
}

const EventData* SkeletonData::FindEvent(const std::string& eventName) const {
    for (auto& e : _events)
        if (e->name == eventName) return e.get();
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(const std::string& animName) const {
    for (auto& a : _animations)
        if (a->name == animName) return a.get();
    return nullptr;
}

const SkinData* SkeletonData::FindSkin(const std::string& skinName) const {
    for (auto& s : _skins)
        if (s->name == skinName) return s.get();
    return nullptr;
}

// Names come in the order the animations were added. For a parsed skeleton that is the iteration
// order of nlohmann::json objects, sorted by name, not the order in the text.
std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> out;
    for (auto& a : _animations) out.push_back(a->name);
    return out;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& doc, const std::string& skelName,
                                                     std::string* error) {
    // The message is stored only if the caller passed a pointer; on success the string is left
    // untouched.
    auto fail = [&](const std::string& msg) -> std::shared_ptr<SkeletonData> {
        if (error) *error = msg;
        return nullptr;
    };
    if (!doc.is_object()) return fail("the document must be an object");
    // Everything is built in this local object, so a failure halfway discards the partial
    // skeleton.
    auto data = std::make_shared<SkeletonData>();
    data->name = skelName;
    try {
        auto bones = doc.find("bones");
        if (bones == doc.end() || !bones->is_array() || bones->empty())
            throw ParseError{"\"bones\" must be a non-empty array"};
        for (auto& jb : *bones) {
            if (!jb.is_object()) throw ParseError{"each bone must be an object"};
            std::string bn = Str(jb, "name");
            if (bn.empty()) throw ParseError{"a bone has no name"};
            if (data->FindBoneIndex(bn) >= 0) throw ParseError{"bone '" + bn + "' is defined twice"};
            std::string parent = Str(jb, "parent");
            // Requiring parents first rules out cycles and lets one forward pass over the bones
            // meet each parent before its children.
            if (!parent.empty() && data->FindBoneIndex(parent) < 0)
                throw ParseError{"bone '" + bn + "': parent '" + parent + "' must be defined before it"};
            // The reference is used only within this iteration, before the next AddBone can move
            // the bones.
            BoneData& b = data->AddBone(bn, parent, {Num(jb, "x", 0), Num(jb, "y", 0)}, Num(jb, "rotation", 0));
            b.scale = {Num(jb, "scaleX", 1), Num(jb, "scaleY", 1)};
            if (auto p = jb.find("part"); p != jb.end()) {
                if (!p->is_object()) throw ParseError{"bone '" + bn + "': \"part\" must be an object"};
                b.part.sprite = Str(*p, "sprite");
                b.part.size = {Num(*p, "width", 1), Num(*p, "height", 1)};
                b.part.offset = {Num(*p, "x", 0), Num(*p, "y", 0)};
                if (auto c = p->find("color"); c != p->end()) b.part.color = ParseColor(*c);
                // A separate alpha wins over the one in the colour: "#ff000080" with alpha 1 ends
                // up opaque.
                if (p->contains("alpha")) b.part.color.a = Num(*p, "alpha", 1);
                b.part.sortingOrder = static_cast<int>(Num(*p, "order", 0));
            }
        }
        if (auto evs = doc.find("events"); evs != doc.end()) {
            if (!evs->is_array()) throw ParseError{"\"events\" must be an array"};
            for (auto& je : *evs) {
                if (!je.is_object()) throw ParseError{"each event must be an object"};
                std::string en = Str(je, "name");
                if (en.empty()) throw ParseError{"an event has no name"};
                // A name listed twice yields the same descriptor, and the later entry overwrites
                // its values.
                EventData& e = data->AddEvent(en);
                e.intValue = static_cast<int>(Num(je, "int", 0));
                e.floatValue = Num(je, "float", 0);
                e.stringValue = Str(je, "string");
            }
        }
        if (auto anims = doc.find("animations"); anims != doc.end()) {
            if (!anims->is_object()) throw ParseError{"\"animations\" must be an object of name: animation"};
            for (auto& [an, ja] : anims->items()) {
                if (!ja.is_object()) throw ParseError{"animation '" + an + "' must be an object"};
                if (data->FindAnimation(an)) throw ParseError{"animation '" + an + "' is defined twice"};
                // -1 marks a missing duration, which is worked out below once all key times are
                // known.
                float duration = Num(ja, "duration", -1);
                AnimationData& anim = data->AddAnimation(an, 0);
                float last = 0;
                if (auto jbones = ja.find("bones"); jbones != ja.end()) {
                    if (!jbones->is_object()) throw ParseError{"animation '" + an + "': \"bones\" must be an object"};
                    for (auto& [bn, jt] : jbones->items()) {
                        if (data->FindBoneIndex(bn) < 0)
                            throw ParseError{"animation '" + an + "' keys unknown bone '" + bn + "'"};
                        // The order of this table, not of the document, decides the order in which
                        // a bone's timelines are created.
                        static const std::pair<const char*, Timeline::Channel> channels[] = {
                            {"translate", Timeline::Channel::Translate},
                            {"rotate", Timeline::Channel::Rotate},
                            {"scale", Timeline::Channel::Scale},
                            {"color", Timeline::Channel::Color}};
                        for (auto& [cname, ch] : channels) {
                            auto jk = jt.find(cname);
                            if (jk == jt.end()) continue;
                            if (!jk->is_array())
                                throw ParseError{"animation '" + an + "', bone '" + bn + "': \"" + cname +
                                                 "\" must be an array of keys"};
                            for (auto& key : *jk) {
                                if (!key.is_object()) throw ParseError{"a key must be an object"};
                                float t = Num(key, "time", 0);
                                // AddKey would clamp a negative time to 0. Rejecting it here keeps
                                // the stored time equal to t, which the stepped search below
                                // needs.
                                if (t < 0) throw ParseError{"animation '" + an + "': negative key time"};
                                last = std::max(last, t);
                                float v[4] = {0, 0, 0, 0};
                                switch (ch) {
                                case Timeline::Channel::Translate:
                                    v[0] = Num(key, "x", 0);
                                    v[1] = Num(key, "y", 0);
                                    break;
                                case Timeline::Channel::Rotate: v[0] = Num(key, "angle", 0); break;
                                case Timeline::Channel::Scale:
                                    v[0] = Num(key, "x", 1);
                                    v[1] = Num(key, "y", 1);
                                    break;
                                case Timeline::Channel::Color: {
                                    // Missing fields give a neutral key in each channel: offset 0,
                                    // angle 0, scale 1, or white, which leaves the part's colour
                                    // unchanged when multiplied.
                                    Color c = Color::White();
                                    if (auto jc = key.find("color"); jc != key.end()) c = ParseColor(*jc);
                                    if (key.contains("alpha")) c.a = Num(key, "alpha", 1);
                                    v[0] = c.r;
                                    v[1] = c.g;
                                    v[2] = c.b;
                                    v[3] = c.a;
                                    break;
                                }
                                }
                                data->AddKey(anim, bn, ch, t, v[0], v[1], v[2], v[3]);
                                // AddKey returns nothing, so the key is found again by bone,
                                // channel and exact time. Keys of that timeline that share the
                                // time are all marked.
                                if (key.value("stepped", false)) {
                                    for (auto& tl : anim.timelines)
                                        if (tl.bone == data->FindBoneIndex(bn) && tl.channel == ch)
                                            for (auto& k : tl.keys)
                                                if (k.time == t) k.stepped = true;
                                }
                            }
                        }
                    }
                }
                if (auto jev = ja.find("events"); jev != ja.end()) {
                    if (!jev->is_array()) throw ParseError{"animation '" + an + "': \"events\" must be an array"};
                    for (auto& ke : *jev) {
                        if (!ke.is_object()) throw ParseError{"an event key must be an object"};
                        std::string en = Str(ke, "name");
                        if (en.empty()) throw ParseError{"animation '" + an + "': an event key has no name"};
                        float t = Num(ke, "time", 0);
                        if (t < 0) throw ParseError{"animation '" + an + "': negative event time"};
                        last = std::max(last, t);
                        data->AddEventKey(anim, t, en);
                    }
                }
                // A given duration is kept even if keys lie beyond it. Without one, keys up to 0.1
                // and an event at 0.3 give 0.3.
                anim.duration = duration >= 0 ? duration : last;
            }
        }
        if (auto skins = doc.find("skins"); skins != doc.end()) {
            if (!skins->is_object()) throw ParseError{"\"skins\" must be an object of name: skin"};
            for (auto& [sn, js] : skins->items()) {
                if (!js.is_object()) throw ParseError{"skin '" + sn + "' must be an object"};
                SkinData& skin = data->AddSkin(sn);
                for (auto& [bn, jp] : js.items()) {
                    int bi = data->FindBoneIndex(bn);
                    if (bi < 0) throw ParseError{"skin '" + sn + "' names unknown bone '" + bn + "'"};
                    if (!jp.is_object()) throw ParseError{"skin '" + sn + "', bone '" + bn + "' must be an object"};
                    SkinData::PartOverride o;
                    if (jp.contains("sprite")) {
                        // The flag tells an explicitly empty sprite, which draws nothing, from a
                        // skin that leaves the sprite alone.
                        o.hasSprite = true;
                        o.sprite = Str(jp, "sprite");
                    }
                    if (auto c = jp.find("color"); c != jp.end()) {
                        o.hasColor = true;
                        o.color = ParseColor(*c);
                    }
                    skin.parts[bi] = o;
                }
            }
        }
    } catch (const ParseError& e) {
        return fail(e.message);
    } catch (const nlohmann::json::exception& e) {
        // Covers errors raised by the JSON library itself, such as a "stepped" that is not a
        // boolean.
        return fail(e.what());
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& skelName) {
    auto& cache = Cache();
    // Only successes are cached, so a name that failed is read again, and logged again, on the
    // next call.
    if (auto it = cache.find(skelName); it != cache.end()) return it->second;
    std::string path = "Skeletons/" + skelName;
    if (!Resources::IsSafeRelativePath(path)) {
        Log::Error("Skeleton name '" + skelName + "' is not a valid asset name");
        return nullptr;
    }
    auto doc = Resources::LoadJson(path);
    if (!doc) return nullptr;  // the store logged it
    std::string error;
    auto data = FromJson(*doc, skelName, &error);
    if (!data) {
        Log::Error("Skeleton '" + path + "' is malformed: " + error);
        return nullptr;
    }
    cache[skelName] = data;
    return data;
}

// Holders keep their skeletons alive through their own references. A later Load builds a new
// object, so its descriptors have different addresses from the old ones.
void SkeletonData::ClearCache() { Cache().clear(); }

int SkeletonData::ReleaseUnused() {
    // A use count of 1 means that the cache holds the last reference.
    return static_cast<int>(std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; }));
}

}  // namespace Engine
