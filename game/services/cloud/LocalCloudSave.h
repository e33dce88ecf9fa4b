#pragma once
#include <vector>

#include "game/services/cloud/CloudSave.h"

namespace Services::Cloud {

/// The cloud as a folder: one JSON object of entries per player, written
/// atomically. Two data folders given the same cloud folder behave as two
/// devices of one player. Its switches are run settings:
///   cloud.dir         the folder (default: "cloud" in the data folder)
///   cloud.failLogin   logins fail
///   cloud.failRead    reads fail
///   cloud.failWrite   writes fail
///   cloud.failWriteAfter  writes fail after this many have succeeded (-1: never)
///   cloud.latency     seconds before a reply arrives (default 0: at the next Tick)
class LocalCloudSave : public CloudSave {
public:
    void Login(const std::string& playerId, const std::string& credential, bool create,
               LoginCallback done) override;
    void Read(const std::string& playerId, ReadCallback done) override;
    void Write(const std::string& playerId, const Entries& entries, const Expected& expected,
               WriteCallback done) override;
    void Tick(float realDt) override;

    static std::string Folder();
    /// Replies not delivered yet.
    int waiting() const { return static_cast<int>(_replies.size()); }

private:
    struct Reply {
        float remaining = 0;
        std::function<void()> deliver;
    };
    void Later(std::function<void()> deliver);
    std::vector<Reply> _replies;
    int _writesDone = 0;
};

}  // namespace Services::Cloud
