/*
 * Keeps each player's entries in one JSON file and answers the way a remote service would: the
 * work is done inside the call and only the reply is held back. Login, Read and Write settle their
 * result at once and hand it to Later, and Tick runs the callback when its wait is over, so no
 * callback arrives unless Tick is called. Read and Write both go through Load, and Write leaves a
 * file alone when Load rejects it. Versions are counted per entry, and Write uses them to detect a
 * caller working from old data.
 */
#include "game/services/cloud/LocalCloudSave.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/io/Prefs.h"
#include "engine/settings/Settings.h"
#include "game/services/ServiceSlot.h"

namespace Services::Cloud {

namespace {
std::string PlayerFile(const std::string& playerId) {
    // The id comes from outside: encoded, it cannot leave the folder.
    return (std::filesystem::path(LocalCloudSave::Folder()) / (Engine::Prefs::EncodeKey(playerId) + ".json"))
        .string();
}

/// One stored entry of the folder.
struct Stored {
    std::string value;
    long long version = 1;
    long long updated = 0;
};
using StoredMap = std::map<std::string, Stored>;

/// The player's entries; an error when the file exists but cannot be used.
/// An entry is {"value", "version", "updated"}; a plain text (older folders) is version 1.
std::optional<CloudError> Load(const std::string& playerId, StoredMap& out) {
    out.clear();
    const std::string path = PlayerFile(playerId);
    std::error_code ec;
    // A player with no file is empty, not an error, so a first Write can start from nothing.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) return CloudError{5, "cloud data cannot be read", "ReadFailed", std::nullopt};
    const CloudError damaged{2, "cloud data is damaged", "DataDamaged", std::nullopt};
    // With exceptions off, text that does not parse comes back as a discarded value, which is not
    // an object, so an empty or cut-off file ends here too.
    if (!j.is_object()) return damaged;
    for (const auto& [key, value] : j.items()) {
        if (value.is_string()) {
            // Only the value is given, so Stored's defaults fill in version 1 and time 0.
            out[key] = {value.get<std::string>()};
        } else if (value.is_object() && value.contains("value") && value["value"].is_string() &&
                   value.value("version", 0LL) > 0) {
            out[key] = {value["value"].get<std::string>(), value["version"].get<long long>(),
                        value.value("updated", 0LL)};
        } else {
            // One bad entry rejects the whole file; skipping it would let the next Write save the
            // file without it. A missing or zero version counts as bad.
            return damaged;
        }
    }
    return std::nullopt;
}

// Versions leave as text, the same form Write compares against, so a caller can hand them back
// unchanged as expected.
Snapshot ToSnapshot(const StoredMap& stored) {
    Snapshot s;
    for (const auto& [key, e] : stored) {
        s.entries[key] = e.value;
        s.versions[key] = std::to_string(e.version);
        s.updated[key] = e.updated;
    }
    return s;
}

// Wall-clock time can be set back, so it only labels an entry; whether a write is stale is decided
// by version.
long long NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

namespace {
const Engine::TextSetting CloudDir{
    {.key = "cloud.dir", .help = "folder of the local cloud (default: cloud/ in the data folder)"}};
const Engine::NumberSetting Latency{
    {.key = "cloud.latency", .fallback = 0, .min = 0, .max = 600, .help = "seconds the local cloud takes to reply"}};
const Engine::SwitchSetting FailLogin{{.key = "cloud.failLogin", .help = "logging in to the cloud fails"}};
const Engine::SwitchSetting FailRead{{.key = "cloud.failRead", .help = "reading the cloud fails"}};
const Engine::SwitchSetting FailWrite{{.key = "cloud.failWrite", .help = "writing the cloud fails"}};
const Engine::WholeSetting FailWriteAfter{{.key = "cloud.failWriteAfter",
                                           .fallback = -1,
                                           .min = -1,
                                           .max = 1000000,
                                           .help = "writes that succeed before the rest fail (-1: all succeed)"}};
}  // namespace

std::string LocalCloudSave::Folder() {
    const std::string dir = CloudDir.Get();
    if (!dir.empty()) return dir;
    return (std::filesystem::path(Engine::Prefs::DataDir()) / "cloud").string();
}

void LocalCloudSave::Later(std::function<void()> deliver) {
    const double latency = Latency.Get();
    // With no latency the wait is 0, and the callback still runs in the next Tick, not inside the
    // call.
    _replies.push_back({latency > 0 ? static_cast<float>(latency) : 0.0f, std::move(deliver)});
}

void LocalCloudSave::Login(const std::string&, const std::string&, bool, LoginCallback done) {
    std::optional<CloudError> error;
    if (FailLogin.Get()) error = CloudError{401, "local cloud set to fail logins", "NotAuthorized", std::nullopt};
    Later([done = std::move(done), error] {
        if (done) done(error);
    });
}

void LocalCloudSave::Read(const std::string& playerId, ReadCallback done) {
    std::optional<Snapshot> snapshot;
    std::optional<CloudError> error;
    if (FailRead.Get()) {
        error = CloudError{1, "local cloud set to fail reading", "ReadFailed", std::nullopt};
    } else {
        StoredMap stored;
        error = Load(playerId, stored);
        if (!error) snapshot = ToSnapshot(stored);
    }
    Later([done = std::move(done), snapshot = std::move(snapshot), error] {
        if (done) done(snapshot, error);
    });
}

void LocalCloudSave::Write(const std::string& playerId, const Entries& entries, const Expected& expected,
                           WriteCallback done) {
    std::optional<CloudError> error;
    std::optional<Versions> written;
    const long long failAfter = FailWriteAfter.Get();
    // With a limit of 2, the first two writes find counts 0 and 1 and may go ahead, and the third
    // finds 2 and fails. A limit of 0 fails them all, and -1 turns the check off.
    if (FailWrite.Get() || (failAfter >= 0 && _writesDone >= failAfter)) {
        error = CloudError{1, "local cloud set to fail writing", "WriteFailed", std::nullopt};
    } else {
        StoredMap all;
        error = Load(playerId, all);
        if (!error) {
            // A stale write changes nothing and reports what is there.
            Snapshot current;
            bool stale = false;
            for (const auto& [key, text] : entries) {
                const auto it = all.find(key);
                const std::string have = it == all.end() ? kNoEntry : std::to_string(it->second.version);
                const auto want = expected.find(key);
                // Only keys being written are checked, and a key without an expectation is
                // overwritten whatever its version. Stored version 3 against an expected 2 is
                // stale; kNoEntry means the key must not exist yet. One stale key refuses the
                // whole batch.
                if (want != expected.end() && want->second != have) stale = true;
                if (it != all.end()) {
                    current.entries[key] = it->second.value;
                    current.versions[key] = have;
                    current.updated[key] = it->second.updated;
                }
            }
            if (stale) {
                error = CloudError{412, "the entry changed since that version", "Stale", std::move(current)};
            } else {
                Versions v;
                for (const auto& [key, text] : entries) {
                    // all[key] creates a missing entry with its version already at 1, so the two
                    // cases are kept apart: a stored version 3 becomes 4, a new entry gets 1.
                    const bool existed = current.entries.count(key) > 0;
                    auto& e = all[key];
                    e.version = existed ? e.version + 1 : 1;
                    e.value = text;
                    e.updated = NowMillis();
                    v[key] = std::to_string(e.version);
                }
                nlohmann::json j = nlohmann::json::object();
                // Entries this call did not touch are written too, because the file is replaced as
                // a whole.
                for (const auto& [key, e] : all)
                    j[key] = {{"value", e.value}, {"version", e.version}, {"updated", e.updated}};
                if (!Engine::Prefs::WriteFileAtomic(PlayerFile(playerId), j.dump())) {
                    error = CloudError{5, "cloud data cannot be written", "WriteFailed", std::nullopt};
                } else {
                    ++_writesDone;
                    written = std::move(v);
                }
            }
        }
    }
    Later([done = std::move(done), written = std::move(written), error] {
        if (done) done(written, error);
    });
}

void LocalCloudSave::Tick(float realDt) {
    // Replies may start new calls: deliver from a copy of the due ones.
    std::vector<std::function<void()>> due;
    for (auto it = _replies.begin(); it != _replies.end();) {
        it->remaining -= realDt;
        if (it->remaining <= 0) {
            due.push_back(std::move(it->deliver));
            it = _replies.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks due in the same Tick run in the order of their calls; a call made from one of them
    // waits for a later Tick.
    for (auto& deliver : due) deliver();
}

namespace {
Services::ServiceSlot<CloudSave, LocalCloudSave>& Chosen() {
    static Services::ServiceSlot<CloudSave, LocalCloudSave> slot;
    return slot;
}
}  // namespace

CloudSave& Service() { return Chosen().Get(); }
void SetService(std::unique_ptr<CloudSave> service) { Chosen().Set(std::move(service)); }

}  // namespace Services::Cloud
