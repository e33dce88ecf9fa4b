/*
 * Pins down when a world calls its components and what happens to objects across scenes, cloning
 * and destruction. Small probe components record or count their callbacks; a test builds objects,
 * advances the world with Step and compares the record. The lifecycle cases share one log through
 * a global pointer that is valid only while a scope object lives. Other tests follow references
 * into clones, parent transforms and searches by type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace Engine;

namespace {
// Points at the log of the running test and is null outside it, in which case probes record
// nothing.
std::vector<std::string>* g_log = nullptr;

// Writes each callback to the log as its id and the callback's name, for example "p:Awake", so a
// whole sequence can be compared as a list of strings.
class Probe : public ComponentT<Probe> {
public:
    std::string id = "p";
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }

private:
    void Rec(const char* what) {
        if (g_log) g_log->push_back(id + ":" + what);
    }
};

// Owns the log and publishes it for its own lifetime. Create it before the World: locals are
// destroyed in reverse, so callbacks made while the world is torn down still find a live log.
struct Scope {
    std::vector<std::string> log;
    Scope() { g_log = &log; }
    ~Scope() { g_log = nullptr; }
};
}  // namespace

// One scenario and the exact log it must leave. act is a plain function pointer, so its lambdas
// can't capture anything and reach the log through g_log.
struct LifecycleCase {
    const char* name;
    void (*act)(World&);
    std::vector<std::string> expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsHooksInOrder) {
    Scope scope;
    World world;
    world.time().fixedDeltaTime = 1.0 / 60;  // one fixed step per frame
    GetParam().act(world);
    // Compared while the world still exists, so callbacks from its teardown are not part of the
    // expected list.
    EXPECT_EQ(scope.log, GetParam().expected);
}

// The last argument turns each case name into part of the test name. GoogleTest requires such
// names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"created_active_then_frame",
                      [](World& w) {
                          // Awake and OnEnable come from adding the component to an active object;
                          // Start waits for the first frame and runs ahead of FixedUpdate.
                          w.CreateObject("a")->AddComponent<Probe>();
                          w.Step(1.0 / 60);
                      },
                      {"p:Awake", "p:OnEnable", "p:Start", "p:FixedUpdate", "p:Update", "p:LateUpdate"}},
        LifecycleCase{"created_inactive_wakes_on_activation",
                      [](World& w) {
                          auto* g = w.CreateObject("a");
                          g->SetActive(false);
                          g->AddComponent<Probe>();
                          // A frame passes while the object is inactive and leaves no entry.
                          // Activation then wakes the component at once, and Start is absent
                          // because no frame follows.
                          w.Step(1.0 / 60);
                          g->SetActive(true);
                      },
                      {"p:Awake", "p:OnEnable"}},
        LifecycleCase{"deactivate_and_reactivate",
                      [](World& w) {
                          auto* g = w.CreateObject("a");
                          g->AddComponent<Probe>();
                          // Without any Step, the log shows that SetActive calls its callbacks
                          // immediately. Awake is not repeated on the second activation.
                          g->SetActive(false);
                          g->SetActive(true);
                      },
                      {"p:Awake", "p:OnEnable", "p:OnDisable", "p:OnEnable"}},
        LifecycleCase{"destroy_is_deferred_to_frame_end",
                      [](World& w) {
                          auto* g = w.CreateObject("a");
                          g->AddComponent<Probe>();
                          w.Step(1.0 / 60);
                          // Drops the entries of the first frame, so the expected list covers just
                          // the destruction.
                          g_log->clear();
                          w.Destroy(g);
                          // Stands first in the expected list, which proves that Destroy itself
                          // calls nothing. The object still gets a full frame before OnDisable and
                          // OnDestroy.
                          g_log->push_back("marked");
                          w.Step(1.0 / 60);
                      },
                      {"marked", "p:FixedUpdate", "p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}},
        LifecycleCase{"inactive_parent_keeps_child_asleep",
                      [](World& w) {
                          auto* parent = w.CreateObject("parent");
                          parent->SetActive(false);
                          auto* child = w.CreateObject("child", parent);
                          // The child is active itself, but its inactive parent holds back even
                          // Awake until the parent is activated.
                          child->AddComponent<Probe>();
                          w.Step(1.0 / 60);
                          g_log->push_back("activate");
                          parent->SetActive(true);
                      },
                      {"activate", "p:Awake", "p:OnEnable"}},
        LifecycleCase{"disabled_component_skips_update_not_awake",
                      [](World& w) {
                          auto* g = w.CreateObject("a");
                          auto* p = g->AddComponent<Probe>();
                          // Awake and OnEnable have already run inside AddComponent, so disabling
                          // adds OnDisable. The following frame then skips Start as well as the
                          // updates.
                          p->SetEnabled(false);
                          w.Step(1.0 / 60);
                      },
                      {"p:Awake", "p:OnEnable", "p:OnDisable"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// Registers itself in a static slot when it wakes. The slot is shared by every world in the
// process, and the test expects it to read null once the service is gone.
class Service : public ComponentT<Service> {
public:
    static InstanceSlot<Service> Instance;
    // Lower numbers wake earlier, so -100 puts this ahead of components that keep the default
    // order.
    int ExecutionOrder() const override { return -100; }
    void Awake() override { Instance.Set(this); }
};
InstanceSlot<Service> Service::Instance;

class User : public ComponentT<User> {
public:
    bool sawService = false;
    // Looks for the service during its own Awake, the earliest moment at which a wrong wake order
    // would show.
    void Awake() override { sawService = Service::Instance.Get() != nullptr; }
};
}  // namespace

TEST(Scenes, ServicesWakeFirstAndUnloadedRegistrationIsAbsent) {
    World world;
    User* user = nullptr;
    // Wake calls must wait until the whole scene is built and then follow the execution order. If
    // each object woke on creation, the user would find the slot empty.
    world.RegisterScene("A", [&] {
        user = world.CreateObject("user")->AddComponent<User>();  // created before the service
        world.CreateObject("service")->AddComponent<Service>();
    });
    world.RegisterScene("B", [&] { world.CreateObject("empty"); });
    world.LoadScene("A");
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->sawService);
    EXPECT_NE(Service::Instance.Get(), nullptr);
    // Loading B destroys the objects of A, so the user pointer is not to be used after this line.
    world.LoadScene("B");
    EXPECT_EQ(Service::Instance.Get(), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "B");
}

TEST(Scenes, PersistentObjectsSurviveAndAsyncLoadReportsProgress) {
    World world;
    world.RegisterScene("A", [&] {
        auto* keep = world.CreateObject("keep");
        world.DontDestroyOnLoad(keep);
        world.CreateObject("drop");
    });
    world.RegisterScene("B", [&] {});
    world.LoadScene("A");
    // The load advances as frames are stepped, so the caller has to keep calling Step until isDone
    // is set.
    auto op = world.LoadSceneAsync("B");
    // Starts below any real progress, so the first comparison passes. After that the value may
    // stand still but not fall.
    float last = -1;
    int frames = 0;
    // The frame limit turns a load that never finishes into a failed test instead of a hang.
    while (!op->isDone && frames < 100) {
        EXPECT_GE(op->progress, last);
        last = op->progress;
        world.Step(1.0 / 60);
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_NE(world.Find("keep"), nullptr);
    EXPECT_EQ(world.Find("drop"), nullptr);
}

namespace {
// Nests a reference inside a plain struct, to show that cloning redirects more than a component's
// direct fields.
struct Sights {
    Ref<GameObject> aim;
};
// Holds references in each form the clone must handle: to an object, to a component, in a vector
// and inside a struct. What they point at decides whether they move to the copy or stay.
class Holder : public ComponentT<Holder> {
public:
    Ref<GameObject> target;
    Ref<Holder> peer;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> marks;
    Sights sights;
    int value = 0;
    // What the copy's references read when it is told it was cloned.
    GameObject* targetWhenCloned = nullptr;
    // Saves the reference as seen at this moment. The test expects the copy's own child here, so
    // redirection has to be finished before OnCloned is called.
    void OnCloned() override { targetWhenCloned = target; }
};
}  // namespace

TEST(Instantiate, CopiesFieldsRenamesAndPointsReferencesIntoTheCopy) {
    World world;
    GameObject* stage = world.CreateObject("Stage");
    auto tmpl = GameObject::CreateTemplate("Creep");
    tmpl->tag = "Enemy";
    auto* child = tmpl->CreateChild("Body");
    auto* h = tmpl->AddComponent<Holder>();
    h->target = child;
    h->value = 7;
    h->peer = child->AddComponent<Holder>();
    h->outside = stage;
    // Mixes a child, the root, an outside object and null. In the copy these become the copied
    // child, the copied root, the same outside object and null.
    h->marks = {child, tmpl.get(), stage, nullptr};
    h->sights.aim = child;
    GameObject* copy = world.Instantiate(*tmpl, Vec2{1, 2});
    EXPECT_EQ(copy->name, "Creep(Clone)");
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->transform().position(), (Vec2{1, 2}));
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    GameObject* body = copy->FindChild("Body");
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->target, body);
    EXPECT_EQ(ch->peer, body->GetComponent<Holder>());
    EXPECT_EQ(ch->outside, stage);  // outside the cloned tree: the same object
    EXPECT_EQ(ch->marks, (std::vector<Ref<GameObject>>{body, copy, stage, nullptr}));
    EXPECT_EQ(ch->sights.aim, body);
    EXPECT_EQ(ch->targetWhenCloned, body);
    // The template keeps its own.
    EXPECT_EQ(h->target, child);
    EXPECT_EQ(h->marks[1], tmpl.get());

    // A live copy clones the same way, and copies made outside cloning are plain copies.
    GameObject* again = world.Instantiate(*copy);
    EXPECT_EQ(again->GetComponent<Holder>()->peer, again->FindChild("Body")->GetComponent<Holder>());
    // Ordinary copying of a struct must leave its reference alone; redirection belongs to
    // Instantiate.
    Sights plain = ch->sights;
    EXPECT_EQ(plain.aim, body);
}

namespace {
// Destroys its own object from inside Update, and optionally a second one that it also
// deactivates. This changes the world while it is walking through its components.
class SelfDestroyer : public ComponentT<SelfDestroyer> {
public:
    GameObject* other = nullptr;
    void Update() override {
        World::Get().Destroy(gameObject());
        World::Get().Destroy(gameObject());  // twice is harmless
        if (other) {
            World::Get().Destroy(other);
            other->SetActive(false);
        }
    }
};
}  // namespace

TEST(Destroy, SafeInsideCallbacksAndParentTakesChildren) {
    World world;
    auto* a = world.CreateObject("a");
    auto* b = world.CreateObject("b");
    world.CreateObject("b-child", b)->AddComponent<SelfDestroyer>();
    // The object b has no component of its own and goes only because a destroys it; its child must
    // go with it. After one frame none of the three objects is left.
    a->AddComponent<SelfDestroyer>()->other = b;
    size_t before = world.ObjectCount();
    EXPECT_EQ(before, 3u);
    world.Step(1.0 / 60);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Transform, ParentingKeepsWorldPosition) {
    World world;
    auto* p = world.CreateObject("p");
    p->transform().SetLocalPosition({10, 0});
    p->transform().SetLocalScale({2, 2});
    auto* c = world.CreateObject("c");
    c->transform().SetPosition({12, 4});
    // The local position is recomputed so that the world position stays: (12 - 10) / 2 = 1 and (4
    // - 0) / 2 = 2.
    c->SetParent(p);
    EXPECT_FLOAT_EQ(c->transform().localPosition().x, 1);
    EXPECT_FLOAT_EQ(c->transform().localPosition().y, 2);
    EXPECT_FLOAT_EQ(c->transform().position().x, 12);
    p->transform().SetLocalRotation(90);
    // The local point (1, 2) scaled by 2 is (2, 4), and a quarter turn makes it (-4, 2). Adding
    // the parent's (10, 0) gives (6, 2).
    EXPECT_NEAR(c->transform().position().x, 10 - 4, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 2, 1e-4);
    auto* other = world.CreateObject("o");
    other->SetActive(false);
    // Moving under an inactive parent switches the child off in the hierarchy but leaves its own
    // flag set, so it can come back when the parent does.
    c->SetParent(other);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
}

namespace {
// Per-frame callbacks reach a component through whichever class overrides them.
struct Counts {
    int fixed = 0, update = 0, late = 0;
};
// Derives from Component directly and serves as the middle class of a chain. Its counts pointer
// must be set before the first frame, because Update uses it unchecked.
class UpdatesOnly : public Component {
public:
    Counts* counts = nullptr;
    void Update() override { ++counts->update; }
};
// Inherits Update and overrides LateUpdate, with UpdatesOnly as its base. Both callbacks must be
// found even though they are defined in different classes.
class InheritsUpdate : public ComponentT<InheritsUpdate, UpdatesOnly> {
public:
    void LateUpdate() override { ++counts->late; }
};
class FixedOnly : public ComponentT<FixedOnly> {
public:
    Counts* counts = nullptr;
    void FixedUpdate() override { ++counts->fixed; }
};
// Overrides no callback, so it takes part in frames without doing anything.
class Quiet : public ComponentT<Quiet> {};
}  // namespace

TEST(Lifecycle, PerFrameCallbacksReachOverridesFromAnyClassInTheChain) {
    World w;
    Counts inherited, fixed;
    auto* a = w.CreateObject("a")->AddComponent<InheritsUpdate>();
    a->counts = &inherited;
    w.CreateObject("b")->AddComponent<FixedOnly>()->counts = &fixed;
    w.CreateObject("c")->AddComponent<Quiet>();
    // Stepping by exactly the fixed step gives one FixedUpdate per frame, so three frames mean a
    // count of three everywhere.
    for (int i = 0; i < 3; ++i) w.Step(w.time().fixedDeltaTime);
    EXPECT_EQ(inherited.update, 3);
    EXPECT_EQ(inherited.late, 3);
    EXPECT_EQ(inherited.fixed, 0);
    EXPECT_EQ(fixed.fixed, 3);
    // One made during play joins from the next frame on; a disabled one is skipped.
    Counts later;
    auto* b = w.CreateObject("d")->AddComponent<InheritsUpdate>();
    b->counts = &later;
    w.Step(w.time().fixedDeltaTime);
    a->SetEnabled(false);
    w.Step(w.time().fixedDeltaTime);
    // The later component saw two frames. The disabled one went from 3 to 4 in the first of them
    // and stood still in the second.
    EXPECT_EQ(later.update, 2);
    EXPECT_EQ(inherited.update, 4);
}

TEST(Lifecycle, SearchesByTypeFollowComponentsMadeAndDestroyed) {
    World w;
    Counts counts;
    std::vector<UpdatesOnly*> found;
    auto* first = w.CreateObject("a")->AddComponent<InheritsUpdate>();
    w.CreateObject("q")->AddComponent<Quiet>();
    // Searching by the base class must find the derived component. The vector is refilled on each
    // call, not appended to, as the later comparisons show.
    w.FindObjectsOfType(found);
    EXPECT_EQ(found, std::vector<UpdatesOnly*>{first});
    // A later one is found after the first, an inactive one only when asked for.
    GameObject* hidden = w.CreateObject("b");
    auto* second = hidden->AddComponent<InheritsUpdate>();
    hidden->SetActive(false);
    auto* third = w.CreateObject("c")->AddComponent<InheritsUpdate>();
    w.FindObjectsOfType(found);
    EXPECT_EQ(found, (std::vector<UpdatesOnly*>{first, third}));
    w.FindObjectsOfType(found, true);
    EXPECT_EQ(found, (std::vector<UpdatesOnly*>{first, second, third}));
    // Destroyed: found until the frame ends, then gone.
    w.Destroy(first->gameObject());
    EXPECT_EQ(w.FindObjectOfType<UpdatesOnly>(), first);
    // The next frame runs Update, also on the object marked for destruction, so the counters must
    // be set before it.
    for (auto* c : {first, second, third}) c->counts = &counts;
    w.Step(0.01);
    EXPECT_EQ(w.FindObjectOfType<UpdatesOnly>(), third);
    // With inactive objects included, the hidden second comes before the third, because results
    // follow the order of creation.
    EXPECT_EQ(w.FindObjectOfType<UpdatesOnly>(true), second);
    EXPECT_EQ(w.FindObjectOfType<FixedOnly>(), nullptr);
}
