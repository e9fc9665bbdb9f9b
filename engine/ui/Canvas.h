#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

// The layer the UI lives on: cameras of the 3D view leave it out, the canvas pass draws it.
inline constexpr int kUiLayer = 5;

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is scaleFactor pixels
    ScaleWithScreenSize,  // canvas units follow the reference resolution (see matchWidthOrHeight)
};

// The root of a screen-space UI. With a camera it stands at planeDistance in front of that camera, facing
// the same way and scaled so that its rectangle fills the screen; without one (or once the camera is gone)
// world units on it are screen pixels. Its rectangle is centred on its own position and measured in canvas
// units; the elements below it are laid out by their RectTransforms. Child order is draw order: a later
// sibling is drawn over an earlier one, children over their parent; among canvases a higher sorting order is
// on top, and on equal order the later made.
class Canvas : public Component {
    ENGINE_CLASS(Canvas)

public:
    Canvas();
    ~Canvas() override;

    // Enabled canvases in creation order.
    static const std::vector<Canvas*>& allCanvases();
    // Places every enabled canvas and lays out its elements. The engine runs it in the input step and after
    // each frame; call it after changing the screen or a canvas when positions are needed at once.
    static void UpdateAllLayouts();

    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    const glm::vec2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const glm::vec2& r) { referenceResolution_ = r; }
    // 0 follows the screen's width, 1 its height, in between a blend in log scale.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    // Used by ConstantPixelSize.
    void SetConstantScaleFactor(float factor) { constantScale_ = factor; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units: the screen divided by the scale factor.
    glm::vec2 size() const;
    // The canvas rectangle in the canvas's own units, centred on its position.
    Rect rect() const;

    void UpdateLayout();

    // Screen point of a world point on this canvas, and the ray that meets the canvas at a screen point.
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    Ray ScreenRay(const glm::vec2& screen) const;

    // The canvas is on top of `other` (hit tests and drawing).
    bool DrawsOver(const Canvas& other) const;
    // A canvas below another canvas is laid out and hit as part of that one.
    bool IsRoot() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceOnCamera();
    float WorldUnitsPerCanvasUnit(const Camera& camera) const;

    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
    int sortingOrder_ = 0;
    std::uint64_t creationIndex_;
};

}  // namespace engine
