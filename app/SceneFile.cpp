/*
 * Turns a JSON scene description into engine objects: a main camera, box meshes, in-world labels
 * and one canvas with images and texts. BuildSceneFile parses the stream and walks its sections,
 * and small builders read their keys with defaults, so an entry may be as sparse as {}. Errors
 * travel as exceptions, from the JSON library or thrown here, to the one catch in BuildSceneFile,
 * which turns them into its error string. Objects are created as entries are read, and nothing
 * here removes the earlier ones when a later entry fails.
 */
#include "app/SceneFile.h"

#include <fstream>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "content/templates/BrickStuds.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace brickhaul {
namespace {

using nlohmann::json;

// Only a missing key gives the fallback. A value that is present but has the wrong shape throws,
// null included: with N = 3, "position": [1, 2] ends the build with "'position' needs 3 numbers".
template <int N>
glm::vec<N, float> Vec(const json& j, const char* key, glm::vec<N, float> fallback) {
    if (!j.contains(key)) return fallback;
    const json& a = j.at(key);
    if (!a.is_array() || a.size() != N) throw std::runtime_error(std::string("'") + key + "' needs " +
                                                                 std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = a.at(static_cast<std::size_t>(i)).get<float>();
    return v;
}

void BuildCamera(const json& j) {
    auto object = engine::SceneObject::Create("Camera");
    auto& camera = object->AddComponent<engine::Camera>();
    camera.SetTaggedMain(true);
    // Clears bit 5, the layer BuildSceneFile gives the canvas, its images and its texts, so this
    // camera's mask leaves them out. The two must change together.
    camera.SetCullingMask(~(1u << 5));
    camera.SetFieldOfView(j.value("fov", 60.0f));
    const glm::vec3 position = Vec<3>(j, "position", {0.0f, 5.0f, -10.0f});
    const glm::vec3 target = Vec<3>(j, "lookAt", glm::vec3(0.0f));
    object->transform().SetPosition(position);
    // The left-handed form takes +z as forward. With the defaults the camera sits at (0, 5, -10)
    // and looks along about (0, -0.45, 0.89), down at the origin.
    object->transform().SetRotation(glm::quatLookAtLH(glm::normalize(target - position), glm::vec3(0, 1, 0)));
}

void BuildBox(const json& j) {
    auto object = engine::SceneObject::Create(j.value("name", std::string("Box")));
    const glm::vec3 size = Vec<3>(j, "size", glm::vec3(1.0f));
    object->transform().SetPosition(Vec<3>(j, "position", glm::vec3(0.0f)));
    object->transform().SetRotation(glm::angleAxis(glm::radians(j.value("rotationY", 0.0f)), glm::vec3(0, 1, 0)));
    const glm::vec2 studs = Vec<2>(j, "studs", glm::vec2(0.0f));
    // Both counts must be positive for studs; the default of 0, 0 gives the plain box. The stud
    // dimensions follow the brick: size [4, 1, 2] with studs [4, 2] has a spacing of 1 both ways,
    // so they are 0.3 * 1 = 0.3 and 0.1 * 1 = 0.1. The inverted zero sets every bit of the mask.
    auto mesh = studs.x > 0 && studs.y > 0
                    ? content::StuddedBrickMesh(size, {static_cast<int>(studs.x), static_cast<int>(studs.y),
                                                       0.3f * std::min(size.x / studs.x, size.z / studs.y), 0.1f * size.y},
                                                ~content::StudMask{0})
                    : engine::Mesh::Box(size);
    object->AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    auto material = std::make_shared<engine::Material>("Box");
    material->SetColor(Vec<4>(j, "color", glm::vec4(1.0f)));
    // The keyword is an off switch, so it is set only when the file says "specular": false.
    if (!j.value("specular", true)) material->EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
    auto& renderer = object->AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.SetSortingLayerName(j.value("sortingLayer", std::string("Default")));
    renderer.SetCastsShadows(j.value("castsShadows", true));
    // The key's presence is what asks for an outline: "outline": {} gives a white one of width 4.
    // The outline is handed the box's renderer, which therefore has to exist first.
    if (j.contains("outline")) {
        auto& outline = object->AddComponent<engine::Outline>();
        outline.color = Vec<4>(j.at("outline"), "color", glm::vec4(1.0f));
        outline.width = j.at("outline").value("width", 4.0f);
        outline.AddRenderer(renderer);
    }
}

void BuildLabel(const json& j) {
    auto object = engine::SceneObject::Create("Label");
    object->transform().SetPosition(Vec<3>(j, "position", glm::vec3(0.0f)));
    auto& text = object->AddComponent<engine::WorldText>();
    text.SetText(j.value("text", std::string()));
    text.SetFontSize(j.value("size", 1.0f));
    text.SetColor(Vec<4>(j, "color", glm::vec4(1.0f)));
}

// With anchors and pivot all at (0, 0), the position is the offset of the element's bottom-left
// corner from the canvas's own. Position [10, 20] with size [100, 50] covers x from 10 to 110 and
// y from 20 to 70.
engine::RectTransform& PlaceOnCanvas(engine::SceneObject& object, const json& j) {
    auto& rt = object.AddComponent<engine::RectTransform>();
    rt.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rt.SetPivot(glm::vec2(0.0f));
    rt.SetAnchoredPosition(Vec<2>(j, "position", glm::vec2(0.0f)));
    rt.SetSizeDelta(Vec<2>(j, "size", glm::vec2(100.0f)));
    return rt;
}

}  // namespace

bool BuildSceneFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the scene file " + path.string();
        return false;
    }
    try {
        const json scene = json::parse(in);
        // A missing section reads as empty, so a file holding just {} still gets the default
        // camera and an empty canvas.
        BuildCamera(scene.value("camera", json::object()));
        for (const json& b : scene.value("boxes", json::array())) BuildBox(b);
        for (const json& l : scene.value("labels", json::array())) BuildLabel(l);

        auto canvasObject = engine::SceneObject::Create("Canvas");
        canvasObject->SetLayer(5);
        auto& canvas = canvasObject->AddComponent<engine::Canvas>();
        // A constant scale of 1 keeps one canvas unit equal to one screen pixel, which the
        // positions and sizes in the file rely on.
        canvas.SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
        canvas.SetConstantScaleFactor(1.0f);
        for (const json& i : scene.value("images", json::array())) {
            auto object = canvasObject->CreateChild("Image");
            object->SetLayer(5);
            PlaceOnCanvas(*object, i);
            auto& image = object->AddComponent<engine::Image>();
            image.SetColor(Vec<4>(i, "color", glm::vec4(1.0f)));
            image.SetFillAmount(i.value("fill", 1.0f));
            image.SetCornerRadius(i.value("radius", 16.0f));
            // "Rectangle" makes no SetShape call and keeps the shape a new Image starts with. Any
            // other unknown name throws, so a misspelt shape is reported instead of being drawn as
            // a rectangle.
            const std::string shape = i.value("shape", std::string("Rectangle"));
            if (shape == "RoundedRect") image.SetShape(engine::ImageShape::RoundedRect);
            else if (shape == "Circle") image.SetShape(engine::ImageShape::Circle);
            else if (shape != "Rectangle") throw std::runtime_error("unknown image shape '" + shape + "'");
        }
        for (const json& t : scene.value("texts", json::array())) {
            auto object = canvasObject->CreateChild("Text");
            object->SetLayer(5);
            PlaceOnCanvas(*object, t);
            auto& text = object->AddComponent<engine::Text>();
            text.SetText(t.value("text", std::string()));
            text.SetFontSize(t.value("fontSize", 32.0f));
            text.SetColor(Vec<4>(t, "color", glm::vec4(1.0f)));
        }
        // Runs once, after every image and text has its parent, anchors and size.
        engine::Canvas::UpdateAllLayouts();
    } catch (const std::exception& e) {
        // Only the file's name goes in front, not its directories, as in "demo.json: 'color' needs
        // 4 numbers".
        error = path.filename().string() + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace brickhaul
