#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"

namespace engine {

enum class Projection { Perspective, Orthographic };

// A camera looking along its transform's forward (+z) with its transform's up, in the left-handed world.
// It sees the whole screen (Screen::size()); it draws the layers in its culling mask.
// Screen points are pixels from the bottom-left corner; a screen point's z is the depth in world units along
// the camera's forward, measured from the camera's position.
class Camera : public Component {
    ENGINE_CLASS(Camera)

public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged main, in creation order; nullptr when there is none.
    static Camera* main();
    // Enabled cameras in creation order.
    static const std::vector<Camera*>& allCameras();

    bool taggedMain() const { return taggedMain_; }
    void SetTaggedMain(bool main) { taggedMain_ = main; }

    Projection projection() const { return projection_; }
    void SetProjection(Projection p) { projection_ = p; }
    bool orthographic() const { return projection_ == Projection::Orthographic; }
    void SetOrthographic(bool ortho) { projection_ = ortho ? Projection::Orthographic : Projection::Perspective; }

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    // Half the height of the view, in world units, for an orthographic camera.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }

    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool Draws(int layer) const;
    // Cameras draw in ascending depth; later ones draw over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Whether the frame behind what it draws is the sky (a gradient down to a hazy horizon, and the far ground's
    // haze below it, far things fading into it) rather than the renderer's plain clear colour. Only the first
    // camera of a frame clears it.
    bool drawsSky() const { return drawsSky_; }
    void SetDrawsSky(bool sky) { drawsSky_ = sky; }

    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point seen at the screen point (x, y) at the depth screen.z.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray through a screen point, starting on the near plane.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The point of the view at depth z, in the camera's own frame (x right, y up, z forward).
    glm::vec3 ViewPointAt(const glm::vec2& screen, float z) const;

    bool taggedMain_ = false;
    Projection projection_ = Projection::Perspective;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float orthographicSize_ = 5.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    float depth_ = 0.0f;
    bool drawsSky_ = false;
    std::uint64_t creationIndex_;
};

}  // namespace engine
