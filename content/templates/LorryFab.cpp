/*
 * Builds a lorry in two stages. The paints, the drop clip and the shapes are obtained once, when
 * LorryFab is called; the function held by the returned template then assembles a lorry from them
 * under the root it is given. Bed, cab, wheels and trim go under one visual child, while the stack
 * and the confetti hang from the root itself. The components at the end are wired to renderers and
 * objects made further up, so those parts have to be built first.
 */
#include "content/templates/LorryFab.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/BounceClip.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "content/looks/LookDetail.h"
#include "content/looks/LorryLook.h"
#include "content/looks/LorrySway.h"
#include "content/looks/LorrySymbol.h"
#include "content/templates/ColourSymbols.h"
#include "game/HideWhenDeparted.h"

namespace content {
namespace {

std::shared_ptr<engine::Material> Paint(const char* name, const glm::vec4& color) {
    auto m = std::make_shared<engine::Material>(name, "Standard");
    m->SetColor(color);
    return m;
}

// The returned reference outlives the local handle to the child, so it relies on the parent
// keeping the child. Callers use it to hang further parts on this one through sceneObject().
engine::MeshRenderer& Part(engine::SceneObject& parent, const char* name, const glm::vec3& at,
                           std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    auto part = parent.CreateChild(name);
    part->transform().SetLocalPosition(at);
    part->AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& renderer = part->AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

// A part of the look that lies on the main parts and frames nothing.
engine::MeshRenderer& Detail(engine::SceneObject& parent, const char* name, const glm::vec3& at,
                             std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    // Built as an ordinary part first; the LookDetail tag then goes on the same scene object as
    // the renderer.
    engine::MeshRenderer& renderer = Part(parent, name, at, std::move(mesh), std::move(material));
    renderer.sceneObject().AddComponent<LookDetail>();
    return renderer;
}

}  // namespace

engine::Template<Lorry> LorryFab() {
    // Shared by every lorry made from this template; the body colour goes on each lorry's own copy.
    auto bodyPaint = Paint("LorryBody", {1.0f, 1.0f, 1.0f, 1.0f});
    auto bedPaint = Paint("LorryBed", {0.36f, 0.38f, 0.42f, 1.0f});
    auto tyrePaint = Paint("Tyre", {0.12f, 0.12f, 0.13f, 1.0f});
    auto hubPaint = Paint("Hub", {0.78f, 0.79f, 0.81f, 1.0f});
    auto chassisPaint = Paint("Chassis", {0.20f, 0.21f, 0.23f, 1.0f});
    auto glassPaint = Paint("Glass", {0.30f, 0.45f, 0.58f, 1.0f});
    auto lightPaint = Paint("Headlight", {1.0f, 0.96f, 0.78f, 1.0f});
    const LorryShapes& shapes = LorryLookShapes();
    // A clip only describes the motion: one serves every lorry.
    std::shared_ptr<const engine::ProceduralClip> drop = std::make_shared<engine::BounceClip>(0.12f, 1, 0.3f, 0.05f);

    // Captures by value because the function runs after LorryFab has returned. That copies the
    // LorryShapes too, although shapes is a reference here, and the shared pointers keep paints
    // and clip alive as long as the template's function.
    return engine::Template<Lorry>("Lorry", [=](engine::SceneObject& root) -> Lorry& {
        auto visual = root.CreateChild("Visual");
        // The origin lands at 0.9 - 0.15 = 0.75. Bed, stack and confetti take their heights from
        // kLorryBedTop and move with it; chassis, cab, windscreen and wheels have fixed heights
        // and must be changed by hand.
        auto& bed = Part(*visual, "Bed", {0.0f, kLorryBedTop - 0.15f, 0.0f}, shapes.bed, bedPaint);
        Detail(bed.sceneObject(), "BedSides", {0.0f, 0.0f, 0.0f}, shapes.bedSides, bedPaint);
        Detail(*visual, "Chassis", {0.0f, 0.5f, 0.0f}, shapes.chassis, chassisPaint);
        auto& body = Part(*visual, "Body", {2.25f, 1.05f, 0.0f}, shapes.cab, bodyPaint);
        auto& windscreen = Part(*visual, "Windscreen", {2.8f, 1.3f, 0.0f}, shapes.windscreen, glassPaint);
        // The cab sways on its springs, about its base, its windscreen with it.
        auto& sway = body.sceneObject().AddComponent<LorrySway>();
        sway.pivotBelow = {0.0f, 0.6f, 0.0f};
        // The windscreen is a sibling of the cab, not its child, so it would not follow the cab's
        // transform by itself. The windows, headlights, grille and symbol below are children of
        // the cab and do.
        sway.rider = &windscreen;
        Detail(body.sceneObject(), "Windows", {0.0f, 0.0f, 0.0f}, shapes.windows, glassPaint);
        Detail(body.sceneObject(), "Headlights", {0.0f, 0.0f, 0.0f}, shapes.lights, lightPaint);
        Detail(body.sceneObject(), "Grille", {0.0f, 0.0f, 0.0f}, shapes.grille, chassisPaint);
        auto mark = body.sceneObject().CreateChild("Symbol");
        // In the cab's frame: 1.05 + 0.61 puts the symbol at height 1.66 within the visual.
        mark->transform().SetLocalPosition({0.0f, 0.61f, 0.0f});
        // The symbol's mesh is flat in the xz plane, so only x and z need shrinking.
        mark->transform().SetLocalScale(glm::vec3(0.9f, 1.0f, 0.9f));
        auto& markFilter = mark->AddComponent<engine::MeshFilter>();
        auto& markRenderer = mark->AddComponent<engine::MeshRenderer>();
        // Hidden until the cab takes a colour; inked now so that taking one only swaps the ink.
        markRenderer.SetSharedMaterial(SymbolInk(glm::vec4(1.0f)));
        markRenderer.SetEnabled(false);
        // Two axles with a wheel on either side, which makes four wheels that share one name, one
        // mesh and one paint.
        for (float x : {-1.0f, 1.9f}) {
            for (float z : {-0.75f, 0.75f}) {
                auto& tyre = Part(*visual, "Wheel", {x, 0.3f, z}, shapes.tyre, tyrePaint);
                // The hub sits at the tyre's own origin, so the half turn about y below only swaps
                // the side it faces, from +z to -z.
                auto& hub = Detail(tyre.sceneObject(), "Hub", {0.0f, 0.0f, 0.0f}, shapes.hub, hubPaint);
                // The hub on the outer face of each side.
                if (z < 0.0f) hub.transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
            }
        }

        // A child of the root rather than of the visual, so the drop bounce leaves the bricks'
        // frame still. Its height is 0.9 + 0.25 = 1.15, the 0.25 being the rise from the bed to a
        // lying brick's centre.
        auto stack = root.CreateChild("Stack");
        stack->transform().SetLocalPosition({kLorryStackFront, kLorryBedTop + 0.25f, 0.0f});

        auto confettiObject = root.CreateChild("Confetti");
        // The quarter turn about x points the emitter's local +z axis straight up.
        confettiObject->transform().SetLocalPositionAndRotation(
            {0.0f, kLorryBedTop + 1.2f, 0.0f}, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        auto& confetti = confettiObject->AddComponent<engine::ParticleSystem>();
        confetti.main.playOnAwake = false;
        confetti.main.looping = false;
        confetti.main.duration = 0.4;
        confetti.main.startLifetime = engine::ParticleSystem::Range(0.9f, 1.4f);
        confetti.main.startSpeed = engine::ParticleSystem::Range(4.0f, 7.0f);
        confetti.main.startSize = engine::ParticleSystem::Range(0.12f, 0.2f);
        confetti.main.startColor =
            engine::ParticleSystem::ColorRange({0.95f, 0.25f, 0.35f, 1.0f}, {0.25f, 0.75f, 1.0f, 1.0f});
        confetti.main.gravityModifier = 0.6f;
        // Leaves room for one burst of 60. A second burst while the first is still in the air
        // would want 120 and run into this cap.
        confetti.main.maxParticles = 80;
        // Confetti already thrown keeps its place in the world when the lorry moves on.
        confetti.main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
        confetti.emission.rateOverTime = 0.0f;
        confetti.emission.bursts = {{0.0, 60}};
        confetti.shape.type = engine::ParticleSystem::ShapeType::Cone;
        confetti.shape.angle = 35.0f;
        confetti.shape.radius = 0.6f;

        auto& animator = root.AddComponent<engine::Animator>();
        // Names the visual outright. Without this the animator falls back to the root's first
        // child, which would tie the bounce to the order in which the children are created.
        animator.SetVisual(visual->transform());
        animator.BindTrigger("Drop", drop);

        // Marks the lorry that ended a level (the game-over panel flashes it).
        auto& outline = root.AddComponent<engine::Outline>();
        outline.color = {0.92f, 0.10f, 0.08f, 1.0f};
        outline.width = 6.0f;
        // Just the two big parts are outlined; wheels, windscreen and details are left out.
        outline.SetRenderers({&bed, &body});
        outline.SetEnabled(false);
        root.AddComponent<HideWhenDeparted>();
        auto& symbol = root.AddComponent<LorrySymbol>();
        // The same renderer that the Lorry component gets as its lorry field below, so both work
        // on one cab.
        symbol.cab = &body;
        symbol.mark = &markFilter;

        auto& lorry = root.AddComponent<Lorry>();
        lorry.animator = engine::Ref<engine::Animator>(animator);
        lorry.bed = engine::Ref<engine::MeshRenderer>(bed);
        // This field holds the cab's renderer, not the whole vehicle.
        lorry.lorry = engine::Ref<engine::MeshRenderer>(body);
        lorry.brickStackGO = stack;
        lorry.confettiFx = engine::Ref<engine::ParticleSystem>(confetti);
        return lorry;
    });
}

}  // namespace content
