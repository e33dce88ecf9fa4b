/*
 * Writes analytics events as JSON lines to a local file and holds the service in use.
 * CheckDependencies() has to run before Send(), since it stores the path that Send() opens.
 */
#include "game/services/analytics/AnalyticsService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/settings/Settings.h"
#include "game/services/ServiceSlot.h"

namespace Services::Analytics {
namespace {
const Engine::TextSetting EventFile{
    {.key = "analytics.file", .help = "file the analytics events are appended to (also --analytics)"}};
}  // namespace

Readiness LocalAnalyticsService::CheckDependencies() {
    _file = EventFile.Get();
    if (_file.empty()) return {Readiness::State::Off, "no event file"};
    // Append mode creates a missing file and leaves existing events untouched, so the probe can
    // test for writing without losing data.
    std::ofstream probe(_file, std::ios::app);
    if (!probe) return {Readiness::State::Failed, "event file not writable (" + _file + ")"};
    return {Readiness::State::Available, {}};
}

void LocalAnalyticsService::Send(const std::string& eventName, const std::string& paramName,
                                 const std::string& value) {
    // Opened and closed for each event, so a line is handed to the system before Send() returns.
    std::ofstream out(_file, std::ios::app);
    if (!out) return;
    nlohmann::ordered_json j;
    j["name"] = eventName;
    j["parameter"] = paramName;
    j["value"] = value;
    out << j.dump() << '\n';
}

namespace {
Services::ServiceSlot<AnalyticsService, LocalAnalyticsService>& Chosen() {
    static Services::ServiceSlot<AnalyticsService, LocalAnalyticsService> slot;
    return slot;
}
}  // namespace

AnalyticsService& Service() { return Chosen().Get(); }
void SetService(std::unique_ptr<AnalyticsService> service) { Chosen().Set(std::move(service)); }

}  // namespace Services::Analytics
