#pragma once
// Runs a command line (the game binary, in the tests that use it) and hands
// back its exit code, the JSON summary it printed and its messages.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Support {

struct GameRun {
    int code = -1;           // exit code; -1 when it did not exit normally
    nlohmann::json summary;  // the last line on standard output that starts with '{'
    std::string err;         // what it wrote to standard error
};

/// Runs `command` through the shell with standard error sent to `errFile`.
GameRun RunCommand(const std::string& command, const std::filesystem::path& errFile);

}  // namespace Support
