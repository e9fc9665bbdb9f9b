#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Allocated once and not freed, so a canvas destroyed during static teardown can still unlist
// itself.
std::vector<Canvas*>& Enabled() {
    static auto* canvases = new std::vector<Canvas*>;
    return *canvases;
}

std::uint64_t NextCreationIndex() {
    static std::uint64_t next = 0;
    return next++;
}

void Unlist(Canvas* canvas) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), canvas), list.end());
}

// Lays the UI out again after each frame, so that what is drawn and read at the end of a frame reflects the
// frame's changes (the input step does the same before it hit-tests).
class UiLayoutSystem final : public FrameSystem {
public:
    void AfterFrame() override { Canvas::UpdateAllLayouts(); }
};

// Below a root canvas no object carries a root canvas, and an object without a RectTransform gives its
// children an empty rectangle, as RectTransform::parentRect does.
void LayoutTree(SceneObject& object, const Rect& parent) {
    // A hidden element is laid out as it is shown (RectTransform::OnEnable).
    if (object.IsDestroying() || !object.activeSelf()) return;
    Rect own;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        rt->ApplyLayoutIn(parent);
        own = rt->RectIn(parent);
    }
    for (Transform* child : object.transform().children()) LayoutTree(child->sceneObject(), own);
}

}  // namespace

Canvas::Canvas() : creationIndex_(NextCreationIndex()) {
    static UiLayoutSystem system;
    Runtime::Get().AddSystem(&system, SystemRank::UiLayout);
}

// Leaves no dangling pointer in the list, even if OnDisable did not run.
Canvas::~Canvas() { Unlist(this); }

const std::vector<Canvas*>& Canvas::allCanvases() { return Enabled(); }

void Canvas::UpdateAllLayouts() {
    // Index loop: a layout moves transforms only, but stay safe should a canvas list change meanwhile.
    auto& list = Enabled();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->IsRoot() && !list[i]->IsDestroying()) list[i]->UpdateLayout();
    }
}

void Canvas::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    // A re-enabled canvas returns to its old place: with 0 and 2 listed, 1 goes in before 2.
    auto at = std::find_if(list.begin(), list.end(),
                           [this](const Canvas* c) { return c->creationIndex_ > creationIndex_; });
    list.insert(at, this);
    UpdateLayout();
}

void Canvas::OnDisable() { Unlist(this); }

float Canvas::scaleFactor() const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
    const glm::vec2 screen = Screen::size();
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    const float m = std::clamp(match_, 0.0f, 1.0f);
    // Blending logarithms lets doubling and halving cancel out: with a 1080x1920 reference, a
    // 2160x960 screen gives logs 1 and -1, so match 0.5 yields scale 1 and match 0 yields 2.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

glm::vec2 Canvas::size() const { return Screen::size() / scaleFactor(); }

Rect Canvas::rect() const {
    const glm::vec2 s = size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

float Canvas::WorldUnitsPerCanvasUnit(const Camera& camera) const {
    const float screenHeight = static_cast<float>(Screen::height());
    // The height visible at the canvas, in world units. An orthographic size of 5 shows 10 units;
    // on a screen 1920 pixels high at scale factor 1, a canvas unit is then 10/1920 world units.
    const float viewHeight = camera.orthographic()
                                 ? 2.0f * camera.orthographicSize()
                                 : 2.0f * planeDistance_ * std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    return viewHeight / screenHeight * scaleFactor();
}

void Canvas::PlaceOnCamera() {
    Transform& t = transform();
    glm::vec3 position;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float scale;
    if (const Camera* camera = worldCamera()) {
        const Transform& c = camera->transform();
        rotation = c.rotation();
        position = c.position() + c.forward() * planeDistance_;
        scale = WorldUnitsPerCanvasUnit(*camera);
    } else {
        // Centred at half the screen, the rectangle spans from (0, 0) to the screen size in
        // pixels.
        position = glm::vec3(Screen::size() * 0.5f, 0.0f);
        scale = scaleFactor();
    }
    glm::vec3 localPosition = position;
    glm::quat localRotation = rotation;
    glm::vec3 localScale(scale);
    // The pose above is in world space but the setters take local values, so the parent's
    // transform is undone first.
    if (const Transform* parent = t.parent()) {
        localPosition = parent->InverseTransformPoint(position);
        localRotation = glm::inverse(parent->rotation()) * rotation;
        localScale /= parent->lossyScale();
    }
    // Setting an unchanged pose would still bump every UI transform's version each frame.
    if (t.localPosition() != localPosition || t.localRotation() != glm::normalize(localRotation)) {
        t.SetLocalPositionAndRotation(localPosition, localRotation);
    }
    if (t.localScale() != localScale) t.SetLocalScale(localScale);
}

void Canvas::UpdateLayout() {
    PlaceOnCamera();
    const Rect own = rect();
    for (Transform* child : transform().children()) LayoutTree(child->sceneObject(), own);
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
    if (const Camera* camera = worldCamera()) return glm::vec2(camera->WorldToScreenPoint(world));
    return glm::vec2(world);
}

Ray Canvas::ScreenRay(const glm::vec2& screen) const {
    if (const Camera* camera = worldCamera()) return camera->ScreenPointToRay(screen);
    // Far enough back to meet elements pushed towards the viewer.
    return Ray{glm::vec3(screen, -1.0e4f), glm::vec3(0.0f, 0.0f, 1.0f)};
}

bool Canvas::DrawsOver(const Canvas& other) const {
    if (sortingOrder_ != other.sortingOrder_) return sortingOrder_ > other.sortingOrder_;
    // Creation indices are unique, so of two different canvases exactly one is on top.
    return creationIndex_ > other.creationIndex_;
}

bool Canvas::IsRoot() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

}  // namespace engine
