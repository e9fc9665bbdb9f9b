#include <gtest/gtest.h>

#include <string>

#include "content/levels/LevelFile.h"
#include "support/TestWorld.h"

namespace {

struct LevelFileQuotes : ::testing::Test, testing_support::TestWorld {};

}  // namespace

// A refused level file is named with the place and the problem, quoting at most an excerpt of what was
// there: a megabyte of junk makes a short error, not a megabyte of log.
TEST_F(LevelFileQuotes, AnErrorQuotesOnlyAnExcerptOfTheBadInput) {
    const std::string junk(1'000'000, 'q');
    const std::string lanes = R"("lanes": [ { "lorries": [ { "pos": [-3, 0, -6] } ] } ])";
    for (const std::string& text :
         {"{ \"bricks\": [], " + lanes + ", \"" + junk + "\": 1 }",
          "{ \"bricks\": [ { \"color\": \"" + junk + "\", \"size\": [1, 0.5, 1], \"pos\": [0, 0.25, 0] } ], " + lanes + " }",
          "{ \"bricks\": \"" + junk}) {
        engine::Log::Clear();
        EXPECT_FALSE(content::ParseLevel(text, "junk.json"));
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("junk.json"), std::string::npos);
        EXPECT_LT(errors[0].size(), 600u) << errors[0].substr(0, 300);
    }
}
