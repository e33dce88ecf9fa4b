/*
 * Runs a shell command through popen, reading its output to the end before pclose collects the
 * status, then picks the summary from the lines and reads the error file.
 */
#include "tests/support/GameProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace Support {

GameRun RunCommand(const std::string& command, const std::filesystem::path& errFile) {
    GameRun r;
    FILE* p = ::popen((command + " 2>'" + errFile.string() + "'").c_str(), "r");
    if (!p) return r;
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int status = ::pclose(p);
    // A shell ended by a signal has no exit status, which gives -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty() && l.front() == '{') r.summary = nlohmann::json::parse(l, nullptr, false);
    std::ifstream in(errFile, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

}  // namespace Support
