#pragma once
// Where analytics events go: an interface, the null service beside it, and
// the one chosen at start-up (the local event file by default).
#include <memory>
#include <string>

namespace Services::Analytics {

/// The outcome of the service's start-up check.
struct Readiness {
    enum class State { Available, Off, Failed } state = State::Off;
    /// Names the status when not available.
    std::string status;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Checks and prepares what the service needs.
    virtual Readiness CheckDependencies() = 0;
    /// Sends one event with its one parameter. Failures are not observed.
    virtual void Send(const std::string& eventName, const std::string& paramName, const std::string& value) = 0;
};

/// Sends nothing.
class NullAnalyticsService : public AnalyticsService {
public:
    Readiness CheckDependencies() override { return {Readiness::State::Off, "no analytics service"}; }
    void Send(const std::string&, const std::string&, const std::string&) override {}
};

/// One JSON line per event ({"name":..,"parameter":..,"value":..}) appended
/// to the file of the setting "analytics.file"; off without a file.
class LocalAnalyticsService : public AnalyticsService {
public:
    Readiness CheckDependencies() override;
    void Send(const std::string& eventName, const std::string& paramName, const std::string& value) override;

private:
    std::string _file;
};

AnalyticsService& Service();
/// Chooses the service (nullptr: the local one again).
void SetService(std::unique_ptr<AnalyticsService> service);

}  // namespace Services::Analytics
