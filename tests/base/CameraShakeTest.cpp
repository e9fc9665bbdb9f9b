/*
 * Builds a small scene with a pitched main camera and impulse sources on named objects, then
 * shakes it by name through the manager. A key goes to Shake, the source found under that name
 * starts an impulse, and stepping the world lets the camera driver turn it into an offset the
 * tests read. Sources must be in place before the manager component is added, since its collection
 * can be read straight after that. The last test needs no scene and checks the preset asset alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "base/Components/CameraShakeCollection.h"
#include "base/Components/SimpleCameraShakeManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

using Torvin::Base::CameraShakeCollection;
using Torvin::Base::ShakeConfig;
using Torvin::Base::SimpleCameraShakeManager;

namespace {

// A pitched main camera with its driver and view, and a manager whose sources are "Heavy" on its own object,
// "Light" on an inactive child and "Deep" on a grandchild. Each source peaks a quarter second in.
struct CameraShakes : ::testing::Test, testing_support::TestWorld {
    // Declared before driver because members are initialised in this order and MakeDriver reads
    // it.
    glm::quat pitch = glm::quat(glm::radians(glm::vec3(30, 0, 0)));
    engine::CameraDriver& driver = MakeDriver();
    engine::Ref<engine::SceneObject> managerObject = engine::SceneObject::Create("Heavy");

    // The returned reference outlives both local handles, so it relies on the objects staying
    // alive without them.
    engine::CameraDriver& MakeDriver() {
        auto view = engine::SceneObject::Create("View");
        view->transform().SetPositionAndRotation({0, 5, -5}, pitch);
        view->AddComponent<engine::VirtualCamera>();
        auto object = engine::SceneObject::Create("Main Camera");
        object->AddComponent<engine::Camera>().SetTaggedMain(true);
        return object->AddComponent<engine::CameraDriver>();
    }
    // The offset expected in the key test depends on these two values, so changing either means
    // working it out again.
    static engine::ImpulseSource& AddSource(engine::SceneObject& object) {
        auto& source = object.AddComponent<engine::ImpulseSource>();
        source.SetDuration(1.0);
        source.SetFrequency(1.0f);
        return source;
    }
    // The manager comes last so that it finds all three sources, including the one on the inactive
    // child.
    SimpleCameraShakeManager& MakeManager() {
        AddSource(*managerObject);
        auto light = managerObject->CreateChild("Light");
        light->SetActive(false);
        AddSource(*light);
        AddSource(*managerObject->CreateChild("Group")->CreateChild("Deep"));
        return managerObject->AddComponent<SimpleCameraShakeManager>();
    }
};

TEST_F(CameraShakes, AKeyFiresItsSourceAtTheMainCameraPushingDown) {
    auto& manager = MakeManager();
    Frames(1);
    for (const std::string key : {"Heavy", "Light", "Deep"}) {
        // However far away the source stands, the impulse starts at the camera.
        manager.shakes().at(key)->SetRadius(1.0f);
        manager.shakes().at(key)->transform().SetPosition({100, 0, 0});
        manager.Shake(key);
        Step(0.25);
        // Down is the camera's own, not the world's: up turned by 30 degrees about x is (0, 0.866,
        // 0.5), so down is (0, -0.866, -0.5).
        const glm::vec3 down = -(pitch * glm::vec3(0, 1, 0));
        // 0.5625 is 0.75 squared, 0.75 being the share of the one-second duration left after 0.25.
        // The offset is therefore about (0, -0.487, -0.281).
        EXPECT_NEAR(glm::distance(driver.shakeOffset(), down * 0.5625f), 0.0f, 1e-5f) << key;
        // At 1.25 seconds the impulse is past its duration, so the offset is exactly zero and the
        // next key's shake is measured alone.
        Step(1.0);
        EXPECT_EQ(driver.shakeOffset(), glm::vec3(0.0f)) << key;
    }
    EXPECT_EQ(manager.camera().Get(), engine::Camera::main());
}

TEST_F(CameraShakes, AnUnknownKeyDoesNothingAndSaysNothing) {
    auto& manager = MakeManager();
    Frames(1);
    // Cleared after set-up, so any line found below was logged by a Shake call.
    engine::Log::Clear();
    // Matching is case-sensitive, and "Group" names an object that exists but carries no source,
    // so it is no key either.
    for (const std::string key : {"heavy", "Group", "Nothing", ""}) manager.Shake(key);
    EXPECT_EQ(engine::ImpulseSource::ActiveImpulseCount(), 0u);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(CameraShakes, ASecondSourceOfOneNameStopsTheCollectionThere) {
    AddSource(*managerObject->CreateChild("One"));
    AddSource(*managerObject->CreateChild("Dup"));
    AddSource(*managerObject->CreateChild("Dup"));
    AddSource(*managerObject->CreateChild("After"));
    auto& manager = managerObject->AddComponent<SimpleCameraShakeManager>();
    // The children are met in the order One, Dup, Dup, After. The second Dup ends the walk,
    // leaving two entries; managerObject itself has no source in this test.
    EXPECT_EQ(manager.shakes().size(), 2u);
    EXPECT_TRUE(manager.shakes().count("One"));
    // Child 1 is the first Dup, so the earlier source keeps the name and is not replaced by the
    // later one.
    EXPECT_EQ(manager.shakes().at("Dup").Get(),
              managerObject->transform().GetChild(1).sceneObject().GetComponent<engine::ImpulseSource>());
    EXPECT_FALSE(manager.shakes().count("After"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"An impulse source named Dup is already collected"});
}

TEST(CameraShakeCollection, EnumeratesItsPresetsInListOrder) {
    auto collection = engine::DataAsset::Create<CameraShakeCollection>("Shakes");
    // The first preset gives just its key, so the checks below read the defaults from it; the
    // second sets every field.
    collection->shakes = {ShakeConfig{"hit"}, ShakeConfig{"land", 0.3f, {0, 2, 0}, 20, 10, false}};
    std::vector<std::string> keys;
    for (const ShakeConfig& config : *collection) keys.push_back(config.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"hit", "land"}));
    const ShakeConfig& preset = collection->shakes[0];
    EXPECT_EQ(preset.fullDuration, 1.0f);
    EXPECT_EQ(preset.fullStrength, glm::vec3(1, 1, 1));
    EXPECT_EQ(preset.vibrato, 90);
    EXPECT_EQ(preset.randomness, 90.0f);
    EXPECT_TRUE(preset.fadeOut);
    bool listed = false;
    // Nothing here registers the class, so the entry has to come from the class's own code. The
    // whole list is searched because other assets may be in it.
    for (const auto& entry : engine::DataAsset::MenuEntries()) {
        listed = listed || (entry.path == "Torvin/CameraShakeCollection" && entry.className == "CameraShakeCollection");
    }
    EXPECT_TRUE(listed);
}

}  // namespace
