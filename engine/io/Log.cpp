/*
 * Sends each line to stderr, to an open file and to a sink, in that order, and counts lines per
 * level. The targets and counts sit in one LogState that is created on first use. LogCapture
 * occupies the single sink slot while it lives.
 */
#include "engine/io/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace Engine {
namespace {
struct LogState {
    bool toStderr = true;
    std::unique_ptr<std::ofstream> file;
    Log::Sink sink;
    // Indexed by the LogLevel value, so a new level needs another slot.
    int counts[3] = {0, 0, 0};
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        default: return "[error] ";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    auto& s = State();
    ++s.counts[static_cast<int>(level)];
    if (s.toStderr) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(msg.size()), msg.data());
    }
    if (s.file) {
        *s.file << Prefix(level) << msg << '\n';
        s.file->flush();
    }
    if (s.sink) s.sink(level, msg);
}

bool Log::OpenFile(const std::string& path) {
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    // Returning here leaves a file opened earlier in use.
    if (!*f) return false;
    State().file = std::move(f);
    return true;
}
void Log::CloseFile() { State().file.reset(); }
void Log::SetStderr(bool enabled) { State().toStderr = enabled; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }
int Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)]; }
void Log::ResetCounts() {
    for (int& c : State().counts) c = 0;
}

LogCapture::LogCapture() {
    Log::SetSink([this](LogLevel l, std::string_view m) {
        _text.append(Prefix(l)).append(m).push_back('\n');
        ++_counts[static_cast<int>(l)];
    });
}
// The sink holds this object's address, so it must go before the object does.
LogCapture::~LogCapture() { Log::SetSink({}); }
int LogCapture::Count(LogLevel level) const { return _counts[static_cast<int>(level)]; }

}  // namespace Engine
