#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/templates/BrickFab.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/Brick.h"

namespace testing_support {

// Builds bricks and blocks from the game's own templates, for tests of the pile.
class Pile {
public:
    glm::vec4 red{0.9f, 0.2f, 0.2f, 1.0f};
    glm::vec4 blue{0.2f, 0.4f, 0.9f, 1.0f};
    glm::vec4 green{0.3f, 0.75f, 0.3f, 1.0f};

    Brick& Add(const std::string& id, glm::vec3 pos, glm::vec3 size = {1, 0.5f, 1}, float rotY = 0,
               glm::vec4 color = {0.9f, 0.2f, 0.2f, 1.0f}) {
        auto brick = engine::Instantiate(content::BrickFab(size, color, looks_), pos,
                                         glm::angleAxis(glm::radians(rotY), glm::vec3(0, 1, 0)));
        brick->sceneObject().SetName(id);
        return *brick;
    }

    // A plain box with a collider on the given layer (a wall, a prop).
    engine::SceneObject& Block(glm::vec3 pos, glm::vec3 size, int layer) {
        auto o = engine::SceneObject::Create("block");
        o->SetLayer(layer);
        o->transform().SetPosition(pos);
        o->AddComponent<engine::BoxCollider>().SetSize(size);
        return *o;
    }

private:
    std::shared_ptr<content::BrickLooks> looks_ = std::make_shared<content::BrickLooks>();
};

}  // namespace testing_support
