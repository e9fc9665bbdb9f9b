#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The look shared by the game's screens, laid out for a portrait phone of 1080x1920 canvas units.
namespace content::ui {

inline constexpr glm::vec4 kDim{0.05f, 0.06f, 0.12f, 0.72f};
inline constexpr glm::vec4 kTitleColour{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kButtonColour{0.98f, 0.62f, 0.12f, 1.0f};
inline constexpr glm::vec4 kButtonLabelColour{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kCoinColour{0.99f, 0.80f, 0.16f, 1.0f};

// A screen's root: stretched over the whole canvas, on the UI layer.
engine::RectTransform& StretchRoot(engine::SceneObject& root);
// A child laid out by its anchor point (fractions of the parent), pivot, offset and size.
engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset,
                             glm::vec2 size);
// A child stretched over its parent.
engine::RectTransform& Stretch(engine::SceneObject& object);

// A full-screen shade that also keeps taps from reaching the board behind it.
engine::Image& AddDim(engine::SceneObject& parent);
engine::Text& AddTitle(engine::SceneObject& parent, std::string text, glm::vec2 anchor, float fontSize = 120.0f);
// A rounded button with a centred label; `name` is its scene object's name.
engine::Button& AddButton(engine::SceneObject& parent, const std::string& name, std::string label, glm::vec2 anchor);

}  // namespace content::ui
