#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "base/Ui/UiElementsCollection.h"
#include "content/ui/UiCanvas.h"
#include "content/ui/UiStyle.h"
#include "support/Contrast.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using testing_support::Contrast;

// What a text stands on: the colours of the images below it, from the nearest one out, each laid over what is
// behind it by its alpha; a see-through plate is laid over the lightest and the darkest board alike.
std::vector<glm::vec3> Backgrounds(const engine::SceneObject& text) {
    std::vector<glm::vec4> layers;
    for (const engine::Transform* t = &text.transform(); t; t = t->parent()) {
        if (const auto* image = t->sceneObject().GetComponent<engine::Image>()) {
            layers.push_back(image->color());
            if (image->color().a >= 0.999f) break;
        }
    }
    std::vector<glm::vec3> out;
    for (const glm::vec3 board : {glm::vec3(1.0f), glm::vec3(0.0f)}) {
        glm::vec3 c = board;
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) c = glm::mix(c, glm::vec3(*it), it->a);
        out.push_back(c);
        if (!layers.empty() && layers.back().a >= 0.999f) break;
    }
    return out;
}

}  // namespace

// Every text of every screen is at least 14 points high on a 390x844 phone and stands out from what it stands
// on by at least 4.5:1.
struct ReadableText : ::testing::Test, testing_support::TestWorld {};

TEST_F(ReadableText, EveryTextIsBigAndContrastedEnough) {
    const float pointsPerUnit = content::ui::UiScale({390.0f, 844.0f});
    const auto elements = content::ui::GameUiElements();
    for (const auto& fab : elements->panels) {
        auto root = fab.BuildDetached();
        for (const engine::Text* text : root->sceneObject().GetComponentsInChildren<engine::Text>(true)) {
            const std::string name = text->sceneObject().name();
            EXPECT_GE(text->fontSize() * pointsPerUnit, 14.0f) << name << " in " << root->sceneObject().name();
            for (const glm::vec3 background : Backgrounds(text->sceneObject())) {
                EXPECT_GE(Contrast(glm::vec3(text->color()), background), 4.5)
                    << name << " in " << root->sceneObject().name();
            }
        }
    }
}
