#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

class Level;

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace content {

// The eight world corners of a box collider, where it now lies and turns. Appends to `out`.
void AddColliderCorners(const engine::BoxCollider& box, std::vector<glm::vec3>& out);
// The world corners of the local bounds of every mesh drawn below `root` (its own bricks left out when
// `withoutBricks`: a lorry without its load), a swaying cab at rest, details of a look (LookDetail) left out.
// Appends to `out`.
void AddMeshCorners(const engine::SceneObject& root, std::vector<glm::vec3>& out, bool withoutBricks = false);

// The corners of what the player must see of a level: its bricks and walls, the lorries of its open lanes
// (of every lane with `allLanes`) and its buy objects. Appends to `out`.
void AddLevelContentPoints(const Level& level, bool allLanes, std::vector<glm::vec3>& out);

// The screen rectangle (pixels from the bottom-left) the board may fill: the screen less the top bar, where
// the coin counter, the level's title and the pause button sit, and a margin round the other sides.
engine::Rect BoardArea(glm::vec2 screen);

// Places a virtual camera looking down at `pitch` degrees so that `points` fill `area` of the screen, as large
// as they fit and centred in it. Returns the camera's position; `forward` and `up` are its axes.
glm::vec3 FitView(const std::vector<glm::vec3>& points, const glm::quat& rotation, float fieldOfView, glm::vec2 screen,
                  const engine::Rect& area);

// Points are what the UI is laid out in: a 390th of the screen's shorter side (a phone of 390 x 844 points).
float PixelsPerPoint(glm::vec2 screen);

// The least a brick may measure on its shorter screen side, in points, for a finger to hit it.
inline constexpr float kSmallestBrickPoints = 30.0f;

// How big a level's bricks come out on `screen` as the first camera frames the level at its start (the lanes
// open then, the buy objects): the shorter side of each pile brick's screen box, in points. The smallest of
// them; 0 for a level without bricks. The level needs no camera; the level files' and the level maker's
// checks call it with 390x844 and 844x390.
float SmallestBrickPoints(const Level& level, glm::vec2 screen);

// On the camera system: aims "OneLorryCam" and "TwoLorryCam" at the level on screen whenever a new level is
// built or the screen changes size, so each level fills the screen, portrait or landscape; and fits the sun's
// shadow map to the level's content (every lane's) at the same moments.
class CameraFraming : public engine::Component {
    ENGINE_CLASS(CameraFraming)

public:
    // Upright screens; turned ones (wider than tall) look flatter.
    static constexpr float kPitch = 58.0f;
    static constexpr float kFieldOfView = 25.0f;
    static constexpr float kTurnedPitch = 50.0f;
    static constexpr float kTurnedFieldOfView = 20.0f;

    // How the cameras look at the board on a screen of this size.
    struct View {
        glm::quat rotation;
        float fieldOfView;
    };
    static View ViewFor(glm::vec2 screen);

protected:
    void OnFrame() override;

private:
    void Frame(const Level& level);
    void FitShadows(const Level& level);
    // How far above the pile and the lorries a flying brick may rise.
    static constexpr float kFlightHeadroom = 4.0f;

    const Level* framedLevel_ = nullptr;
    glm::vec2 framedScreen_{0.0f};
    std::vector<glm::vec3> points_;
};

}  // namespace content
