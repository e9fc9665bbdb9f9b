// Frame time, draw calls and triangles of the renderer for piles of studded bricks, through SDL's offscreen driver when
// there is no display. One line per quality and pile size: quality=Q bricks=N draw_calls=D shadow_draw_calls=S
// frame_ms=F triangles=T (every draw and triangle submitted in the last frame: the sky, the sun's shadow map and
// the outlines included; S of the D draws are the shadow map's). High (the game's default) draws shadows and
// multisamples, Low neither.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/templates/BrickStuds.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Redraw.h"
#include "engine/render/RenderQuality.h"

namespace {

constexpr int kWarmupFrames = 5;
constexpr int kTimedFrames = 30;

// A square-ish pile: layers of bricks on a grid, each with its own material copy as the game's bricks have, and
// each drawing the studs that no brick rests on, as the game's do.
void BuildPile(int count) {
    const glm::vec4 colours[] = {{0.9f, 0.15f, 0.15f, 1}, {0.15f, 0.45f, 0.95f, 1}, {0.98f, 0.8f, 0.15f, 1},
                                 {0.2f, 0.75f, 0.3f, 1}};
    auto shared = std::make_shared<engine::Material>("Brick");
    const glm::vec3 size(2.0f, 1.0f, 1.0f);
    const content::StudGrid studs{4, 2, 0.15f, 0.12f};
    std::map<content::StudMask, std::shared_ptr<engine::Mesh>> meshes;
    std::vector<engine::BoxCollider*> colliders;
    const int side = 20;
    for (int i = 0; i < count; ++i) {
        const int layer = i / (side * side);
        const int x = i % side;
        const int z = (i / side) % side;
        auto brick = engine::SceneObject::Create("Brick");
        brick->transform().SetPosition({(x - side / 2) * 2.05f, layer * 1.0f, (z - side / 2) * 1.05f});
        colliders.push_back(&brick->AddComponent<engine::BoxCollider>());
        colliders.back()->SetSize(size);
        brick->AddComponent<engine::MeshFilter>();
        auto& renderer = brick->AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterial(shared);
        renderer.material().SetColor(colours[i % 4]);
        if (i % 7 == 0) renderer.material().EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
        if (i % 5 == 0) {
            auto& outline = brick->AddComponent<engine::Outline>();
            outline.AddRenderer(renderer);
        }
    }
    for (engine::BoxCollider* collider : colliders) {
        const content::StudMask shown = content::UncoveredStuds(*collider, studs, ~0);
        auto& mesh = meshes[shown];
        if (!mesh) mesh = content::StuddedBrickMesh(size, studs, shown);
        collider->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    }
    auto cameraObject = engine::SceneObject::Create("Camera");
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetTaggedMain(true);
    camera.SetDrawsSky(true);  // as the game's camera does: the sky is one of the frame's draws
    const glm::vec3 eye(0.0f, 45.0f, -45.0f);
    cameraObject->transform().SetPosition(eye);
    cameraObject->transform().SetRotation(glm::quatLookAtLH(glm::normalize(-eye), glm::vec3(0, 1, 0)));
}

}  // namespace

int main() {
    engine::sdl::SdlWindow::Settings settings;
    settings.acceptOffscreen = true;
    settings.vsync = false;
    engine::sdl::SdlWindow::Failure failure;
    std::string error;
    auto window = engine::sdl::SdlWindow::Open(settings, failure, error);
    if (!window) {
        std::fprintf(stderr, "render bench: %s\n", error.c_str());
        return 3;
    }
    auto renderer = std::make_unique<engine::gl::GlRenderer>(engine::gl::GlRenderer::Settings{});
    renderer->Attach();
    for (const auto quality : {engine::RenderQuality::Level::High, engine::RenderQuality::Level::Low}) {
        for (const int count : {100, 1000, 10000}) {
            engine::ProcessState::Reset();
            engine::RenderQuality::SetLevel(quality);
            window->UpdateScreen();
            BuildPile(count);
            engine::Runtime& runtime = engine::Runtime::Get();
            for (int i = 0; i < kWarmupFrames; ++i) runtime.Frame(1.0 / 60.0);
            const double start = engine::sdl::SdlWindow::Now();
            for (int i = 0; i < kTimedFrames; ++i) {
                engine::Redraw::Ask();  // the pile stands still, and a still scene is not drawn again: this one is
                runtime.Frame(1.0 / 60.0);
                window->Swap();
            }
            const double ms = (engine::sdl::SdlWindow::Now() - start) * 1000.0 / kTimedFrames;
            std::printf("quality=%s bricks=%d draw_calls=%d shadow_draw_calls=%d frame_ms=%.2f triangles=%lld\n",
                        quality == engine::RenderQuality::Level::High ? "high" : "low", count,
                        renderer->stats().drawCalls, renderer->stats().shadowDrawCalls, ms,
                        static_cast<long long>(renderer->stats().triangles));
            std::fflush(stdout);
        }
    }
    return 0;
}
