// Changes made within a frame are written once, at its end.
#include <functional>

#include "Fixture.h"
#include "engine/core/World.h"
#include "game/userdata/StoreEvents.h"

using namespace UserData;

namespace {
/// Runs `action` in its next Update, once.
class Once : public Engine::ComponentT<Once> {
public:
    std::function<void()> action;
    void Update() override {
        // The action is taken out before it is called, so later frames find nothing to run.
        if (auto a = std::exchange(action, nullptr)) a();
    }
};

// Counts both kinds of event while it is alive. The callbacks hold a pointer to this object, so
// the destructor has to unsubscribe them before it goes.
struct SavedCount {
    int saved = 0, changed = 0;
    Engine::SubscriptionId a, b;
    SavedCount() {
        a = StoreEvents::Saved().Subscribe([this](Document, const std::string&) { ++saved; });
        b = StoreEvents::Changed().Subscribe([this](Document) { ++changed; });
    }
    ~SavedCount() {
        StoreEvents::Saved().Unsubscribe(a);
        StoreEvents::Changed().Unsubscribe(b);
    }
};
}  // namespace

TEST_F(UserDataTest, ChangesOfOneFrameAreWrittenOnceAtItsEnd) {
    Engine::World world;
    // Without this call a change is written at once, as the tests that have no world rely on.
    Stores::SaveAtFrameEnd(world);
    Once* once = world.CreateObject("claim")->AddComponent<Once>();
    SavedCount count;
    std::string storedDuringTheFrame;
    // Four changes to the player document and one to the sound document: five change events, but
    // two writes.
    once->action = [&] {  // what a victory claim does in one click
        UserDataBase::AddNewTank(1);
        UserDataBase::SetStageHighestLevel();
        UserDataBase::SetCurrentExperienceExp(170);
        UserDataBase::SetMaxChests();
        SoundDataBase::SetMusic(false);
        // Reads the store in the middle of the frame, after all five changes, where nothing may be
        // written yet.
        storedDuringTheFrame = Stored("database");
    };
    world.Step(1.0 / 60);
    EXPECT_EQ(storedDuringTheFrame, "<absent>");
    EXPECT_EQ(count.changed, 5);  // pages still hear of every change at once
    EXPECT_EQ(count.saved, 2);    // one write per document
    EXPECT_EQ(Stored("database"), UserDataBase::GetDataJson());
    // A new player starts at 1, so one call makes it 2.
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 2);
    EXPECT_EQ(Stored("sound"), R"({"sound":true,"music":false})");

    world.Step(1.0 / 60);  // nothing changed: nothing written
    EXPECT_EQ(count.saved, 2);
    UserDataBase::AddCoin(1);  // outside a frame (pause, focus loss, quit): at once
    EXPECT_EQ(count.saved, 3);
    EXPECT_EQ(Stored("database"), UserDataBase::GetDataJson());
}

TEST_F(UserDataTest, ASceneChangeWritesWhatTheLeavingSceneChangedBeforeItGoes) {
    Engine::World world;
    Stores::SaveAtFrameEnd(world);
    std::string storedWhenLeaving;
    // Records the stored text at the moment its object is destroyed, which shows whether the write
    // came before the scene was torn down; a later write would leave the absent marker here.
    struct Leaving : Engine::ComponentT<Leaving> {
        std::string* seen = nullptr;
        void OnDestroy() override { *seen = Engine::Prefs::GetString("database", "<absent>"); }
    };
    world.RegisterScene("A", [&] {
        // The change and the scene load happen in the same Update, so no frame end lies between
        // them to do the saving.
        world.CreateObject("claim")->AddComponent<Once>()->action = [&] {
            UserDataBase::AddCoin(7);
            world.LoadScene("B");
        };
        world.CreateObject("leaving")->AddComponent<Leaving>()->seen = &storedWhenLeaving;
    });
    world.RegisterScene("B", [] {});
    world.LoadScene("A");
    world.Step(1.0 / 60);
    EXPECT_EQ(world.ActiveSceneName(), "B");
    // The 50 coins of a new player plus the 7 just added.
    EXPECT_NE(storedWhenLeaving.find(R"("currency":{"0":0,"1":57})"), std::string::npos) << storedWhenLeaving;
}
