#pragma once
#include <algorithm>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

// The shapes an image can draw without a picture file.
enum class ImageShape {
    Rectangle,
    RoundedRect,  // corners rounded by cornerRadius (canvas units)
    Circle,       // the ellipse inscribed in the rectangle
};

// A UI image. The fill amount (0 to 1) shows a share of it, as a progress bar does: the part from the left
// edge to fillAmount of the width. Images catch pointers by default.
class Image : public Graphic {
    ENGINE_CLASS(Image)

public:
    Image() : Graphic(true) {}

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }
    ImageShape shape() const { return shape_; }
    void SetShape(ImageShape shape) { shape_ = shape; }
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = std::max(0.0f, radius); }

private:
    float fillAmount_ = 1.0f;
    ImageShape shape_ = ImageShape::Rectangle;
    float cornerRadius_ = 16.0f;
};

}  // namespace engine
