#pragma once
// The tutorials' analytics: a step's start, and "finish one, start the next".
#include "game/services/analytics/AnalyticsInit.h"

namespace Ui::Tutorial {

inline void ReportStart(Services::Analytics::AnalyticsEventParamValue step) {
    Services::Analytics::AnalyticsInit::AnalyticsTutorial(Services::Analytics::AnalyticsEventParamName::total_start,
                                                          step);
}

/// Finish `done`, then start `next`.
inline void Report(Services::Analytics::AnalyticsEventParamValue done,
                   Services::Analytics::AnalyticsEventParamValue next) {
    Services::Analytics::AnalyticsInit::AnalyticsTutorial(Services::Analytics::AnalyticsEventParamName::total_finish,
                                                          done);
    ReportStart(next);
}

}  // namespace Ui::Tutorial
