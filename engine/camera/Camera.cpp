#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Enabled cameras, kept in creation order. A camera leaves it on disable and, should it be freed without a
// disable (a process reset frees everything silently), in its destructor.
std::vector<Camera*>& Enabled() {
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}

std::uint64_t NextCreationIndex() {
    static std::uint64_t next = 0;
    return next++;
}

void Unlist(Camera* camera) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

}  // namespace

Camera::Camera() : creationIndex_(NextCreationIndex()) {}

Camera::~Camera() { Unlist(this); }

Camera* Camera::main() {
    for (Camera* c : Enabled()) {
        if (c->taggedMain_ && !c->IsDestroying()) return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    auto at = std::find_if(list.begin(), list.end(),
                           [this](const Camera* c) { return c->creationIndex_ > creationIndex_; });
    list.insert(at, this);
}

void Camera::OnDisable() { Unlist(this); }

bool Camera::Draws(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask_ & (1u << static_cast<unsigned>(layer))) != 0;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic()) {
        const float h = orthographicSize_;
        const float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has no projection; keep the sign and stay finite.
    float w = clip.w;
    if (std::abs(w) < 1e-20f) w = std::signbit(w) ? -1e-20f : 1e-20f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec2 screen = Screen::size();
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (ndc.y + 1.0f) * 0.5f * screen.y, view.z};
}

glm::vec3 Camera::ViewPointAt(const glm::vec2& screenPoint, float z) const {
    const glm::vec2 screen = Screen::size();
    const glm::vec2 ndc = screenPoint / screen * 2.0f - 1.0f;
    const float halfHeight =
        orthographic() ? orthographicSize_ : z * std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewPointAt(glm::vec2(screenPoint), screenPoint.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    const Transform& t = transform();
    const glm::vec3 offset = t.rotation() * ViewPointAt(screenPoint, near_);
    Ray ray;
    ray.origin = t.position() + offset;
    // From the offset itself, not from origin minus position: far from the world's origin that difference
    // loses most of its digits.
    ray.direction = orthographic() ? t.forward() : glm::normalize(offset);
    return ray;
}

}  // namespace engine
