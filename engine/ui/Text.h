#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// Which of the renderer's two fonts a text is set in: the plain one, or the rounded one for titles and
// numbers.
enum class FontFace { Body, Display };

// A UI text label, drawn in its object's rectangle. Labels do not catch pointers unless told to: a label on a
// button must not stand between the finger and the button.
class Text : public Graphic {
    ENGINE_CLASS(Text)

public:
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Glyph height in canvas units.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    FontFace fontFace() const { return fontFace_; }
    void SetFontFace(FontFace face) { fontFace_ = face; }

private:
    std::string text_;
    float fontSize_ = 48.0f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    FontFace fontFace_ = FontFace::Body;
};

}  // namespace engine
