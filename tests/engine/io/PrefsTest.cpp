/*
 * Runs the key-value text store against real files: exact contents, odd keys, a writer process
 * killed in mid-write, and writes queued to the background. A TempDataDir points the static Prefs
 * at a folder of the test's own. The queue tests make a BackgroundWrites after it, so background
 * mode ends before the folder is deleted. Prefs::Flush() is the point after which queued writes
 * are finished and their completions have run.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/io/Prefs.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
struct TempDataDir {
    fs::path dir;
    TempDataDir() {
        dir = fs::temp_directory_path() / ("tf_prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run can leave its folder behind and process ids are reused, so old keys are
        // cleared before the store is pointed here.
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
    // Each key must work as a key and still map to a file directly inside prefs. weakly_canonical
    // resolves dots and links first, so "../escape" cannot pass by its spelling. The empty key
    // needs a file name too, or its path would be the folder itself.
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

// Background writes on or off in the killed writer (the program writes in the background).
class KilledWriter : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(PrefsStore, KilledWriter, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Background" : "OnTheCallersThread"; });

TEST_P(KilledWriter, LeavesOldOrNewTextNeverAMix) {
    TempDataDir tmp;
    const std::string a(200000, 'A'), b(300000, 'B');
    ASSERT_TRUE(Prefs::SetString("doc", a));
    for (int round = 0; round < 8; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Set in the child because fork copies only the calling thread; a writer thread
            // started by the parent would not exist here.
            Prefs::SetBackgroundWrites(GetParam());
            for (int i = 0;; ++i) {
                // The texts differ in letter and length, so a cut or mixed file equals neither.
                Prefs::SetString("doc", i % 2 ? a : b);
                if (GetParam() && i % 16 == 0) Prefs::Flush();  // keep the queue short
            }
            _exit(0);
        }
        // The kill comes after 15, 22 and so on up to 64 ms, to hit different moments of a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(15 + round * 7));
        ::kill(pid, SIGKILL);
        // Waiting for the child makes sure it is gone before its file is read.
        int status = 0;
        ::waitpid(pid, &status, 0);
        auto text = Prefs::Get("doc");
        ASSERT_TRUE(text);
        EXPECT_TRUE(*text == a || *text == b) << "round " << round << " size " << text->size();
    }
}

namespace {
// Background writes for one test.
struct BackgroundWrites {
    BackgroundWrites() { Prefs::SetBackgroundWrites(true); }
    // The hook is cleared because it captures locals of the test by reference.
    ~BackgroundWrites() {
        Prefs::SetBackgroundWrites(false);
        Prefs::SetDurableHook(nullptr);
    }
};
std::string FileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(PrefsBackground, QueuedTextIsReadBackAndReportedDurableOnlyOnDelivery) {
    TempDataDir tmp;
    BackgroundWrites on;
    std::vector<std::string> durable;
    std::mutex m;
    Prefs::SetDurableHook([&](const std::string& path) {
        std::lock_guard lock(m);
        durable.push_back(fs::path(path).filename().string());
    });
    int reported = 0;
    // Only successes are counted, so a total of 4 means that even the overwritten texts "1" and
    // "2" were reported as written.
    Prefs::SetStringThen("a", "1", [&](bool ok) { reported += ok; });
    Prefs::SetStringThen("a", "2", [&](bool ok) { reported += ok; });
    Prefs::SetStringThen("b", "x", [&](bool ok) { reported += ok; });
    Prefs::SetStringThen("a", "3", [&](bool ok) { reported += ok; });
    EXPECT_EQ(reported, 0) << "completions run only on the caller's thread, when delivered";
    EXPECT_EQ(Prefs::GetString("a"), "3");
    EXPECT_EQ(Prefs::GetString("b"), "x");
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::Flush();
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(FileText(tmp.dir / "prefs" / "a"), "3");
    EXPECT_EQ(FileText(tmp.dir / "prefs" / "b"), "x");
    // In order: "b" is written after the first "a" and before the last.
    std::lock_guard lock(m);
    // Neighbouring writes of one key may be merged: both a, b, a and a, a, b, a pass.
    ASSERT_GE(durable.size(), 3u);
    EXPECT_EQ(durable.front(), "a");
    EXPECT_EQ(durable.back(), "a");
    EXPECT_EQ(std::count(durable.begin(), durable.end(), "b"), 1);
}

TEST(PrefsBackground, AFailedWriteIsReportedAndKeepsNothingHalfDone) {
    TempDataDir tmp;
    BackgroundWrites on;
    fs::create_directories(tmp.dir / "prefs" / "doc");  // a folder where the file goes
    // The optional tells a completion that never ran from one that reported false.
    std::optional<bool> result;
    Prefs::SetStringThen("doc", "text", [&](bool ok) { result = ok; });
    Prefs::Flush();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_TRUE(fs::is_directory(tmp.dir / "prefs" / "doc"));
    for (const auto& e : fs::directory_iterator(tmp.dir / "prefs"))
        EXPECT_EQ(e.path().filename(), "doc") << "no temporary file left";
}

TEST(PrefsBackground, DeletingAKeyWaitsForItsQueuedWrite) {
    TempDataDir tmp;
    BackgroundWrites on;
    Prefs::SetString("mark", "1");
    // No flush comes between the two calls. If the delete overtook the queued write, the write
    // would bring the file back and both checks would fail.
    Prefs::DeleteKey("mark");
    Prefs::Flush();
    EXPECT_FALSE(Prefs::HasKey("mark"));
    EXPECT_FALSE(fs::exists(tmp.dir / "prefs" / "mark"));
}
