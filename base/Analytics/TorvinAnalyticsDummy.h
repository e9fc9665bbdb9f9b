/*
 * Accepts every report of the analytics interface and drops it, so callers can report progress
 * without testing for a service first.
 */
#pragma once
#include "base/Analytics/TorvinAnalytics.h"

namespace Torvin::Base {

class TorvinAnalyticsDummy : public TorvinAnalytics {
public:
    void OnLevelStarted(int) override {}
    void OnLevelCompleted(int) override {}
    void OnLevelCompleted(int, int) override {}
    void OnLevelFailed(int) override {}
    void OnLevelFailed(int, int) override {}
    void TrackDesignEvent(const std::string&, float) override {}
};

}  // namespace Torvin::Base
