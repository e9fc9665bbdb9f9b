#pragma once
#include <memory>
#include <vector>

#include "base/Ui/UiManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"

namespace testing_support {

// A UI manager on a canvas that a UI camera renders: the camera stands at (0, 1000, 0) looking along +z,
// the canvas 10 units in front of it, on a 1080x1920 screen.
struct UiRig {
    static constexpr float kPlaneDistance = 10.0f;

    explicit UiRig(std::vector<engine::Template<Torvin::Base::BasePanel>> fabs) {
        auto cameraObject = engine::SceneObject::Create("UiCamera");
        cameraObject->transform().SetPosition({0.0f, 1000.0f, 0.0f});
        camera = &cameraObject->AddComponent<engine::Camera>();
        auto elements = engine::DataAsset::Create<Torvin::Base::UiElementsCollection>("UiElements");
        elements->panels = std::move(fabs);
        engine::Camera* cam = camera;
        engine::Template<Torvin::Base::UiManager> fab(
            "UiCanvas", [elements, cam](engine::SceneObject& root) -> Torvin::Base::UiManager& {
                auto& canvas = root.AddComponent<engine::Canvas>();
                canvas.SetWorldCamera(cam);
                canvas.SetPlaneDistance(kPlaneDistance);
                auto& manager = root.AddComponent<Torvin::Base::UiManager>();
                manager.SetUiElements(elements);
                return manager;
            });
        ui = engine::Instantiate(fab, cameraObject.Get());
    }

    engine::Camera* camera = nullptr;
    engine::Ref<Torvin::Base::UiManager> ui;
};

}  // namespace testing_support
