#pragma once
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// A colour key sets r, g and b at a time in 0..1; its alpha channel is carried along but not evaluated
// (alpha comes from the alpha keys).
struct GradientColorKey {
    glm::vec4 color{1.0f};
    float time = 0.0f;

    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode {
    // Linear between neighbouring keys.
    Blend,
    // Steps: every key holds its value from the key before it (exclusive) up to its own time.
    Fixed,
};

// A colour over 0..1 made of colour keys and alpha keys, each set evaluated on its own.
class Gradient {
public:
    // White and opaque from 0 to 1: colour keys white at 0 and 1, alpha keys 1 at 0 and 1, blended.
    Gradient();

    // Before the first key a set holds the first key's value, after the last key the last key's value.
    glm::vec4 Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    // Both sets at once, each kept in ascending time (keys with equal times keep their given order).
    // An empty colour set evaluates as white, an empty alpha set as opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetColorKeys(std::vector<GradientColorKey> colorKeys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys);

    GradientMode mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
