#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/debug/Debug.h"

using namespace engine;

namespace {
void Frame() { Runtime::Get().Frame(1.0 / 60); }
}  // namespace

TEST(DebugLines, ZeroDurationLastsOneFrameLongerOnesTheirDuration) {
    Debug::DrawLine({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1}, 0.0f, false);
    Debug::DrawLine({0, 0, 0}, {0, 1, 0}, {0, 1, 0, 1}, 2.0f, true);
    ASSERT_EQ(Debug::Lines().size(), 2u);
    EXPECT_EQ(Debug::Lines()[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(Debug::Lines()[0].depthTest);
    EXPECT_TRUE(Debug::Lines()[1].depthTest);

    // Drawn between frames, they belong to the next frame.
    Frame();
    EXPECT_EQ(Debug::Lines().size(), 2u);
    Frame();
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_EQ(Debug::Lines()[0].end, glm::vec3(0, 1, 0));
    // Two seconds are 120 frames at 60 per second, counted from the first frame that showed it.
    for (int i = 2; i < 120; ++i) Frame();
    EXPECT_EQ(Debug::Lines().size(), 1u);
    Frame();
    EXPECT_TRUE(Debug::Lines().empty());
}
