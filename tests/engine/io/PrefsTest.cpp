#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/io/Prefs.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
struct TempDataDir {
    fs::path dir;
    TempDataDir() {
        dir = fs::temp_directory_path() / ("tf_prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Prefs::SetDataDir(dir.string());
    }
    ~TempDataDir() { fs::remove_all(dir); }
};
}  // namespace

TEST(PrefsStore, StoresExactTextAndKeysCannotLeaveTheFolder) {
    TempDataDir tmp;
    EXPECT_FALSE(Prefs::HasKey("database"));
    EXPECT_EQ(Prefs::GetString("database", "none"), "none");
    ASSERT_TRUE(Prefs::SetString("database", "{\"a\":1}\n"));
    EXPECT_EQ(*Prefs::Get("database"), "{\"a\":1}\n");
    EXPECT_TRUE(fs::is_regular_file(tmp.dir / "prefs" / "database"));
    for (std::string key : {"../escape", "/abs", "..", ".", "a/b", "", "x\\y"}) {
        ASSERT_TRUE(Prefs::SetString(key, "v")) << key;
        EXPECT_EQ(Prefs::GetString(key), "v");
        fs::path file = Prefs::FilePath(key);
        EXPECT_EQ(fs::weakly_canonical(file).parent_path(), fs::weakly_canonical(tmp.dir / "prefs")) << key;
    }
    Prefs::DeleteKey("database");
    EXPECT_FALSE(Prefs::HasKey("database"));
    EXPECT_TRUE(Prefs::SetInt("n", 42));
    EXPECT_EQ(Prefs::GetInt("n"), 42);
}

TEST(PrefsStore, KilledWriterLeavesOldOrNewTextNeverAMix) {
    TempDataDir tmp;
    const std::string a(200000, 'A'), b(300000, 'B');
    ASSERT_TRUE(Prefs::SetString("doc", a));
    for (int round = 0; round < 8; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) Prefs::SetString("doc", i % 2 ? a : b);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(15 + round * 7));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        auto text = Prefs::Get("doc");
        ASSERT_TRUE(text);
        EXPECT_TRUE(*text == a || *text == b) << "round " << round << " size " << text->size();
    }
}
