#pragma once
// Cloud player data (string entries per player, each with a version): the
// service interface, the null service beside it, and the one chosen at
// start-up (a local folder by default). Replies arrive on the main thread; no
// call blocks a frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Services::Cloud {

using Entries = std::map<std::string, std::string>;
/// The cloud's version of each entry (opaque texts).
using Versions = std::map<std::string, std::string>;

/// Entries as the cloud holds them.
struct Snapshot {
    Entries entries;
    Versions versions;
    /// When each entry was last written, milliseconds since the epoch (0: unknown).
    std::map<std::string, int64_t> updated;
};

struct CloudError {
    /// The web request's status code (0 when no request was made).
    int code = 0;
    std::string message;
    /// Name of the error ("AccountNotFound", "NotAuthorized", "ConnectionError", "Stale", ...).
    std::string name;
    /// A stale write ("Stale", 412): the entries it named as the cloud holds them now.
    std::optional<Snapshot> current;
};

/// What a write expects of an entry: the version it replaces, or kNoEntry for
/// "not in the cloud yet". Keys not named are written whatever they hold.
inline const std::string kNoEntry;
using Expected = std::map<std::string, std::string>;

class CloudSave {
public:
    using ReadCallback = std::function<void(std::optional<Snapshot>, std::optional<CloudError>)>;
    /// The new versions of the written entries, or the error.
    using WriteCallback = std::function<void(std::optional<Versions>, std::optional<CloudError>)>;
    using LoginCallback = std::function<void(std::optional<CloudError>)>;
    virtual ~CloudSave() = default;
    /// Logs in as `playerId` with its credential; `create` makes the account
    /// when there is none. Later calls act for that player.
    virtual void Login(const std::string& playerId, const std::string& credential, bool create,
                       LoginCallback done) = 0;
    /// All entries of a player (none stored: an empty snapshot).
    virtual void Read(const std::string& playerId, ReadCallback done) = 0;
    /// Sets the given entries of a player; the others stay. A write whose
    /// expected versions are not the cloud's is refused ("Stale") with the
    /// cloud's copies, and writes nothing.
    virtual void Write(const std::string& playerId, const Entries& entries, const Expected& expected,
                       WriteCallback done) = 0;
    /// Delivers replies that are due (real seconds).
    virtual void Tick(float realDt) = 0;
    /// A request went out and its answer has not arrived yet (a headless run
    /// waits for it rather than letting its clock run ahead).
    virtual bool AwaitingAnswer() const { return false; }
    /// Why a call since the last ask got no answer at all (server unreachable,
    /// timed out); empty when every call was answered.
    virtual std::string TakeUnanswered() { return {}; }
    /// From now on Tick delivers only the replies of calls made before the
    /// latest HoldLaterReplies. A headless run calls it each frame once the
    /// answers are in, so the frame a reply lands in never depends on how fast
    /// the network answered. Never called: replies are delivered as they arrive.
    virtual void HoldLaterReplies() {}
};

/// Keeps nothing: reads find no entries, writes succeed.
class NullCloudSave : public CloudSave {
public:
    void Login(const std::string&, const std::string&, bool, LoginCallback done) override {
        if (done) done(std::nullopt);
    }
    void Read(const std::string&, ReadCallback done) override {
        if (done) done(Snapshot{}, std::nullopt);
    }
    void Write(const std::string&, const Entries& entries, const Expected&, WriteCallback done) override {
        Versions v;
        for (const auto& [key, text] : entries) v[key] = "1";
        if (done) done(v, std::nullopt);
    }
    void Tick(float) override {}
};

CloudSave& Service();
/// Chooses the service (nullptr: the local one again).
void SetService(std::unique_ptr<CloudSave> service);

}  // namespace Services::Cloud
