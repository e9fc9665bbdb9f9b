/*
 * Turns the scene as it stands into one frame, passing it through the mesh, sky, sprite and UI
 * passes in a fixed order. The runtime reaches the attached renderer through a hook that outlives
 * it, and Render() goes on to DrawFrame() when there is something new to show. DrawFrame() first
 * collects components, cameras and canvases, then has the shadow map drawn, and after that draws
 * camera by camera into the target between Begin() and Finish(). The gathered lists are members
 * that keep their storage and are refilled on each use, so what GatherParticles() yields must be
 * drawn before it is called again. The passes add to one shared DrawStats, which is zeroed at the
 * start of the frame.
 */
#include "engine/platform/gl/GlRenderer.h"

#include <algorithm>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/gl/Gl.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/gl/GlyphAtlas.h"
#include "engine/platform/gl/GpuMeshCache.h"
#include "engine/platform/gl/MeshPass.h"
#include "engine/platform/gl/RenderTarget.h"
#include "engine/platform/gl/ShadowPass.h"
#include "engine/platform/gl/SkyPass.h"
#include "engine/platform/gl/SpritePass.h"
#include "engine/platform/gl/TextureCache.h"
#include "engine/platform/gl/UiPass.h"
#include "engine/render/Outline.h"
#include "engine/render/Redraw.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/WorldText.h"

namespace engine::gl {
namespace {

// Counted in frames drawn, not in time: a still picture that is not redrawn does not bring the
// next sweep closer.
constexpr std::uint64_t kSweepEvery = 300;
// Screen pixels as world units: the view of a canvas without a camera.
View PixelView(glm::vec2 screen) {
    // One unit is one pixel, with the origin at the bottom left. The depth range is wide enough
    // that z does not clip what lies between -100000 and 100000.
    View v;
    v.projection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0e5f, 1.0e5f);
    v.viewProjection = v.projection;
    v.viewport = screen;
    return v;
}

// The runtime keeps its systems for the whole process; the renderer may come and go (with its window), so the
// runtime holds this hook and the hook the renderer of the moment.
class RenderHook final : public FrameSystem {
public:
    static RenderHook& Get() {
        // Created and registered once, on the first call from anywhere, and not deleted here, so
        // the pointer the runtime was given stays valid after a renderer is gone.
        static auto* hook = [] {
            auto* h = new RenderHook();
            Runtime::Get().AddSystem(h, SystemRank::Renderer);
            return h;
        }();
        return *hook;
    }
    void Render() override {
        if (target) target->Render();
    }
    void Reset() override {
        if (target) target->Reset();
    }
    // Null while no renderer is attached; the render step and the reset then do nothing.
    GlRenderer* target = nullptr;
};

}  // namespace

std::filesystem::path GlRenderer::DefaultFontPath() { return GlyphAtlas::DefaultFontPath(); }
std::filesystem::path GlRenderer::DefaultDisplayFontPath() { return GlyphAtlas::DefaultDisplayFontPath(); }

GlRenderer::GlRenderer(const Settings& settings)
    : settings_(settings),
      target_(std::make_unique<RenderTarget>()),
      meshes_(std::make_unique<GpuMeshCache>()),
      textures_(std::make_unique<TextureCache>()),
      atlas_(std::make_unique<GlyphAtlas>(settings.fontPath, settings.displayFontPath)),
      meshPass_(std::make_unique<MeshPass>()),
      shadowPass_(std::make_unique<ShadowPass>()),
      skyPass_(std::make_unique<SkyPass>()),
      spritePass_(std::make_unique<SpritePass>()),
      uiPass_(std::make_unique<UiPass>()) {
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
    Redraw::Ask();       // a new context shows nothing yet
}

// Clears the hook only if it still points here: when another renderer has attached since, that one
// must go on drawing. The destructor also has to live in this file, where the types held by
// unique_ptr are complete.
GlRenderer::~GlRenderer() {
    if (RenderHook::Get().target == this) RenderHook::Get().target = nullptr;
}

// One renderer is attached at a time; a later call from another one takes its place.
void GlRenderer::Attach() { RenderHook::Get().target = this; }

void GlRenderer::Render() {
    // Read before the redraw test, so that a press counts even in a frame that would otherwise be
    // skipped, and the test sees the new state.
    if (Input::GetKeyDown(KeyCode::F3)) debugLines_ = !debugLines_;
    // A frame that would show what the last one drawn shows is not drawn: the surface keeps showing that one.
    if (!Redraw::Wanted(debugLines_)) return;
    DrawFrame();
}

void GlRenderer::Reset() {
    // Everything the caches hold points at objects of the world that is going away.
    outlines_.clear();
    labels_.clear();
    particleSystems_.clear();
    particles_.clear();
    meshes_->Sweep();
}

int GlRenderer::samples() const { return target_->samples(); }

void GlRenderer::GatherComponents() {
    outlines_.clear();
    labels_.clear();
    particleSystems_.clear();
    // The exact classes: a type check per component stays cheap on a scene of thousands of objects.
    for (Component* c : Runtime::Get().AllComponents()) {
        // The runtime's list can hold null entries, and typeid on a dereferenced null pointer
        // would throw.
        if (!c) continue;
        const std::type_info& type = typeid(*c);
        // An exact match leaves out classes derived from these three. Whether a component is
        // enabled is not looked at here.
        if (type == typeid(Outline)) outlines_.push_back(static_cast<Outline*>(c));
        else if (type == typeid(WorldText)) labels_.push_back(static_cast<WorldText*>(c));
        else if (type == typeid(ParticleSystem)) particleSystems_.push_back(static_cast<ParticleSystem*>(c));
    }
}

// Refills particles_ from the systems collected by GatherComponents(). DrawFrame() calls it twice
// per camera, for the world and then for the UI layer, and once more without a camera for the
// overlay.
void GlRenderer::GatherParticles(const Camera* camera, bool uiLayer) {
    particles_.clear();
    for (const ParticleSystem* system : particleSystems_) {
        if (!system->IsActiveAndEnabled() || system->particleCount() == 0) continue;
        const int layer = system->sceneObject().layer();
        if ((layer == kUiLayer) != uiLayer) continue;
        if (camera) {
            if (!camera->Draws(layer)) continue;
        } else {
            // Overlay particles: those on a canvas without a camera.
            const Canvas* canvas = system->GetComponentInParent<Canvas>();
            // A canvas with a camera has its particles gathered in that camera's turn, so they are
            // left out here.
            if (!canvas || canvas->worldCamera()) continue;
        }
        for (const Particle& p : system->particles()) particles_.push_back({p.position, p.size, 0.0f, p.color});
    }
}

bool GlRenderer::shadowsDrawn() const { return RenderQuality::Shadows(settings_.shadows); }

void GlRenderer::DrawFrame() {
    stats_ = {};
    const glm::ivec2 size(Screen::width(), Screen::height());
    const glm::vec2 viewport(size);
    GatherComponents();

    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras()) {
        if (!c->IsDestroying() && c->IsActiveAndEnabled()) cameras.push_back(c);
    }
    // Stable, so cameras of equal depth keep the order in which they are listed and do not swap
    // from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::allCanvases()) {
        if (c->IsRoot() && !c->IsDestroying() && c->IsActiveAndEnabled()) canvases.push_back(c);
    }
    // The arguments are swapped on purpose: a canvas goes earlier when the other draws over it,
    // which leaves the topmost for last.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return b->DrawsOver(*a); });

    // The button under the pointer right now, looked up only while the pointer is held down;
    // otherwise null.
    const Button* pressed = Input::GetButton() ? UiRaycast::ButtonAt(Input::pointerPosition()) : nullptr;
    const Camera* main = Camera::main();
    // Without a main camera the one of lowest depth stands in, for the shadow map and for the
    // debug lines.
    if (!main && !cameras.empty()) main = cameras.front();

    MeshPass::Lighting lighting;
    // Handed over even with shadows off, since the lit shader's shadow sampler still needs a
    // texture bound.
    lighting.shadowMap = shadowPass_->map();
    lighting.shadows = shadowsDrawn();
    if (lighting.shadows) {
        // Has to come before the mesh pass is given its lighting: the matrix and texel size read
        // next belong to the map just drawn.
        shadowPass_->Draw(main, *meshes_, stats_);
        lighting.worldToMap = shadowPass_->worldToMap();
        lighting.shadowTexelWorld = shadowPass_->texelWorld();
    }
    // Only the first camera can draw the sky, so it decides the haze for the whole frame.
    lighting.haze = !cameras.empty() && cameras.front()->drawsSky();
    meshPass_->SetLighting(lighting);

    target_->Begin(size, RenderQuality::Samples(settings_.samples));
    // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise part of
    // the old picture or depth could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(settings_.clearColor.r, settings_.clearColor.g, settings_.clearColor.b, settings_.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    std::vector<Canvas*> onCamera;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        // A later camera keeps the colours already drawn but starts with empty depth, so its
        // objects cover the earlier view however far away they are.
        if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
        const View view = MakeView(camera, viewport);
        if (i == 0 && camera.drawsSky()) skyPass_->Draw(view, stats_);
        // Gather() replaces the buckets of the previous camera, so the three draws below must
        // follow it before the next camera's turn. Opaque meshes go first, so that their depth can
        // hide outlines and blended surfaces behind them.
        meshPass_->Gather(view, outlines_, *textures_);
        meshPass_->DrawOpaque(view, *meshes_, stats_);
        meshPass_->DrawOutlines(view, *meshes_, stats_);
        meshPass_->DrawTransparent(view, *meshes_, stats_);
        spritePass_->DrawWorldText(view, labels_, *atlas_, stats_);
        GatherParticles(&camera, false);
        spritePass_->DrawBillboards(view, particles_, stats_);
        if (debugLines_ && &camera == main) spritePass_->DrawDebugLines(view, stats_);

        onCamera.clear();
        for (Canvas* c : canvases) {
            if (c->worldCamera() == &camera) onCamera.push_back(c);
        }
        uiPass_->Draw(onCamera, *atlas_, pressed, viewport, stats_);
        GatherParticles(&camera, true);
        spritePass_->DrawBillboards(view, particles_, stats_, false);
    }
    // Overlay canvases, and those whose camera does not draw now.
    onCamera.clear();
    for (Canvas* c : canvases) {
        const Camera* cam = c->worldCamera();
        // A canvas whose camera is disabled is not in the sorted list, so it is drawn here, over
        // everything, and does not vanish with its camera.
        if (!cam || std::find(cameras.begin(), cameras.end(), cam) == cameras.end()) onCamera.push_back(c);
    }
    uiPass_->Draw(onCamera, *atlas_, pressed, viewport, stats_);
    GatherParticles(nullptr, true);
    spritePass_->DrawBillboards(PixelView(viewport), particles_, stats_, false);

    target_->Finish();
    if (++framesDrawn_ % kSweepEvery == 0) meshes_->Sweep();
}

std::vector<unsigned char> GlRenderer::ReadPixels(glm::ivec2& size) const { return target_->ReadPixels(size); }

}  // namespace engine::gl
