// What the stores tell pages and the cloud upload.
#include "Fixture.h"
#include "game/userdata/StoreEvents.h"

using namespace UserData;

namespace {
// Puts both kinds of event into one list, so a test can check their order relative to each other
// as well as their content.
struct Recorder {
    std::vector<std::string> seen;
    Engine::SubscriptionId changed = 0, saved = 0;
    Recorder() {
        changed = StoreEvents::Changed().Subscribe([this](Document d) { seen.push_back(std::string("changed ") + KeyOf(d)); });
        saved = StoreEvents::Saved().Subscribe(
            [this](Document d, const std::string& text) { seen.push_back(std::string("saved ") + KeyOf(d) + " " + text); });
    }
    // The handlers capture this, so they must be gone before the recorder is.
    ~Recorder() {
        StoreEvents::Changed().Unsubscribe(changed);
        StoreEvents::Saved().Unsubscribe(saved);
    }
};
}  // namespace

// A change is announced before its write, and the write carries exactly the stored text.
TEST_F(UserDataTest, EveryChangeIsAnnouncedAndEveryWriteReportsItsText) {
    Recorder rec;
    EXPECT_EQ(UserDataBase::GetCoin(), 50);  // loading announces nothing
    SoundDataBase::SetMusic(false);
    UserDataBase::AddCoin(5);
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(rec.seen.size(), 4u);
    EXPECT_EQ(rec.seen[0], "changed sound");
    EXPECT_EQ(rec.seen[1], R"(saved sound {"sound":true,"music":false})");
    EXPECT_EQ(rec.seen[2], "changed database");
    EXPECT_EQ(rec.seen[3], "saved database " + Stored("database"));

    // The first use of the offline-reward store writes it: announced like a change.
    rec.seen.clear();
    OfflineRewardDataBase::GetTimeOff();
    ASSERT_EQ(rec.seen.size(), 2u);
    // Index 0 is left to the change that precedes the write.
    EXPECT_EQ(rec.seen[1], "saved OfflineReward " + Stored("OfflineReward"));
}
