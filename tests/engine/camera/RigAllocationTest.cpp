#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

// Counts every allocation of this test program, so a test can show that a stretch of frames makes none.
// Every unaligned form is replaced, so that each allocation and its release go through the same pair.
namespace {
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::CameraDriver;
using engine::VirtualCamera;

struct RigAllocation : ::testing::Test, testing_support::TestWorld {};

TEST_F(RigAllocation, SteadyFramesWithABlendAndAShakeUnderWayAllocateNothing) {
    auto mainCamera = engine::SceneObject::Create("Main Camera");
    mainCamera->AddComponent<engine::Camera>().SetTaggedMain(true);
    CameraDriver& driver = mainCamera->AddComponent<CameraDriver>();
    driver.SetBlend({engine::BlendEase::EaseInOut, 2.0});
    engine::SceneObject::Create("A")->AddComponent<VirtualCamera>().SetPositionDamping(0.3f);
    auto b = engine::SceneObject::Create("B");
    b->transform().SetPosition({5, 0, 0});
    b->SetActive(false);
    b->AddComponent<VirtualCamera>();
    auto& source = engine::SceneObject::Create("Bump")->AddComponent<engine::ImpulseSource>();
    source.SetDuration(2.0);
    Frames(2);
    b->SetActive(true);
    source.GenerateImpulse({0, -1, 0});
    Frames(2);

    const long before = allocations.load();
    Frames(30);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_TRUE(driver.IsBlending());
    EXPECT_NE(driver.shakeOffset(), glm::vec3(0.0f));
}

}  // namespace
