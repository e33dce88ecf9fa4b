// A save that cannot be read is never written over; a broken one is moved
// aside without needing space; counters cannot overflow; stale temporary
// files go at start.
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <climits>
#include <fstream>

#include "Fixture.h"
#include "game/userdata/DocumentCodec.h"
#include "game/userdata/StoreEvents.h"

using namespace UserData;

namespace {
const char* kProgress = R"({"stage":{"0":42,"1":1,"2":0},"currency":{"0":7,"1":9000}})";

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteBytes(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST_F(UserDataTest, AFolderInPlaceOfTheSaveIsReportedOnceAndNeverReplaced) {
    const fs::path save = dir / "prefs" / "database";
    fs::create_directories(save / "inner");
    Engine::LogCapture log;
    Stores::Open();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"database\" exists but cannot be read"));

    EXPECT_EQ(UserDataBase::GetCoin(), 50);  // play goes on with the new player's document
    UserDataBase::AddCoin(5);
    UserDataBase::SetStageHighestLevel();
    UserDataBase::SynchronizeData(kProgress);  // a cloud copy is taken in memory, not written
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 42);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);  // reported once, refusals are warnings
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(fs::is_directory(save / "inner"));
    EXPECT_TRUE(KeptAside("database").empty());

    // Once the folder is gone nothing is stored: the next change is written.
    fs::remove_all(save);
    UserDataBase::AddCoin(1);
    EXPECT_EQ(Stored("database"), UserDataBase::GetDataJson());
}

TEST_F(UserDataTest, ASaveThatBecomesReadableAgainBringsItsProgressBack) {
    const fs::path save = dir / "prefs" / "database";
    fs::create_directories(save);
    Engine::LogCapture log;
    UserDataBase::AddCoin(5);  // refused
    fs::remove(save);
    WriteBytes(save, kProgress);
    int changes = 0;
    Engine::SubscriptionId sub = StoreEvents::Changed().Subscribe([&](Document) { ++changes; });
    UserDataBase::AddCoin(1);  // reads the stored document instead of writing
    StoreEvents::Changed().Unsubscribe(sub);
    EXPECT_EQ(changes, 2);  // the change, then the document taken back
    EXPECT_EQ(UserDataBase::GetStageHighestLevel(), 42);
    EXPECT_EQ(UserDataBase::GetCoin(), 9000);
    EXPECT_EQ(Bytes(save), kProgress);
    UserDataBase::AddCoin(1);
    EXPECT_EQ(UserDataBase::GetCoin(), 9001);
    EXPECT_EQ(Stored("database"), UserDataBase::GetDataJson());
}

// A file without read permission, read by an unprivileged process (root
// reads anything, so as root the check runs in a child that drops to nobody).
TEST_F(UserDataTest, ASaveWithoutReadPermissionIsNeverWrittenOver) {
    const fs::path save = dir / "prefs" / "database";
    WriteBytes(save, kProgress);
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / "prefs", fs::perms::all);
    ::chmod(save.c_str(), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        int failures = 0;
        {
            Engine::LogCapture log;
            Engine::Log::SetStderr(false);
            failures |= UserDataBase::GetCoin() == 50 ? 0 : 1;
            UserDataBase::AddCoin(5);
            UserDataBase::Save();
            failures |= UserDataBase::GetCoin() == 55 ? 0 : 2;
            failures |= log.Count(Engine::LogLevel::Error) == 1 ? 0 : 4;
            failures |= log.Contains("Permission denied") ? 0 : 8;
        }
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot drop root to test a file without read permission";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): " << WEXITSTATUS(status);
    ::chmod(save.c_str(), 0644);
    EXPECT_EQ(Bytes(save), kProgress);
    EXPECT_TRUE(KeptAside("database").empty());
}

// A small file system of its own, filled up (needs the right to mount).
TEST_F(UserDataTest, ABrokenSaveOnAFullDiskIsMovedAsideNotCopied) {
    const fs::path mnt = dir / "small";
    fs::create_directories(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno) << ")";
    struct Unmount {
        fs::path p;
        ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
    } unmount{mnt};
    Engine::Prefs::SetDataDir(mnt.string());
    const std::string broken = std::string(kProgress).substr(0, 40);
    WriteBytes(mnt / "prefs" / "database", broken);
    {
        std::ofstream fill(mnt / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), block.size())) fill.flush();
    }
    Engine::LogCapture log;
    EXPECT_EQ(UserDataBase::GetCoin(), 50);
    std::vector<fs::path> kept;
    for (auto& e : fs::directory_iterator(mnt / "prefs"))
        if (e.path().filename().string().rfind("database.corrupt-", 0) == 0) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Bytes(kept[0]), broken);
    UserDataBase::AddCoin(1);  // no space: the write fails, the old bytes stay
    EXPECT_EQ(Bytes(kept[0]), broken);
    EXPECT_TRUE(log.Contains("Cannot write"));

    // A good save on the full disk: the failed write leaves it as it was.
    UserDataBase::Unload();
    fs::remove(kept[0]);
    WriteBytes(mnt / "prefs" / "database", kProgress);
    EXPECT_EQ(UserDataBase::GetCoin(), 9000);
    UserDataBase::AddCoin(1);
    EXPECT_EQ(Bytes(mnt / "prefs" / "database"), kProgress);

    // Not even a rename possible (read-only): the broken save is kept where it is.
    UserDataBase::Unload();
    WriteBytes(mnt / "prefs" / "database", broken);
    ASSERT_EQ(::mount("tmpfs", mnt.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    log.Clear();
    EXPECT_EQ(UserDataBase::GetCoin(), 50);
    EXPECT_TRUE(log.Contains("could not be moved aside"));
    UserDataBase::AddCoin(1);
    EXPECT_TRUE(log.Contains("not saved"));
    EXPECT_EQ(Bytes(mnt / "prefs" / "database"), broken);
}

TEST_F(UserDataTest, TemporaryFilesOfKilledWritersAreRemovedAtStart) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const fs::path prefs = dir / "prefs";
    WriteBytes(prefs / (".database.tmp" + std::to_string(gone)), "half a docu");
    WriteBytes(prefs / ".sound.tmp1", "{}");  // pid 1 is alive: a writer may be at work
    WriteBytes(prefs / "database", kProgress);
    Stores::Open();
    EXPECT_FALSE(fs::exists(prefs / (".database.tmp" + std::to_string(gone))));
    EXPECT_TRUE(fs::exists(prefs / ".sound.tmp1"));
    EXPECT_EQ(Bytes(prefs / "database"), kProgress);
}

TEST_F(UserDataTest, StoredCountersStopAtTheEndsOfTheirRange) {
    UserDataBase::Data().Experience.TankExperiences[0].Exp = INT_MAX;
    UserDataBase::Data().ChestCollect.MaxChest = INT_MAX;
    UserDataBase::Data().Currency.Gem = INT_MIN + 5;
    Engine::LogCapture log;
    UserDataBase::AddCurrentExperienceExp(1);
    UserDataBase::SetMaxChests();
    UserDataBase::AddGem(-40);
    UserDataBase::AddCoin(INT_MAX);
    UserDataBase::UnlockSkill(1, INT_MAX);
    EXPECT_EQ(UserDataBase::GetCurrentExperience(), INT_MAX);
    EXPECT_EQ(UserDataBase::GetMaxChest(), INT_MAX);
    EXPECT_EQ(UserDataBase::GetGem(), INT_MIN);
    EXPECT_EQ(UserDataBase::GetCoin(), INT_MAX);
    EXPECT_EQ(UserDataBase::GetSkillEquipById(1)->CurrentCard, INT_MAX);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 5);
    UserDataBase::AddCurrentExperienceExp(-1000000000);  // back in range: no error
    EXPECT_EQ(UserDataBase::GetCurrentExperience(), INT_MAX - 1000000000);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 5);
}
