#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/common/Types.h"
#include "game/services/analytics/AnalyticsEnums.h"

namespace Services::Analytics {

/// An advert load failure as the ad provider reports it.
struct AdLoadError {
    int code = 0;
    std::string message;
};

/// Analytics reports, sent through the chosen AnalyticsService (the local one
/// writes JSON lines to the file of "analytics.file", --analytics). Off in
/// debug runs (setting "debug" = 1) unless "analytics.debug" = 1 turns it on.
/// Every operation does nothing until the service is initialised.
class AnalyticsInit : public Engine::ComponentT<AnalyticsInit> {
public:
    /// Starts the service (the scene object does this when created).
    static void Initialize();
    /// Turns the service off again (tests, scene teardown of tools).
    static void Shutdown();
    static bool isInitialized();

    static void AnalyticsAdLoadError(AnalyticsEventName eventName, const std::optional<AdLoadError>& error);
    static void AnalyticsAdEvent(AnalyticsEventName eventName, AnalyticsEventParamName paramName,
                                 std::optional<AnalyticsEventParamValue> value = std::nullopt);
    static void AnalyticsCampaignResult(int level, std::optional<AnalyticsEventParamName> paramName,
                                        const std::string& value);
    static void AnalyticsDungeonResult(int bossId, std::optional<AnalyticsEventParamName> paramName,
                                       const std::string& value);
    static void AnalyticsGameOver(Manager::GameType gameType, int level);
    static void AnalyticsRevenge(Manager::GameType gameType, int level, AnalyticsEventParamName paramName);
    static void AnalyticsShop(AnalyticsEventParamName paramName, const std::string& value);
    static void AnalyticsOfflineReward(AnalyticsEventParamName paramName);
    static void AnalyticsChestReward(AnalyticsEventParamName paramName, const std::string& value);
    static void AnalyticsTutorial(AnalyticsEventParamName paramName, AnalyticsEventParamValue value);
    static void AnalyticsSkillUse(const std::string& skillType);
    static void AnalyticsLogin(const std::string& status);
    static void AnalyticsTutorialAppQuit(TutorialType type, const std::string& state);

    int ExecutionOrder() const override { return -2000; }
    void Awake() override { Initialize(); }

private:
    static void Send(const std::string& eventName, const std::string& paramName, const std::string& value);
};

}  // namespace Services::Analytics
