#pragma once
#include <string>

namespace Torvin::Base {

// The analytics service the game reports level progress to.
class TorvinAnalytics {
public:
    virtual ~TorvinAnalytics() = default;

    virtual void OnLevelStarted(int level) = 0;
    virtual void OnLevelCompleted(int level) = 0;
    virtual void OnLevelCompleted(int level, int score) = 0;
    virtual void OnLevelFailed(int level) = 0;
    virtual void OnLevelFailed(int level, int score) = 0;
    virtual void TrackDesignEvent(const std::string& eventName, float eventValue) = 0;

    // "Level_" and the number in plain decimal digits.
    static std::string LevelToString(int level) { return "Level_" + std::to_string(level); }
};

}  // namespace Torvin::Base
