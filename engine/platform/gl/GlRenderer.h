#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/DrawStats.h"
#include "engine/platform/gl/Billboard.h"

namespace engine {
class Camera;
class Outline;
class ParticleSystem;
class WorldText;
}  // namespace engine

namespace engine::gl {

class GlyphAtlas;
class GpuMeshCache;
class MeshPass;
class RenderTarget;
class ShadowPass;
class SkyPass;
class SpritePass;
class TextureCache;
class UiPass;

// Draws each frame in the runtime's render step, on the current OpenGL context:
//   the sun's shadow map first (with shadows on), then every enabled camera in ascending depth (the first clears
//   the frame, to the sky when it draws one, later ones the depth only) draws the
//   mesh renderers of its culling mask (the UI layer is the canvas pass's), their outlines, blended meshes,
//   in-world labels and particles, then the canvases placed on it and the particles of the UI layer (a reward
//   flying over the UI); canvases without a camera, and their particles, come last, over everything. Debug
//   lines show over the main camera's view while F3 has them switched on.
// While attached (from Attach() to its destruction) it draws in the render step of every frame that shows
// something new (Redraw); the others leave the last frame drawn where it is.
class GlRenderer {
public:
    struct Settings {
        std::filesystem::path fontPath = DefaultFontPath();
        std::filesystem::path displayFontPath = DefaultDisplayFontPath();
        // Held whatever the quality level says when set: shadows on or off, a multisample count (0, 2, 4, 8;
        // the device's most where it has fewer).
        std::optional<bool> shadows;
        std::optional<int> samples;
        glm::vec4 clearColor{0.55f, 0.71f, 0.84f, 1.0f};
    };
    static std::filesystem::path DefaultFontPath();
    static std::filesystem::path DefaultDisplayFontPath();

    // Needs the context current. Throws std::runtime_error when a shader or the font fails.
    explicit GlRenderer(const Settings& settings);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Attach();
    // The runtime's render step: F3 switches the debug lines, then the frame is drawn.
    void Render();
    // A process reset: drops what refers to the old world.
    void Reset();

    // Draws the scene as it stands now into the frame (also usable outside a runtime frame).
    void DrawFrame();
    // The last drawn frame, RGBA8 rows top first.
    std::vector<unsigned char> ReadPixels(glm::ivec2& size) const;

    const DrawStats& stats() const { return stats_; }
    // The samples of the frame last drawn (0: not multisampled), and whether the sun's shadows are drawn.
    int samples() const;
    bool shadowsDrawn() const;
    bool debugLinesShown() const { return debugLines_; }
    void SetDebugLinesShown(bool shown) { debugLines_ = shown; }

private:
    void GatherComponents();
    // The live particles of the systems a camera draws (nullptr: the overlay canvases' systems), in the world
    // or on the UI layer.
    void GatherParticles(const Camera* camera, bool uiLayer);

    Settings settings_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<GpuMeshCache> meshes_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<ShadowPass> shadowPass_;
    std::unique_ptr<SkyPass> skyPass_;
    std::unique_ptr<SpritePass> spritePass_;
    std::unique_ptr<UiPass> uiPass_;
    DrawStats stats_;
    bool debugLines_ = false;
    std::uint64_t framesDrawn_ = 0;

    std::vector<Outline*> outlines_;
    std::vector<WorldText*> labels_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Billboard> particles_;
};

}  // namespace engine::gl
