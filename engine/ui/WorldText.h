#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// A text label placed in the 3D world (a price over a buy object). It lies in its transform's xy plane, read
// from the side its forward points away from, and is drawn by the cameras that draw its object's layer.
class WorldText : public Component {
    ENGINE_CLASS(WorldText)

public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Glyph height in world units, before the transform's scale.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    // Which point of the text block sits at the transform's position.
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    FontFace fontFace() const { return fontFace_; }
    void SetFontFace(FontFace face) { fontFace_ = face; }

private:
    std::string text_;
    float fontSize_ = 1.0f;
    glm::vec4 color_{1.0f};
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    FontFace fontFace_ = FontFace::Body;
};

}  // namespace engine
