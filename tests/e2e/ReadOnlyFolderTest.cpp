// A data folder the game cannot write: the bot still plays a battle from what
// is stored, the run says once that progress cannot be saved, and nothing
// stored changes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"

namespace fs = std::filesystem;

namespace {
using Support::GameRun;

GameRun Play(const fs::path& data, const fs::path& errFile, const std::string& as = "") {
    return Support::RunCommand(as + " env SDL_AUDIODRIVER=dummy " + TANKFALL_BINARY +
                                   " --headless --autoplay --seed 3 --clock 2026-03-01T10:00:00Z --seconds 200 --data-dir " +
                                   data.string(),
                               errFile);
}

std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        files[fs::relative(e.path(), root).string()] = e.is_regular_file() ? ss.str() : "<folder>";
    }
    return files;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

void ReadOnly(const fs::path& root) {
    for (auto& e : fs::recursive_directory_iterator(root))
        fs::permissions(e.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    fs::permissions(root, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}
}  // namespace

TEST(ReadOnlyFolder, TheGamePlaysWithWhatIsStoredSaysSoOnceAndChangesNothing) {
    // Permissions do not bind root: the game then runs as nobody.
    std::string as;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "root without setpriv";
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        // A checkout in root's own folder is closed to nobody.
        if (std::system((as + " " + TANKFALL_BINARY + " --help >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "nobody cannot run the game from this checkout";
    }
    const fs::path root = fs::temp_directory_path() / ("tankfall-readonly-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::permissions(root, fs::perms::all);  // nobody writes the log there
    // A played folder (a save, tutorial progress, an identity) and an empty one.
    ASSERT_EQ(Play(root / "played", root / "first.txt").code, 0);
    fs::create_directories(root / "empty");
    for (const char* name : {"played", "empty"}) {
        SCOPED_TRACE(name);
        const fs::path data = root / name;
        ReadOnly(data);
        const auto before = FilesUnder(data);
        GameRun r = Play(data, root / (std::string(name) + ".txt"), as);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Count(r.err, "progress cannot be saved"), 1u) << r.err;
        EXPECT_EQ(Count(r.err, "[error]"), 0u) << r.err;
        ASSERT_TRUE(r.summary.is_object()) << r.err;
        EXPECT_EQ(r.summary["outcome"], "victory") << "a battle was played";
        EXPECT_EQ(FilesUnder(data), before);
    }
    fs::permissions(root, fs::perms::all);
    for (auto& e : fs::recursive_directory_iterator(root)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
}
