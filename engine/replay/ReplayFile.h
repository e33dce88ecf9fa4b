#pragma once
// A recorded run of one scene: where it started and every frame's input.
// docs/replay.md describes the bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace Engine::Replay {

/// Version of the file layout written by Encode. Bump it whenever the bytes change.
inline constexpr uint32_t kFormatVersion = 1;

/// Bounds every file keeps; a file past one is damaged. Reading checks each
/// before it makes room for anything.
struct Limits {
    static constexpr uint64_t frames = 1u << 21;          // about 9 hours at 60 frames a second
    static constexpr size_t eventsPerFrame = 1024;
    static constexpr size_t events = 1u << 22;            // in the whole file
    static constexpr int maxFinger = 1023;                // fingers are 0 .. maxFinger
    static constexpr size_t touches = 64;                 // held at the start
    static constexpr size_t textBytes = 4u << 20;         // one string
    static constexpr size_t texts = 256;                  // named texts in one list
    static constexpr size_t probes = 64;
    static constexpr double frameSeconds = 60;            // one frame's real seconds, at most
    static constexpr int64_t clockTicks = 2'800'000'000'000'000'000;  // about the year 8870
    static constexpr int64_t clockOffsetSeconds = 86400;
    static constexpr int64_t frameCount = int64_t{1} << 48;
    static constexpr double worldSeconds = 1e9;           // time and unscaled time
};

/// A frame's input fits the bounds (the recorder stops before one that does not).
bool FitsLimits(const std::vector<InputEvent>& events, size_t eventsSoFar);

/// Engine state a recording starts from.
struct StartState {
    uint64_t random[4] = {0, 0, 0, 0};  // the random source (its seed for this run)
    int64_t clockUtcTicks = 0;          // wall clock, 100-ns ticks
    int64_t clockOffsetSeconds = 0;     // local time zone offset
    // World time.
    double time = 0, unscaledTime = 0, timeScale = 1, fixedDeltaTime = 0.02, fixedAccumulator = 0,
           maximumDeltaTime = 1.0 / 3.0;
    int64_t frameCount = 0;
    int screenWidth = 540, screenHeight = 960;
    InputSnapshot input;
};

/// One world step: its real seconds and the raw input queued for it, in order.
struct Frame {
    double seconds = 0;
    std::vector<InputEvent> events;
};

/// The state after the frame that reached a whole second of replay time.
struct Checkpoint {
    uint32_t second = 0;
    uint64_t frame = 0;  // number of frames stepped when taken
    uint64_t hash = 0;
    std::vector<double> values;  // named numbers, in ReplayFile::probeNames order
};

using NamedTexts = std::vector<std::pair<std::string, std::string>>;

/// Everything a replay file holds.
struct ReplayFile {
    uint32_t formatVersion = kFormatVersion;
    std::string gameVersion;
    std::string scene;     // the scene the run plays in
    NamedTexts settings;   // run settings that change the simulation
    NamedTexts documents;  // the player's stored documents at the start
    NamedTexts info;       // for people: stage, tank, outcome, ...
    StartState start;
    std::vector<std::string> probeNames;
    std::vector<Frame> frames;
    std::vector<Checkpoint> checkpoints;

    double Seconds() const;
    /// The value of a named text, or "".
    static std::string Find(const NamedTexts& texts, const std::string& name);
};

/// The file's bytes.
std::string Encode(const ReplayFile& replay);
/// The unpacked body of a file, and a body wrapped into a file (header, zlib, checksum).
std::string EncodeBody(const ReplayFile& replay);
std::string Pack(const std::string& body);

enum class ReadError { None, NotAReplay, OtherFormat, Truncated, Corrupt };
struct ReadResult {
    std::optional<ReplayFile> replay;
    ReadError error = ReadError::None;
    std::string message;  // says what is wrong, for people
};
/// Checks and reads a file's bytes; never throws on bad input.
ReadResult Decode(const std::string& bytes);
/// The same for an unpacked body: the bounds, the start state, the frames and
/// that the checkpoints are where playback takes them.
ReadResult DecodeBody(const std::string& body);

/// Reads a file from disk (a missing or unreadable file is NotAReplay with a message).
ReadResult ReadFile(const std::string& path);
/// Writes atomically; false with `error` on failure.
bool WriteFile(const std::string& path, const ReplayFile& replay, std::string& error);

}  // namespace Engine::Replay
