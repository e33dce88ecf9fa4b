/*
 * Checks the command line from both sides: by running the built game as a child process, and by
 * calling the option parser directly. RunGame passes the arguments through a shell and hands back
 * the exit code and standard output. The tests then compare the code, or parse the JSON at the end
 * of the output.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Options.h"

namespace fs = std::filesystem;

namespace {
struct Result {
    int code;
    std::string out;
};
Result RunGame(const std::string& args) {
    std::string cmd = std::string(TANKFALL_BINARY) + " " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // pclose waits for the child and returns a wait status, not the exit code, so it has to be
    // unpacked: an exit with 2 arrives as 512 on Linux.
    int status = ::pclose(p);
    return {WEXITSTATUS(status), out};
}
}  // namespace

TEST(CommandLine, BadFlagsAndPathsExitWithCode2) {
    struct Case {
        const char* args;
    } cases[] = {
        {"--bogus"},
        {"--headless --frames"},
        {"--headless --frames ten"},
        {"--headless --seed -3"},
        {"--headless --assets /nonexistent/assets"},
        {"--headless --input /nonexistent/script.txt"},
        {"--headless --clock notadate"},
        {"--headless --scene NoSuchScene --data-dir /tmp/tf_cli_data"},
        {"--window-size 12"},
    };
    for (auto& c : cases) EXPECT_EQ(RunGame(c.args).code, 2) << c.args;
}

TEST(CommandLine, HeadlessRunEndsWithOneJsonSummaryLine) {
    fs::path data = fs::temp_directory_path() / ("tf_cli_" + std::to_string(::getpid()));
    Result r = RunGame("--headless --frames 30 --seed 1 --data-dir " + data.string());
    ASSERT_EQ(r.code, 0);
    // Cutting at the last brace skips earlier output, but it needs a flat summary: a nested object
    // would be cut in the middle.
    auto last = r.out.substr(r.out.rfind('{'));
    auto j = nlohmann::json::parse(last);
    EXPECT_EQ(j["frames"], 30);
    // 30 frames of 1/60 second.
    EXPECT_NEAR(j["seconds"].get<double>(), 0.5, 1e-3);
    EXPECT_TRUE(j.contains("scene"));
    EXPECT_TRUE(j.contains("outcome"));
    fs::remove_all(data);
}

TEST(CommandLine, ParsesRepeatedRootsAndSettings) {
    std::string err;
    auto o = Engine::ParseOptions({"--assets", "a", "--assets", "b", "--set", "ads.fill=none", "--window-size",
                                   "720x1280", "--seconds", "2.5"},
                                  err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->assetRoots, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o->settings.at(0).second, "none");
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
}
