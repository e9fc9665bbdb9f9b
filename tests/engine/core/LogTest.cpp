/*
 * Checks that the log keeps a bounded number of recent lines, lets readers resume from a count of
 * lines written, and cuts overlong text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogLevel;

TEST(EngineLog, KeepsTheLatestLinesInOrderAndReadersFollowByCursor) {
    Log::SetCapacity(3);
    // Five lines into a ring of three push out 0 and 1 and keep 2 to 4.
    for (int i = 0; i < 5; ++i) Log::Error("line " + std::to_string(i));
    const auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().text, "line 2");
    EXPECT_EQ(lines.back().text, "line 4");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "line 1"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "line 3"));
    EXPECT_EQ(Log::Written(), 5u);
    // A reader that saw four lines gets only the fifth; one that saw none gets what is still kept.
    ASSERT_EQ(Log::LinesSince(4).size(), 1u);
    EXPECT_EQ(Log::LinesSince(4).front().text, "line 4");
    EXPECT_EQ(Log::LinesSince(0).size(), 3u);
    EXPECT_TRUE(Log::LinesSince(5).empty());
    // The capacity is shared by the whole process, and the next test relies on the default.
    Log::SetCapacity(Log::kDefaultCapacity);
}

TEST(EngineLog, AFailureEveryFrameCostsNoMoreThanTheRingHolds) {
    for (int i = 0; i < 3 * static_cast<int>(Log::kDefaultCapacity); ++i) Log::Exception(std::string_view("boom"));
    EXPECT_EQ(Log::Lines().size(), Log::kDefaultCapacity);
    // An overlong line is shortened to the limit, not dropped.
    Log::Error(std::string(3 * Log::kMaxLineLength, 'x'));
    EXPECT_EQ(Log::Lines().back().text.size(), Log::kMaxLineLength);
}
