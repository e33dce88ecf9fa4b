// The folder of the last battles keeps the newest few.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/replay/ReplayRing.h"

namespace fs = std::filesystem;

TEST(ReplayRing, KeepsTheNewestAndNeverReusesAName) {
    fs::path dir = fs::temp_directory_path() / ("tankfall-replay-ring-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The ring gets the folder, the suffix of its files and a limit of 3, so the five files made
    // below are two too many.
    Engine::Replay::ReplayRing ring(dir.string(), ".tfreplay", 3);
    // Another suffix: Trim neither removes this file nor counts it as one of the three.
    std::ofstream(dir / "notes.txt") << "not a replay";
    auto now = fs::file_time_type::clock::now();
    std::vector<std::string> made;
    for (int i = 0; i < 5; ++i) {
        std::string path = ring.NextPath("battle-same-stamp");
        // The file is written before the next round, so the next request for the same stem meets a
        // taken name.
        std::ofstream(path) << i;
        // Files written in a tight loop can share a timestamp; steps of one second make the order
        // certain, with i = 4 the newest.
        fs::last_write_time(path, now + std::chrono::seconds(i));
        made.push_back(fs::path(path).filename().string());
    }
    EXPECT_EQ(std::set<std::string>(made.begin(), made.end()).size(), 5u) << "a taken name gets a number";
    ring.Trim();
    std::set<std::string> left;
    for (auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{made[2], made[3], made[4], "notes.txt"}));
    fs::remove_all(dir);
}
