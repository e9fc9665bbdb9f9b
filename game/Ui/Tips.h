#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "game/Events.h"

class Brick;
class Level;

// Which tips the player has seen, as the save keeps them under "Tips".
struct SeenTips {
    static constexpr std::string_view SaveTypeName = "SeenTips,Game";

    std::vector<std::string> seen;  // the ids of the tips shown once
    int blockedTaps = 0;            // blocked taps explained so far

    bool Saw(std::string_view id) const;
};

void to_json(nlohmann::json& j, const SeenTips& s);
// Anything of the wrong shape counts as nothing seen.
void from_json(const nlohmann::json& j, SeenTips& s);

// A game that teaches itself: each tip once, on the level where it first matters, in words on a plate that
// covers neither what it points at nor a button, and gone with the next tap:
//   "tap"     level 1, until the first tap: a hand moves to the first free brick and taps it;
//   "colours" the first landing;
//   "mixed"   the first mixed layer on a lorry;
//   "lane"    the first time a lane can be bought: its sign pulses;
//   "blocked" the first three taps on a brick that cannot be taken: why not.
// Tips show only over the in-game panel, and not at all while the player's settings switch them off; switched on
// again, every tip shows again. Beside the level mode.
class Tips : public engine::Component {
    ENGINE_CLASS(Tips)

public:
    static constexpr std::string_view SaveKey = "Tips";
    static constexpr int kBlockedTips = 3;

    // The tip on screen now ({"id", "text"}), or null.
    nlohmann::json ShownJson() const;
    // Every tip shows again.
    void ForgetSeen();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    struct Tip {
        std::string id;
        std::string text;
        engine::Ref<engine::SceneObject> target;  // what it points at; none for nothing
        bool seenWhenGone = false;                // counted as seen once it leaves, not when it shows
    };

    void SomeBrickRemovedHandler(Torvin::Events::SomeBrickRemoved& data);
    void TapRefused(Brick& brick, bool onTop);
    void SettingsChanged();
    void Offer(Tip tip);
    void Show(Tip tip);
    void Dismiss();
    void Hide();
    void MarkSeen(const std::string& id);
    void Store();
    // The screen box of what the tip points at; empty when there is none.
    engine::Rect TargetRect(const engine::SceneObject& target) const;
    void CheckLanes(const Level& level);
    void PointTheHand(const Level& level);
    static Brick* FirstFreeBrick(const Level& level);
    void Pulse(bool on);
    bool Enabled() const;

    SeenTips seen;
    std::deque<Tip> waiting;
    Tip shown;
    bool showing = false;
    bool visible = false;
    std::uint64_t shownFrame = 0;
    double pulseTime = 0.0;
    bool tipsWereOn = true;
    // Where the plate was last placed, and for what.
    std::string placedFor;
    glm::vec4 placedAt{0.0f};
    glm::vec2 placedScreen{0.0f};
    std::vector<engine::Rect> others;
    std::uint64_t pileSeen = 0;
};
