#pragma once
#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The look shared by the game's screens. The canvas is 1080 units across the screen's shorter side, so a
// button is the same size to the thumb in portrait and landscape.
namespace content::ui {

inline constexpr float kReferenceShortSide = 1080.0f;
// The band at the top of the screen that holds the pause button, the level's title and the coin counter;
// the board keeps below it.
inline constexpr float kTopBarHeight = 150.0f;
inline constexpr float kBoardMargin = 24.0f;
// The pause button, the title and the coin counter: this tall, this far in from the screen's edges.
inline constexpr float kTopBarItem = 104.0f;
inline constexpr float kTopBarInset = 22.0f;

// Screen pixels per canvas unit on a screen of this size.
inline float UiScale(glm::vec2 screen) { return std::min(screen.x, screen.y) / kReferenceShortSide; }

// Every text stands on a plate or a card of its own, so its contrast does not hang on the board behind it.
inline constexpr glm::vec4 kDim{0.05f, 0.06f, 0.12f, 0.45f};
inline constexpr glm::vec4 kCardColour{0.99f, 0.98f, 0.95f, 1.0f};
inline constexpr glm::vec4 kTitleColour{0.13f, 0.14f, 0.22f, 1.0f};
inline constexpr glm::vec4 kBodyColour{0.30f, 0.27f, 0.30f, 1.0f};
inline constexpr glm::vec4 kAlertColour{0.72f, 0.12f, 0.10f, 1.0f};
inline constexpr glm::vec4 kButtonColour{0.10f, 0.42f, 0.70f, 1.0f};
inline constexpr glm::vec4 kButtonLabelColour{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kToggleColour{0.86f, 0.89f, 0.95f, 1.0f};
inline constexpr glm::vec4 kPlateColour{0.11f, 0.13f, 0.20f, 0.78f};
inline constexpr glm::vec4 kPlateTextColour{1.0f, 1.0f, 1.0f, 1.0f};
// Opaque, so that its white words read on any board: a deep teal, told apart from the top bar's plates.
inline constexpr glm::vec4 kTipColour{0.04f, 0.30f, 0.36f, 0.96f};
inline constexpr glm::vec4 kCoinColour{0.99f, 0.80f, 0.16f, 1.0f};

// A screen's root: stretched over the whole canvas, on the UI layer; less the screen's safe-area insets unless
// told (an overlay that follows points of the world, as the tutorial hand does, spans the whole screen).
engine::RectTransform& StretchRoot(engine::SceneObject& root, bool clearOfInsets = true);
// A child laid out by its anchor point (fractions of the parent), pivot, offset and size.
engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset,
                             glm::vec2 size);
// A child stretched over its parent.
engine::RectTransform& Stretch(engine::SceneObject& object);

// A full-screen shade (to the very edges, past the safe-area insets) that also keeps taps from reaching the
// board behind it.
engine::Image& AddDim(engine::SceneObject& parent);
// A rounded card centred at `anchor`, `size` canvas units; the panel's texts and buttons go on it.
engine::SceneObject& AddCard(engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 size);
engine::Text& AddTitle(engine::SceneObject& parent, std::string text, glm::vec2 anchor, float fontSize = 120.0f);
// A text of its own name, centred at `anchor` of its parent, one line of `fontSize` high and `width` wide.
engine::Text& AddLabel(engine::SceneObject& parent, const std::string& name, std::string text, glm::vec2 anchor,
                       float fontSize, glm::vec4 colour, float width = 820.0f);
enum class ButtonStyle { Primary, Toggle };
// A rounded button with a centred label ("<name>Label"); `name` is its scene object's name.
engine::Button& AddButton(engine::SceneObject& parent, const std::string& name, std::string label, glm::vec2 anchor,
                          ButtonStyle style = ButtonStyle::Primary, glm::vec2 size = {560.0f, 170.0f});
// A button that buys an aid in the level, its price on it ("Undo (10)").
engine::Button& AddAidButton(engine::SceneObject& parent, const std::string& name, const std::string& what, int price,
                             glm::vec2 anchor, glm::vec2 size);
// A rounded plate that is only read (taps go through it), standing at the foot of the screen `above` canvas units
// up, with a text of its own ("<name>Text") in lines of `fontSize` on it.
engine::Text& AddFootPlate(engine::SceneObject& parent, const std::string& name, float above, glm::vec2 size,
                           glm::vec4 colour, float fontSize);
// A dark rounded plate in the top bar, `size` units, its corner at `anchor` of the screen.
engine::SceneObject& AddTopBarPlate(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size);

}  // namespace content::ui
