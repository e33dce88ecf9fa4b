#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Visibility.h"
#include "bench/AllocCounter.h"

using namespace Engine;

namespace {
class SkeletonTest : public testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoots({std::string(TANKFALL_TEST_DIR) + "/fixtures"});
        SkeletonData::ClearCache();
    }
    void TearDown() override { SkeletonData::ClearCache(); }

    SkeletonAnimation* Make(World& w, const std::string& skeleton = "turret") {
        GameObject* g = w.CreateObject("tank");
        g->SetActive(false);
        auto* a = g->AddComponent<SkeletonAnimation>();
        a->skeletonName = skeleton;
        g->SetActive(true);
        return a;
    }
};

// A looping one-second animation with an event at 0.3 s, built in code.
std::shared_ptr<SkeletonData> Beat() {
    auto d = std::make_shared<SkeletonData>();
    d->name = "beat";
    d->AddBone("root");
    d->AddBone("arm", "root", {1, 0});
    auto& a = d->AddAnimation("beat", 1.0f);
    d->AddEventKey(a, 0.3f, "hit");
    d->AddKey(a, "arm", Timeline::Channel::Translate, 0, 0, 0);
    d->AddKey(a, "arm", Timeline::Channel::Translate, 1, 0, 2);
    auto& once = d->AddAnimation("once", 0.5f);
    d->AddEventKey(once, 0.5f, "done");  // an event at the very end fires too
    d->AddAnimation("empty", 0);
    return d;
}

void Frames(World& w, int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i) w.Step(dt);
}
}  // namespace

TEST_F(SkeletonTest, LoadsBonesPartsEventsAndSkinsFromAsset) {
    World w;
    auto* anim = Make(w);
    ASSERT_NE(anim->skeletonData(), nullptr);
    const SkeletonData& d = *anim->skeletonData();
    ASSERT_EQ(d.bones().size(), 4u);
    EXPECT_EQ(d.FindBone("gun")->parent, d.FindBoneIndex("body"));
    EXPECT_EQ(d.FindEvent("shoot")->intValue, 7);
    EXPECT_NE(d.FindEvent("reload"), nullptr);  // declared by its use
    EXPECT_EQ(anim->FindEvent("shoot"), d.FindEvent("shoot"));
    EXPECT_FLOAT_EQ(d.FindAnimation("shoot")->duration, 0.5f);

    // One child object per bone, following the bone tree; parts drawn by sprite renderers.
    GameObject* root = anim->gameObject();
    GameObject* gun = root->FindChild("root/body/gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(anim->BoneObject("gun"), gun);
    auto* body = root->FindChild("root/body")->GetComponent<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sprite, "tank/body");
    EXPECT_EQ(body->size, (Vec2{1.2f, 0.8f}));
    EXPECT_EQ(body->sortingOrder, 1);
    EXPECT_EQ(body->color, Color::RGBA(255, 128, 0));
    // A part with an offset sits on its own child of the bone.
    auto* gunPart = gun->FindChild("gun part")->GetComponent<SpriteRenderer>();
    ASSERT_NE(gunPart, nullptr);
    EXPECT_EQ(gunPart->sprite, "tank/gun");
    EXPECT_EQ(root->FindChild("root/body/gun/muzzle")->GetComponent<SpriteRenderer>(), nullptr);

    EXPECT_TRUE(anim->SetSkin("red"));
    EXPECT_EQ(body->sprite, "tank/body_red");
    EXPECT_EQ(body->color, Color::RGBA(255, 0, 0));
    LogCapture log;
    EXPECT_FALSE(anim->SetSkin("blue"));
    EXPECT_TRUE(log.Contains("blue"));
    EXPECT_EQ(anim->skinName(), "red");
}

TEST_F(SkeletonTest, BrokenOrMissingSkeletonsGiveClearErrors) {
    struct Case {
        const char* doc;
        const char* message;
    };
    const Case cases[] = {
        {R"({})", "\"bones\""},
        {R"({"bones":[{"name":"a","parent":"b"}]})", "parent 'b'"},
        {R"({"bones":[{"name":"a"},{"name":"a"}]})", "twice"},
        {R"({"bones":[{"name":"a","part":{"sprite":"s","color":"#12"}}]})", "colour"},
        {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"nope":{}}}}})", "unknown bone 'nope'"},
        {R"({"bones":[{"name":"a","x":"left"}]})", "'x' must be a number"},
        {R"({"bones":[{"name":"a"}],"animations":{"x":{"events":[{"time":-1,"name":"e"}]}}})", "negative"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto d = SkeletonData::FromJson(nlohmann::json::parse(c.doc), "t", &error);
        EXPECT_EQ(d, nullptr) << c.doc;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.doc << " -> " << error;
    }

    LogCapture log;
    World w;
    auto* anim = Make(w, "missing");
    EXPECT_EQ(anim->skeletonData(), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(anim->SetAnimation(0, "idle", true), nullptr);
    Frames(w, 3);  // nothing to play, nothing breaks
    EXPECT_EQ(SkeletonData::Load("../secrets"), nullptr);

    auto* ok = Make(w);
    log.Clear();
    EXPECT_EQ(ok->SetAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(log.Contains("dance"));
}

TEST_F(SkeletonTest, EventsFireOncePerLoopAtTheirTimeOnGameTime) {
    World w;
    auto* anim = Make(w);
    anim->SetSkeletonData(Beat());
    std::vector<float> at;
    const EventData* hit = anim->FindEvent("hit");
    anim->onEvent.Subscribe([&](TrackEntry& e, const EventData& ev) {
        EXPECT_EQ(&ev, hit);  // the descriptor found by name
        EXPECT_EQ(e.animationName, "beat");
        at.push_back(Time::time());
    });
    int completes = 0;
    anim->onComplete.Subscribe([&](TrackEntry&) { ++completes; });
    auto entry = anim->SetAnimation(0, "beat", true);
    ASSERT_NE(entry, nullptr);
    const double dt = 1.0 / 64;
    Frames(w, 193, dt);  // a little over 3 s
    ASSERT_EQ(at.size(), 3u);
    for (int i = 0; i < 3; ++i) {  // on the first frame that reaches the event's time
        EXPECT_GE(at[i], 0.3f + i);
        EXPECT_LT(at[i], 0.3f + i + dt);
    }
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(entry->completedLoops, 3);

    // Frozen game time: nothing fires, the pose holds.
    Vec2 arm = anim->BoneSkeletonPosition("arm");
    Time::SetTimeScale(0);
    Frames(w, 60, dt);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(anim->BoneSkeletonPosition("arm"), arm);
    Time::SetTimeScale(1);

    // A frame longer than a loop still fires each pass's event once (3.3, 4.3, 5.3).
    at.clear();
    anim->Advance(2.5f);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(completes, 5);

    // Handlers may subscribe by name too.
    int byName = 0;
    anim->onEvent.Subscribe([&](TrackEntry&, const std::string& name) { byName += name == "hit"; });
    anim->Advance(1.0f);
    EXPECT_EQ(byName, 1);
}

TEST_F(SkeletonTest, CompletionQueueAndTrackEntries) {
    World w;
    auto* anim = Make(w);
    anim->SetSkeletonData(Beat());
    std::vector<std::string> log;
    anim->onComplete.Subscribe([&](TrackEntry& e) { log.push_back("complete " + e.animationName); });
    anim->onEvent.Subscribe([&](TrackEntry&, const EventData& ev) { log.push_back("event " + ev.name); });
    anim->onEnd.Subscribe([&](TrackEntry& e) { log.push_back("end " + e.animationName); });
    anim->onStart.Subscribe([&](TrackEntry& e) { log.push_back("start " + e.animationName); });

    auto once = anim->SetAnimation(0, "once", false);
    auto next = anim->AddAnimation(0, "beat", true);
    EXPECT_FLOAT_EQ(once->animationEnd, 0.5f);
    EXPECT_FALSE(once->loop);
    anim->Advance(0.25f);
    EXPECT_FLOAT_EQ(once->trackTime, 0.25f);
    EXPECT_FALSE(once->IsComplete());
    EXPECT_EQ(anim->GetCurrent(0), once);
    anim->Advance(0.35f);  // the end passes: event, completion, then the queued entry starts
    EXPECT_EQ(log, (std::vector<std::string>{"start once", "event done", "complete once", "end once", "start beat"}));
    EXPECT_TRUE(once->complete);
    EXPECT_EQ(anim->GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime, 0.1f, 1e-5f);  // the leftover time carries over

    // A non-looping entry stays current, finished, when nothing is queued.
    log.clear();
    auto held = anim->SetAnimation(0, "once", false);
    anim->Advance(2);
    EXPECT_EQ(anim->GetCurrent(0), held);
    EXPECT_TRUE(held->IsComplete());
    EXPECT_EQ(held->completedLoops, 1);

    // Replacing from a handler is safe; the old entry stops at once.
    anim->SetAnimation(0, "beat", true);
    int hits = 0;
    anim->onEvent.Subscribe([&](TrackEntry&, const EventData& ev) {
        if (ev.name == "hit" && ++hits == 1) anim->SetAnimation(0, "once", false);
    });
    anim->Advance(3);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(anim->GetCurrent(0)->animationName, "once");

    // Zero-length animations complete on their first update; clearing ends the entry.
    auto empty = anim->SetAnimation(1, "empty", false);
    anim->Advance(0.01f);
    EXPECT_TRUE(empty->complete);
    anim->ClearTrack(1);
    EXPECT_EQ(anim->GetCurrent(1), nullptr);
}

TEST_F(SkeletonTest, BonePositionsInSkeletonAndWorldSpace) {
    World w;
    auto* anim = Make(w);
    GameObject* g = anim->gameObject();
    // Setup pose: body at (0, 0.5); gun 0.4 above; the muzzle 0.6 along the gun, turned 90 degrees.
    Vec2 muzzle = anim->BoneSkeletonPosition("muzzle");
    EXPECT_NEAR(muzzle.x, 0, 1e-5f);
    EXPECT_NEAR(muzzle.y, 0.5f + 0.4f + 0.6f, 1e-5f);
    g->transform().SetPosition({10, 20});
    g->transform().SetLocalScale({2, 2});
    Vec2 world = anim->BoneWorldPosition("muzzle");
    EXPECT_NEAR(world.x, 10, 1e-4f);
    EXPECT_NEAR(world.y, 20 + 2 * 1.5f, 1e-4f);
    EXPECT_EQ(anim->BoneSkeletonPosition("muzzle"), muzzle);  // skeleton space ignores the object

    // Animated: "aim" turns the gun back by 90 degrees on track 1, "idle" bobs the body on track 0.
    anim->SetAnimation(0, "idle", true);
    anim->SetAnimation(1, "aim", true);
    anim->Advance(0.5f);
    Vec2 m = anim->BoneSkeletonPosition("muzzle");
    EXPECT_NEAR(m.x, 0.6f, 1e-4f);
    EXPECT_NEAR(m.y, 0.6f + 0.4f, 1e-4f);
    Vec2 wm = anim->BoneWorldPosition("muzzle");
    EXPECT_NEAR(wm.x, 10 + 2 * 0.6f, 1e-4f);
    EXPECT_NEAR(wm.y, 20 + 2 * 1.0f, 1e-4f);
    EXPECT_EQ(anim->FindBone("nope"), nullptr);

    // Colour keys reach the part's renderer.
    anim->SetAnimation(1, "shoot", false);
    anim->Advance(0.5f);
    auto* gunPart = g->FindChild("root/body/gun/gun part")->GetComponent<SpriteRenderer>();
    gunPart->transform().Settle();  // written with the pose, when the part is looked at (drawing does this)
    EXPECT_NEAR(gunPart->color.a, 0.5f, 1e-4f);
}

TEST_F(SkeletonTest, APoseLookedAtLateIsThePoseOfItsUpdate) {
    // `seen` is looked at after every frame; `late` only once its tracks changed
    // again after the last Update. Both show the pose of that Update.
    World w;
    auto* seen = Make(w);
    auto* late = Make(w);
    for (auto* a : {seen, late}) {
        a->SetAnimation(0, "idle", true);
        a->SetAnimation(1, "shoot", true);
    }
    for (int i = 0; i < 7; ++i) {
        w.Step(0.05);
        (void)seen->BoneObject("gun")->transform().localPosition();
    }
    for (auto* a : {seen, late}) {
        a->SetAnimation(1, "aim", true);
        a->ClearTrack(0);
    }
    for (const char* bone : {"root", "body", "gun", "muzzle"}) {
        SCOPED_TRACE(bone);
        const Transform& l = late->BoneObject(bone)->transform();
        const Transform& s = seen->BoneObject(bone)->transform();
        EXPECT_EQ(l.localPosition(), s.localPosition());
        EXPECT_EQ(l.localRotation(), s.localRotation());
        EXPECT_EQ(l.localScale(), s.localScale());
        EXPECT_EQ(l.position(), s.position());
    }
    auto part = [](SkeletonAnimation* a) {
        return a->gameObject()->FindChild("root/body/gun/gun part")->GetComponent<SpriteRenderer>();
    };
    EXPECT_EQ(part(late)->color, part(seen)->color);
    EXPECT_LT(part(seen)->color.a, 1.0f);  // mid-"shoot": the colour key shows
    EXPECT_EQ(late->BoneSkeletonPosition("muzzle"), seen->BoneSkeletonPosition("muzzle"));

    // Posing now (a skin) uses the tracks as they are: "aim" turns the gun, the bob is gone.
    late->SetSkin("red");
    EXPECT_EQ(late->BoneObject("body")->transform().localPosition(), Vec2(0, 0.5f));
    EXPECT_NEAR(late->BoneObject("gun")->transform().localRotation(), 0, 1e-5f);
}

TEST_F(SkeletonTest, UnscaledOptionAndTimeScale) {
    World w;
    auto* anim = Make(w);
    anim->SetSkeletonData(Beat());
    anim->unscaledTime = true;
    anim->timeScale = 2;
    auto e = anim->SetAnimation(0, "beat", true);
    Time::SetTimeScale(0);
    Frames(w, 10);
    EXPECT_NEAR(e->trackTime, 1.0f, 1e-4f);
    Time::SetTimeScale(1);
}

TEST_F(SkeletonTest, ClonesBuildTheirBonesOnce) {
    World w;
    auto tmpl = GameObject::CreateTemplate("creep");
    auto* a = tmpl->AddComponent<SkeletonAnimation>();
    a->skeletonName = "turret";
    a->startingAnimation = "idle";
    GameObject* c1 = w.Instantiate(*tmpl);
    EXPECT_EQ(tmpl->children().size(), 0u);
    ASSERT_EQ(c1->children().size(), 1u);  // root bone
    auto* anim1 = c1->GetComponent<SkeletonAnimation>();
    ASSERT_NE(anim1->GetCurrent(0), nullptr);
    EXPECT_EQ(anim1->GetCurrent(0)->animationName, "idle");
    int events = 0;
    anim1->onEvent.Subscribe([&](TrackEntry&, const EventData&) { ++events; });

    GameObject* c2 = w.Instantiate(*c1);  // a live object: its bones come along, not twice
    EXPECT_EQ(c2->children().size(), 1u);
    auto* anim2 = c2->GetComponent<SkeletonAnimation>();
    EXPECT_EQ(anim2->BoneObject("gun")->transform().parent()->gameObject()->transform().parent()->gameObject()->parent(), c2);
    anim2->SetAnimation(0, "shoot", false);
    anim2->Advance(0.2f);
    EXPECT_EQ(events, 0);  // subscribers are not copied
    anim2->gameObject()->transform().SetPosition({5, 0});
    EXPECT_NEAR(anim2->BoneWorldPosition("body").x, 5, 1e-5f);
    EXPECT_NEAR(anim1->BoneWorldPosition("body").x, 0, 1e-5f);
}

TEST_F(SkeletonTest, VisibleWhileAnyPartIsSeenByAnEnabledCamera) {
    World w;
    GameObject* camObj = w.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->aspectOverride = 0.5f;  // view: x in [-2.5, 2.5], y in [-5, 5]
    auto* anim = Make(w);
    anim->Advance(0);
    GameObject* g = anim->gameObject();
    EXPECT_TRUE(IsVisibleByAnyCamera(*g));
    auto bounds = RendererBounds(*g);
    ASSERT_TRUE(bounds.has_value());
    // The body part (1.2 wide, at y 0.5) and the turned gun part are both inside.
    EXPECT_NEAR(bounds->x, -0.6f, 1e-4f);
    // Only the top of the tank pokes into the view from below: still visible.
    g->transform().SetPosition({0, -5.5f});
    EXPECT_TRUE(IsVisibleByAnyCamera(*g));
    g->transform().SetPosition({0, -7});
    EXPECT_FALSE(IsVisibleByAnyCamera(*g));
    g->transform().SetPosition({0, 0});
    camObj->SetActive(false);  // no enabled camera: nothing is visible
    EXPECT_FALSE(IsVisibleByAnyCamera(*g));
    // An object with nothing drawn counts by its position.
    camObj->SetActive(true);
    GameObject* empty = w.CreateObject("marker");
    empty->transform().SetPosition({1, 1});
    EXPECT_TRUE(IsVisibleByAnyCamera(*empty));
    empty->transform().SetPosition({3, 1});
    EXPECT_FALSE(IsVisibleByAnyCamera(*empty));
}

TEST(AuthoredSkeletons, EveryAssetLoadsAndKeysOnlyKnownBones) {
    Resources::SetRoots({std::string(TANKFALL_SOURCE_DIR) + "/assets"});
    SkeletonData::ClearCache();
    auto names = Resources::List("Skeletons");
    EXPECT_FALSE(names.empty());
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        auto doc = Resources::LoadJson("Skeletons/" + n);
        ASSERT_TRUE(doc.has_value());
        std::string error;
        auto data = SkeletonData::FromJson(*doc, n, &error);
        EXPECT_NE(data, nullptr) << error;
        if (data) {
            EXPECT_FALSE(data->AnimationNames().empty());
        }
    }
    SkeletonData::ClearCache();
}

TEST_F(SkeletonTest, ABoneObjectDestroyedElsewhereIsLetGoAndTheOthersKeepPosing) {
    World w;
    auto* anim = Make(w);
    GameObject* body = anim->BoneObject("body");
    ASSERT_NE(body, nullptr);
    const float setupY = body->transform().localPosition().y;
    w.Destroy(anim->BoneObject("gun"));  // takes the muzzle with it
    anim->SetAnimation(0, "idle", true);
    Frames(w, 10);  // 0.5 s: the body is at the top of its bob
    EXPECT_EQ(anim->BoneObject("gun"), nullptr);
    EXPECT_EQ(anim->BoneObject("muzzle"), nullptr);
    EXPECT_EQ(anim->BoneObject("body"), body);
    EXPECT_NEAR(body->transform().localPosition().y, setupY + 0.1f, 1e-4f);
}

TEST_F(SkeletonTest, BuiltSkeletonsPlayTheirTracksWithoutAllocating) {
    World w;
    auto data = Beat();
    std::vector<SkeletonAnimation*> anims;
    for (int i = 0; i < 10; ++i) {
        auto* a = w.CreateObject("tank")->AddComponent<SkeletonAnimation>();
        a->SetSkeletonData(data);
        anims.push_back(a);
    }
    Frames(w, 2);
    long long before = AllocCount();
    // 40 entries at once: more than one block of the entry list.
    for (auto* a : anims)
        for (int track = 0; track < 4; ++track) a->SetAnimation(track, "beat", true);
    EXPECT_EQ(AllocCount() - before, 0);
    for (auto* a : anims) ASSERT_NE(a->GetCurrent(3), nullptr);
}

TEST_F(SkeletonTest, ReleasingUnusedSkeletonsKeepsTheOnesAnimationsHold) {
    World w;
    auto* held = Make(w);
    ASSERT_NE(held->skeletonDataPtr(), nullptr);
    auto loose = SkeletonData::Load("turret");
    EXPECT_EQ(SkeletonData::ReleaseUnused(), 0);  // the animation and `loose` hold it
    loose.reset();
    w.Destroy(held->gameObject());
    w.Step(1.0 / 60);
    EXPECT_EQ(SkeletonData::ReleaseUnused(), 1);
    EXPECT_EQ(SkeletonData::ReleaseUnused(), 0);
    EXPECT_NE(SkeletonData::Load("turret"), nullptr);  // loaded again on demand
}
