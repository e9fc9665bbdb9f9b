/*
 * Runs one frame of a sixtieth of a second and expects a count of exactly one.
 */
#include <gtest/gtest.h>
#include "engine/core/Runtime.h"
TEST(Smoke, Frame) { engine::Runtime::Get().Frame(1.0 / 60); EXPECT_EQ(engine::Runtime::Get().frameCount(), 1u); }
