#pragma once
#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A UI image. The fill amount (0 to 1) shows a share of it, as a progress bar does.
class Image : public Component {
    ENGINE_CLASS(Image)

public:
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }

private:
    float fillAmount_ = 1.0f;
    glm::vec4 color_{1.0f};
};

}  // namespace engine
