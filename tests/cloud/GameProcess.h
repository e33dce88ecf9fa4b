#pragma once
// Runs the game binary for a test and returns its exit code, summary and messages.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct GameRun {
    int exitCode = -1;
    std::string summary;  // the JSON line on standard output
    std::string messages; // standard error
};

inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& errFile) {
    std::string cmd = TANKFALL_BINARY;
    for (const auto& a : args) cmd += " '" + a + "'";
    cmd += " 2>'" + errFile.string() + "'";
    GameRun run;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) run.summary += buf.data();
    const int status = ::pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream ss;
    ss << err.rdbuf();
    run.messages = ss.str();
    return run;
}

/// A stored preference of a data folder ("" when missing).
inline std::string StoredPref(const std::filesystem::path& dataDir, const std::string& key) {
    std::ifstream in(dataDir / "prefs" / key, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
