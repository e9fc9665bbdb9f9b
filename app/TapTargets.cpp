/*
 * Turns the words of a tap command into a pixel on the screen, without performing the tap. AimTap
 * picks the branch by the first word, finds the target among the live objects of the current level
 * or the UI, and projects world positions through the main camera. Points typed by the user and
 * button rectangles are already in screen pixels and need no camera.
 */
#include "app/TapTargets.h"

#include <cmath>

#include <glm/glm.hpp>

#include "content/levels/LevelSolver.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/InputText.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Brick.h"
#include "game/BuyLorry.h"
#include "game/Level.h"
#include "game/LevelMode.h"

namespace brickhaul {
namespace {

std::optional<float> Coordinate(const std::string& word) {
    try {
        std::size_t used = 0;
        const float v = std::stof(word, &used);
        // stof stops at the first character it cannot use, so "12px" gives 12 with 2 of 4
        // characters used and is refused here. It also accepts "inf" and "nan", which the second
        // test turns away; "abc" and "1e99" throw and end in the catch.
        if (used != word.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

Level* CurrentLevel() {
    const auto modes = engine::FindObjectsOfType<LevelMode>();
    return modes.empty() ? nullptr : modes.front()->CurrentLevel().Get();
}

// Where the main camera sees a world point, in pixels from the bottom-left.
std::optional<glm::vec2> ScreenPointOf(const glm::vec3& world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    return glm::vec2(camera->WorldToScreenPoint(world));
}

}  // namespace

// `words` must hold at least one word, as the first is read unchecked. `point` is written just
// before a return of "", so it keeps its old value on an error.
std::optional<std::string> AimTap(const std::vector<std::string>& words, glm::vec2& point) {
    const std::string& cmd = words[0];
    if (cmd == "tap") {
        std::optional<float> x = words.size() == 3 ? Coordinate(words[1]) : std::nullopt;
        std::optional<float> y = words.size() == 3 ? Coordinate(words[2]) : std::nullopt;
        if (!x || !y) return std::string("tap needs a screen point: tap X Y");
        point = {*x, *y};
        return std::string();
    }
    if (cmd == "tap-brick") {
        if (words.size() != 2) return std::string("tap-brick needs a brick id");
        Level* level = CurrentLevel();
        const Brick* brick = nullptr;
        if (level) {
            for (const auto& b : level->PileBricks()) {
                if (b && b->sceneObject().name() == words[1]) brick = b.Get();
            }
        }
        if (!brick) return "no brick with the id '" + engine::Excerpt(words[1]) + "'";
        // The centre of its top face, wherever the brick now lies; where a taller brick in front hides that, a
        // point of its top face or of its front that the camera sees, as a finger would go for the part in view.
        // The finger hits whatever is there.
        const glm::vec3 half = brick->collider->size() / 2.0f;
        std::optional<glm::vec2> first;
        engine::Camera* camera = engine::Camera::main();
        for (const glm::vec3& aim : content::kBrickAimPoints) {
            // An aim point is given in half sizes of the collider. With a size of (2, 1, 4), an
            // aim of (0, 1, 0) is an offset of (0, 0.5, 0), the middle of the top face before the
            // brick's own transform is applied.
            const auto seen = ScreenPointOf(brick->transform().TransformPoint(brick->collider->center() + aim * half));
            if (!seen) return std::string("there is no main camera to aim with");
            if (!first) first = seen;
            // The camera is not null here, since ScreenPointOf has just found the same one. The
            // ray goes back through the pixel, and the point counts when the brick's own collider
            // is what it hits.
            const engine::Ray ray = camera->ScreenPointToRay(*seen);
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(ray.origin, ray.direction, hit) && hit.collider.Get() == brick->collider.Get()) {
                point = *seen;
                return std::string();
            }
        }
        // No aim point had a clear view, so the first one is used. This relies on kBrickAimPoints
        // having at least one entry.
        point = *first;
        return std::string();
    }
    if (cmd == "tap-buy") {
        Level* level = CurrentLevel();
        std::vector<BuyLorry*> buys;
        if (level) buys = level->sceneObject().GetComponentsInChildren<BuyLorry>(true);
        std::size_t index = 0;
        try {
            std::size_t used = 0;
            const long k = words.size() == 2 ? std::stol(words[1], &used) : -1;
            // The count is tested first, so words[1] is not read when it is absent. "1x" fails
            // because 1 of 2 characters was used, and a number too big for long throws and gets
            // the same message.
            if (words.size() != 2 || used != words[1].size() || k < 0) return std::string("tap-buy needs an index");
            index = static_cast<std::size_t>(k);
        } catch (...) {
            return std::string("tap-buy needs an index");
        }
        if (index >= buys.size()) return "no buy object " + engine::Excerpt(words[1]) + " in this level";
        const auto* collider = buys[index]->GetComponent<engine::BoxCollider>();
        const auto seen = ScreenPointOf(collider ? collider->bounds().center : buys[index]->transform().position());
        if (!seen) return std::string("there is no main camera to aim with");
        point = *seen;
        return std::string();
    }
    if (cmd == "click") {
        if (words.size() != 2) return std::string("click needs a button name");
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
            // Names may repeat, so the search goes on past inactive buttons to the first one that
            // can be used.
            if (button->sceneObject().name() != words[1] || !button->IsActiveAndEnabled()) continue;
            const auto* rect = button->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            point = rect->ScreenRect().center();
            return std::string();
        }
        return "no active button named '" + engine::Excerpt(words[1]) + "'";
    }
    // Unlike "", this tells the caller that the words belong to some other command.
    return std::nullopt;
}

}  // namespace brickhaul
