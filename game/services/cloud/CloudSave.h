#pragma once
// Cloud player data (string entries per player): the service interface, the
// null service beside it, and the one chosen at start-up (a local folder by
// default). Replies arrive on the main thread; no call blocks a frame.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Services::Cloud {

struct CloudError {
    /// The web request's status code (0 when no request was made).
    int code = 0;
    std::string message;
    /// Name of the error ("AccountNotFound", "NotAuthorized", "ConnectionError", ...).
    std::string name;
};

using Entries = std::map<std::string, std::string>;

class CloudSave {
public:
    using ReadCallback = std::function<void(std::optional<Entries>, std::optional<CloudError>)>;
    using WriteCallback = std::function<void(std::optional<CloudError>)>;
    using LoginCallback = std::function<void(std::optional<CloudError>)>;
    virtual ~CloudSave() = default;
    /// Logs in as `playerId` with its credential; `create` makes the account
    /// when there is none. Later calls act for that player.
    virtual void Login(const std::string& playerId, const std::string& credential, bool create,
                       LoginCallback done) = 0;
    /// All entries of a player (none stored: an empty map).
    virtual void Read(const std::string& playerId, ReadCallback done) = 0;
    /// Sets the given entries of a player; the others stay.
    virtual void Write(const std::string& playerId, const Entries& entries, WriteCallback done) = 0;
    /// Delivers replies that are due (real seconds).
    virtual void Tick(float realDt) = 0;
};

/// Keeps nothing: reads find no entries, writes succeed.
class NullCloudSave : public CloudSave {
public:
    void Login(const std::string&, const std::string&, bool, LoginCallback done) override {
        if (done) done(std::nullopt);
    }
    void Read(const std::string&, ReadCallback done) override {
        if (done) done(Entries{}, std::nullopt);
    }
    void Write(const std::string&, const Entries&, WriteCallback done) override {
        if (done) done(std::nullopt);
    }
    void Tick(float) override {}
};

CloudSave& Service();
/// Chooses the service (nullptr: the local one again).
void SetService(std::unique_ptr<CloudSave> service);

}  // namespace Services::Cloud
