/*
 * Folds what the screen would show into one 64-bit number, so that a frame whose number has not
 * changed need not be drawn. Compute() passes a single Sum through the helpers, which only add to
 * it. The result depends on the order of the values as well as on the values, and it includes
 * object addresses, so it can be compared only with sums of the same run. A value that changes
 * without showing costs a needless draw, while a visible one left out would leave the old picture
 * standing.
 */
#include "engine/render/ScreenDigest.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <typeinfo>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/debug/Debug.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sun.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/WorldText.h"

namespace engine {
namespace {

// 64-bit FNV-1a over words: quick, and a changed float anywhere changes the sum.
class Sum {
public:
    // The multiplication wraps at 64 bits and mixes each word into all that came before, so adding
    // 1 then 2 ends elsewhere than adding 2 then 1.
    void Add(std::uint64_t v) {
        h_ ^= v;
        h_ *= 0x100000001B3ull;
    }
    // Object pointers of every type land here, since C++ prefers the conversion to void* over the
    // one to bool. A bare char pointer would too, and add its address instead of its text, so
    // strings are passed as string_view.
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void Add(bool b) { Add(static_cast<std::uint64_t>(b ? 1 : 2)); }
    // Goes through 32 bits to avoid sign extension: -1 is added as 0xFFFFFFFF.
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    // Adds the exact bits, so 0.0f and -0.0f count as different although they compare equal.
    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(const glm::vec2& v) { Add(v.x), Add(v.y); }
    void Add(const glm::vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const glm::vec4& v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
    void Add(const glm::mat4& m) {
        for (int c = 0; c < 4; ++c) Add(m[c]);
    }
    // The length goes first to keep neighbouring strings apart: "ab" then "c" would otherwise add
    // the same words as "a" then "bc".
    void Add(std::string_view s) {
        Add(static_cast<std::uint64_t>(s.size()));
        for (unsigned char ch : s) Add(static_cast<std::uint64_t>(ch));
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// The address catches a slot given another material, the values catch a change made in place. A
// further property that alters the look has to be added here, or changing it alone leaves the sum
// as it was.
void AddMaterial(Sum& sum, const Material& m) {
    sum.Add(&m);
    sum.Add(m.color());
    sum.Add(std::string_view(m.mainTexture()));
    sum.Add(m.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    sum.Add(m.GetFloat("_SpecularHighlights"));
    sum.Add(m.GetFloat("_Dim"));
}

// Follows the registry's order, which the swap-remove in ~Renderer() can change: destroying even a
// hidden renderer may reorder the others and so cause one extra draw.
void AddRenderers(Sum& sum) {
    for (const Renderer* r : Renderer::allRenderers()) {
        if (!r->IsActiveAndEnabled() || r->IsDestroying()) continue;
        const SceneObject& object = r->sceneObject();
        const auto* filter = object.GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
        if (!mesh) continue;
        sum.Add(r);
        sum.Add(object.layer());
        sum.Add(mesh);
        // A new mesh can get the address of a freed one; its serial still tells them apart.
        sum.Add(static_cast<std::uint64_t>(mesh->serial()));
        // Catches triangles added or removed in place. New positions under the same index count do
        // not alter the sum, so such a change needs a Redraw::Ask().
        sum.Add(static_cast<std::uint64_t>(mesh->indices().size()));
        sum.Add(object.transform().localToWorldMatrix());
        sum.Add(std::string_view(r->sortingLayerName()));
        sum.Add(r->sortingOrder());
        sum.Add(r->castsShadows());
        // Reads the shared list because materials() would clone every slot's material.
        for (const auto& material : r->sharedMaterials()) {
            if (material) AddMaterial(sum, *material);
        }
    }
}

void AddComponents(Sum& sum) {
    for (const Component* c : Runtime::Get().AllComponents()) {
        if (!c || c->IsDestroying()) continue;
        // Matches the exact type: a class derived from one of these three adds nothing here,
        // unlike in AddElement(), where dynamic_cast accepts derived classes.
        const std::type_info& type = typeid(*c);
        if (type == typeid(Outline)) {
            const auto& outline = static_cast<const Outline&>(*c);
            if (!outline.IsActiveAndEnabled()) continue;
            sum.Add(c);
            sum.Add(outline.color);
            sum.Add(outline.width);
            outline.ForEachRenderer([&](const Renderer& r) { sum.Add(&r), sum.Add(r.IsActiveAndEnabled()); });
        } else if (type == typeid(WorldText)) {
            const auto& label = static_cast<const WorldText&>(*c);
            if (!label.IsActiveAndEnabled()) continue;
            sum.Add(c);
            sum.Add(std::string_view(label.text()));
            sum.Add(label.fontSize());
            sum.Add(label.color());
            sum.Add(static_cast<int>(label.alignment()));
            sum.Add(static_cast<int>(label.fontFace()));
            sum.Add(label.sceneObject().layer());
            sum.Add(label.transform().localToWorldMatrix());
        } else if (type == typeid(ParticleSystem)) {
            const auto& system = static_cast<const ParticleSystem&>(*c);
            // An empty system adds nothing, so it does not keep a still scene drawing. When its
            // last particle goes, its values drop out of the sum, and that change draws the frame
            // without it.
            if (!system.IsActiveAndEnabled() || system.particleCount() == 0) continue;
            sum.Add(c);
            sum.Add(system.sceneObject().layer());
            for (const Particle& p : system.particles()) {
                sum.Add(p.position);
                sum.Add(p.size);
                sum.Add(p.color);
            }
        }
    }
}

// Adds one object of a canvas's tree, then its children, depth first. An inactive object ends the
// walk for everything below it.
void AddElement(Sum& sum, const SceneObject& object, const Canvas& canvas) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    const auto* rt = object.GetComponent<RectTransform>();
    // An object without a RectTransform adds nothing itself, but its children are still visited.
    // The canvas's own object is the exception and falls back on the canvas's rect.
    if (rt || &object == &canvas.sceneObject()) {
        const Rect rect = rt ? rt->rect() : canvas.rect();
        sum.Add(&object);
        sum.Add(glm::vec4(rect.x, rect.y, rect.width, rect.height));
        sum.Add(object.transform().localToWorldMatrix());
        for (const auto& component : object.components()) {
            const Component* c = component.get();
            // Disabling a component takes its values out of the sum, which is how its
            // disappearance gets noticed.
            if (!c->IsActiveAndEnabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c)) {
                sum.Add(image->color());
                sum.Add(image->fillAmount());
                sum.Add(static_cast<int>(image->shape()));
                sum.Add(image->cornerRadius());
            } else if (const auto* text = dynamic_cast<const Text*>(c)) {
                sum.Add(std::string_view(text->text()));
                sum.Add(text->color());
                sum.Add(text->fontSize());
                sum.Add(static_cast<int>(text->alignment()));
                sum.Add(static_cast<int>(text->fontFace()));
            } else if (const auto* button = dynamic_cast<const Button*>(c)) {
                sum.Add(button->interactable());
            }
        }
    }
    for (const Transform* child : object.transform().children()) AddElement(sum, child->sceneObject(), canvas);
}

void AddCanvases(Sum& sum) {
    for (const Canvas* canvas : Canvas::allCanvases()) {
        // Starts from root canvases alone, as AddElement() goes through the whole tree below each.
        if (!canvas->IsRoot() || canvas->IsDestroying() || !canvas->IsActiveAndEnabled()) continue;
        sum.Add(canvas);
        sum.Add(canvas->worldCamera());
        sum.Add(canvas->sortingOrder());
        sum.Add(canvas->planeDistance());
        sum.Add(canvas->scaleFactor());
        AddElement(sum, canvas->sceneObject(), *canvas);
    }
    // A button held down is drawn tinted.
    sum.Add(Input::GetButton() ? static_cast<const void*>(UiRaycast::ButtonAt(Input::pointerPosition())) : nullptr);
}

}  // namespace

std::uint64_t ScreenDigest::Compute(bool debugLinesShown) {
    Sum sum;
    sum.Add(Screen::width());
    sum.Add(Screen::height());
    for (const Camera* camera : Camera::allCameras()) {
        if (camera->IsDestroying() || !camera->IsActiveAndEnabled()) continue;
        sum.Add(camera);
        sum.Add(camera->depth());
        sum.Add(static_cast<std::uint64_t>(camera->cullingMask()));
        sum.Add(camera->drawsSky());
        sum.Add(camera->viewMatrix());
        sum.Add(camera->projectionMatrix());
        sum.Add(camera->transform().localToWorldMatrix());
        sum.Add(camera->drawsSky());
    }
    // The light: the quality's shadows and samples, and where the sun's map lies.
    sum.Add(static_cast<std::uint64_t>(RenderQuality::level()));
    if (const std::optional<Bounds> area = Sun::shadowArea()) {
        sum.Add(area->center);
        sum.Add(area->extents);
    }
    // The quality level chooses shadows and multisampling; the shadow map covers the sun's area.
    sum.Add(static_cast<int>(RenderQuality::level()));
    if (const auto area = Sun::shadowArea()) {
        sum.Add(area->center);
        sum.Add(area->extents);
    }
    AddRenderers(sum);
    AddComponents(sum);
    AddCanvases(sum);
    // The flag counts by itself, so switching the lines on or off changes the sum even when there
    // are none. While hidden, they may change without causing a draw.
    sum.Add(debugLinesShown);
    if (debugLinesShown) {
        for (const DebugLine& line : Debug::Lines()) {
            sum.Add(line.start);
            sum.Add(line.end);
            sum.Add(line.color);
        }
    }
    return sum.value();
}

}  // namespace engine
