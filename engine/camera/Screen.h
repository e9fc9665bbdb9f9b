#pragma once
#include <glm/glm.hpp>

namespace engine {

// The size of the drawing surface in pixels, as the platform reports it (a portrait phone until told).
// Screen coordinates are pixels with the origin at the bottom-left corner and y up.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    static glm::vec2 size();
    // Sizes below one pixel are taken as one, so an aspect ratio always exists.
    static void SetSize(int width, int height);

    // The bands at the screen's edges that a phone's notch, rounded corners or home bar cover, in pixels:
    // (left, bottom, right, top). None unless the platform reports them.
    static glm::vec4 safeInsets();
    static void SetSafeInsets(const glm::vec4& leftBottomRightTop);
};

}  // namespace engine
