#include "game/services/cloud/LocalCloudSave.h"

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

/// The player's entries; an error when the file exists but cannot be used.
std::optional<CloudError> Load(const std::string& playerId, Entries& out) {
    out.clear();
    const std::string path = PlayerFile(playerId);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) return CloudError{5, "cloud data cannot be read", "ReadFailed"};
    if (!j.is_object()) return CloudError{2, "cloud data is damaged", "DataDamaged"};
    for (const auto& [key, value] : j.items()) {
        if (!value.is_string()) return CloudError{2, "cloud data is damaged", "DataDamaged"};
        out[key] = value.get<std::string>();
    }
    return std::nullopt;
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
    _replies.push_back({latency > 0 ? static_cast<float>(latency) : 0.0f, std::move(deliver)});
}

void LocalCloudSave::Login(const std::string&, const std::string&, bool, LoginCallback done) {
    std::optional<CloudError> error;
    if (FailLogin.Get()) error = CloudError{401, "local cloud set to fail logins", "NotAuthorized"};
    Later([done = std::move(done), error] {
        if (done) done(error);
    });
}

void LocalCloudSave::Read(const std::string& playerId, ReadCallback done) {
    std::optional<Entries> entries;
    std::optional<CloudError> error;
    if (FailRead.Get()) {
        error = CloudError{1, "local cloud set to fail reading", "ReadFailed"};
    } else {
        Entries e;
        error = Load(playerId, e);
        if (!error) entries = std::move(e);
    }
    Later([done = std::move(done), entries = std::move(entries), error] {
        if (done) done(entries, error);
    });
}

void LocalCloudSave::Write(const std::string& playerId, const Entries& entries, WriteCallback done) {
    std::optional<CloudError> error;
    const long long failAfter = FailWriteAfter.Get();
    if (FailWrite.Get() || (failAfter >= 0 && _writesDone >= failAfter)) {
        error = CloudError{1, "local cloud set to fail writing", "WriteFailed"};
    } else {
        Entries all;
        error = Load(playerId, all);
        if (!error) {
            for (const auto& [k, v] : entries) all[k] = v;
            nlohmann::json j = all;
            if (!Engine::Prefs::WriteFileAtomic(PlayerFile(playerId), j.dump()))
                error = CloudError{5, "cloud data cannot be written", "WriteFailed"};
            else
                ++_writesDone;
        }
    }
    Later([done = std::move(done), error] {
        if (done) done(error);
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
