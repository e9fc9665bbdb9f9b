/*
 * Checks how LevelGenerator turns a level number into a level template. Each test fills a
 * generator asset with named templates and compares the name it gets back, so no level is
 * instantiated. Numbers count from 1 and wrap round the list, unless a makeLevel callback is set
 * to supply those past its end.
 */
#include <gtest/gtest.h>

#include "engine/core/DataAsset.h"
#include "game/LevelGenerator.h"
#include "support/TestWorld.h"

namespace {

struct Levels : ::testing::Test, testing_support::TestWorld {};

engine::Template<Level> Named(const std::string& name) {
    return engine::Template<Level>(name, [](engine::SceneObject& root) -> Level& { return root.AddComponent<Level>(); });
}

}  // namespace

TEST_F(Levels, NumbersMapOntoTheListAndWrap) {
    auto generator = engine::DataAsset::Create<LevelGenerator>("Levels");
    for (const char* name : {"one", "two", "three", "four"}) generator->levels.push_back(Named(name));
    // The test level is switched on to show that GetLevelFab ignores it: no expected name below is
    // "test".
    generator->testLevel.use = true;  // not applied in the game
    generator->testLevel.value = Named("test");
    // With four levels the index is (number - 1) % 4, so 5 gives 0, "one", and 2147483647 gives 2,
    // "three". Numbers below 1 give the first level.
    const std::pair<int, const char*> cases[] = {{1, "one"},   {0, "one"},  {-3, "one"},   {2, "two"},
                                                 {4, "four"},  {5, "one"},  {6, "two"},    {25, "one"},
                                                 {2147483647, "three"}};
    for (const auto& [number, name] : cases) EXPECT_EQ(generator->GetLevelFab(number).name(), name) << number;
}

TEST_F(Levels, AMakerTakesTheNumbersPastTheList) {
    auto generator = engine::DataAsset::Create<LevelGenerator>("Levels");
    for (const char* name : {"one", "two"}) generator->levels.push_back(Named(name));
    int made = 0;
    generator->makeLevel = [&](int number) {
        ++made;
        return Named("made " + std::to_string(number));
    };
    const std::pair<int, const char*> cases[] = {{-1, "one"}, {2, "two"}, {3, "made 3"}, {9, "made 9"},
                                                 {9, "made 9"}, {2147483647, "made 2147483647"}};
    for (const auto& [number, name] : cases) EXPECT_EQ(generator->GetLevelFab(number).name(), name) << number;
    // Four lookups lie past the two-entry list (3, 9, 9, 2147483647), but the second 9 reuses the
    // template made just before.
    EXPECT_EQ(made, 3) << "a retry of the same number is not made again";
}

TEST_F(Levels, AnEmptyListIsAnError) {
    auto generator = engine::DataAsset::Create<LevelGenerator>("Levels");
    EXPECT_THROW(generator->GetLevelFab(1), std::out_of_range);
}
