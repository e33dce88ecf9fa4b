#pragma once
#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// Engine log: lines go to stderr, optionally to a file, and to an optional
/// capture sink (tests).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    /// Concatenates its arguments with operator<<.
    template <typename... T>
    static std::string Str(const T&... parts) {
        std::ostringstream os;
        (os << ... << parts);
        return os.str();
    }

    /// Opens (appends to) a log file; returns false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetStderr(bool enabled);
    /// Replaces the capture sink (pass {} to remove it).
    static void SetSink(Sink sink);
    /// Lines written at a level since the start or the last ResetCounts.
    static int Count(LogLevel level);
    static void ResetCounts();
};

/// Builds a short line in a fixed buffer, without allocating: for log lines
/// written during play. Text past the buffer is cut.
///     Log::Info(LogLine() << "tank releases skill " << name);
class LogLine {
public:
    LogLine& operator<<(std::string_view s) {
        size_t n = std::min(s.size(), kSize - _size);
        s.copy(_text + _size, n);
        _size += n;
        return *this;
    }
    LogLine& operator<<(const char* s) { return *this << std::string_view(s ? s : ""); }
    LogLine& operator<<(char c) { return *this << std::string_view(&c, 1); }
    template <typename N>
        requires(std::integral<N> || std::floating_point<N>)
    LogLine& operator<<(N n) {
        auto r = std::to_chars(_text + _size, _text + kSize, n);
        if (r.ec == std::errc{}) _size = static_cast<size_t>(r.ptr - _text);
        return *this;
    }
    operator std::string_view() const { return {_text, _size}; }

private:
    static constexpr size_t kSize = 200;
    char _text[kSize];
    size_t _size = 0;
};

/// Collects log lines while alive (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::string& Text() const { return _text; }
    bool Contains(std::string_view s) const { return _text.find(s) != std::string::npos; }
    int Count(LogLevel level) const;
    void Clear() { _text.clear(); _counts[0] = _counts[1] = _counts[2] = 0; }

private:
    std::string _text;
    int _counts[3] = {0, 0, 0};
};

}  // namespace Engine
