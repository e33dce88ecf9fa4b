// The real game, headless, driven by a touch script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
/// Runs the game headless in InGame with the touch script in `dir` and returns
/// its summary line; `exitCode` is the process's status. The player has
/// finished the tutorials, so the script's touches reach the field.
nlohmann::json RunWithTouches(const fs::path& dir, const std::string& args, int& exitCode) {
    const std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + TANKFALL_BINARY + " --headless --scene InGame --set tutorial.done=1 " +
                            args + " --input " + (dir / "touches.txt").string() + " --data-dir " +
                            (dir / "data").string() + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) {
        exitCode = -1;
        return {};
    }
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    exitCode = pclose(pipe);
    const auto nl = out.find_last_of('\n', out.size() - 2);
    return nlohmann::json::parse(out.substr(nl == std::string::npos ? 0 : nl + 1), nullptr, false);
}
}  // namespace

TEST(TankCommandLine, ScriptedTouchesMoveFireAndReleaseTheSkill) {
    const fs::path dir = fs::temp_directory_path() / ("tf_player_cli_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Hold a finger on the field, sweep it right, lift it after 9.5 s (enough
    // mana for the first skill by then).
    {
        std::ofstream s(dir / "touches.txt");
        s << "0.5 0 down 270 700\n";
        for (int i = 0; i < 90; ++i) s << (0.6 + i * 0.1) << " 0 move " << (270 + (i % 40) * 3) << " 700\n";
        s << "9.6 0 up 387 700\n";
    }
    int code = 0;
    const auto summary =
        RunWithTouches(dir, "--seconds 11 --seed 3 --log " + (dir / "log.txt").string(), code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(summary.at("scene"), "InGame");
    EXPECT_GT(summary.at("tankX").get<double>(), 0.3);      // moved right of the centre
    EXPECT_GT(summary.at("tankBullets").get<int>(), 10);    // fired while held
    EXPECT_EQ(summary.at("tankSkills").get<int>(), 1);      // released on lift
    std::ifstream log(dir / "log.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("tank releases skill Freeze"), std::string::npos);
    fs::remove_all(dir);
}

// Press, move once to a point, hold still for 3 s: the tank ends under the finger.
TEST(TankCommandLine, FingerHeldStillAfterAMoveBringsTheTankUnderIt) {
    const fs::path dir = fs::temp_directory_path() / ("tf_player_cli_hold_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream s(dir / "touches.txt");
        s << "0.5 0 down 270 700\n0.6 0 move 430 700\n";
    }
    int code = 0;
    const auto summary = RunWithTouches(dir, "--seconds 3.7 --seed 3", code);
    ASSERT_EQ(code, 0);
    // 540 x 960 pixels over a view 16 units high: 160 pixels right of the centre is 8/3 units.
    EXPECT_NEAR(summary.at("tankX").get<double>(), 160.0 / 480 * 8, 0.1) << summary.dump();
    fs::remove_all(dir);
}
