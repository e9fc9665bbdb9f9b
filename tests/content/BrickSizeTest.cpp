#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/GameSetup.h"
#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/scenes/CameraFraming.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "game/Level.h"
#include "game/LevelGenerator.h"
#include "support/Files.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

const glm::vec2 kPortrait(390.0f, 844.0f);
const glm::vec2 kLandscape(844.0f, 390.0f);

fs::path LevelsDoc() { return fs::path(BRICKHAUL_TESTS_DIR).parent_path() / "docs" / "levels.md"; }

// The table of docs/levels.md under "## Bricks on a phone": one line per shipped level.
constexpr const char* kTableHead =
    "| level | smallest brick at 390x844 (points) | smallest brick at 844x390 (points) |\n|---|---:|---:|\n";

struct BrickSize : ::testing::Test, testing_support::TestWorld {
    testing_support::ScratchFolder folder;

    void SetUp() override {
        content::GameOptions options;
        options.savePath = folder.path() / "savegame.json";
        content::StartGame(options);
        for (int i = 0; i < 600 && !content::GameReady(); ++i) Frames(1);
        ASSERT_TRUE(content::GameReady());
    }

    // The smallest brick of level `number` at each size, measured on a copy of the level beside the game's own.
    std::pair<float, float> Measure(int number) {
        const engine::Template<Level> fab = content::Assets().levelGenerator->GetLevelFab(number);
        engine::Ref<Level> level = engine::Instantiate(fab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        const std::pair<float, float> sizes{content::SmallestBrickPoints(*level, kPortrait),
                                            content::SmallestBrickPoints(*level, kLandscape)};
        engine::Destroy(level->sceneObject());
        Frames(1);
        return sizes;
    }
};

std::string Row(int level, std::pair<float, float> sizes) {
    char line[96];
    std::snprintf(line, sizeof line, "| %d | %.1f | %.1f |\n", level, sizes.first, sizes.second);
    return line;
}

}  // namespace

// Every shipped level's smallest brick, at a phone's size upright and turned, is big enough for a finger, and
// docs/levels.md shows the figures. BRICKHAUL_UPDATE_DOCS=1 writes them into the table instead.
TEST_F(BrickSize, EveryShippedLevelsBricksAreBigEnoughAndDocumented) {
    const auto files = content::LoadLevelFolder(content::ShippedLevelsFolder());
    ASSERT_FALSE(files.empty());
    std::string table = kTableHead;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const auto sizes = Measure(number);
        EXPECT_GE(sizes.first, content::kSmallestBrickPoints) << "level " << number << " at 390x844";
        EXPECT_GE(sizes.second, content::kSmallestBrickPoints) << "level " << number << " at 844x390";
        table += Row(number, sizes);
    }
    std::string doc = testing_support::ReadFile(LevelsDoc());
    const auto start = doc.find(kTableHead);
    ASSERT_NE(start, std::string::npos) << "docs/levels.md has no table headed\n" << kTableHead;
    auto end = doc.find("\n\n", start);
    if (end == std::string::npos) end = doc.size();
    else end += 1;
    if (std::getenv("BRICKHAUL_UPDATE_DOCS")) {
        doc.replace(start, end - start, table);
        std::ofstream(LevelsDoc(), std::ios::binary) << doc;
        return;
    }
    EXPECT_EQ(doc.substr(start, end - start), table)
        << "run BRICKHAUL_UPDATE_DOCS=1 ctest --test-dir build/release -R BrickSize to write the figures";
}

// Generated levels keep to the same floor upright. (Turned, the deeper ones come out smaller: docs/levels.md.)
TEST_F(BrickSize, GeneratedLevelsBricksAreBigEnoughUpright) {
    for (int number = 21; number <= 1000; ++number) {
        EXPECT_GE(Measure(number).first, content::kSmallestBrickPoints) << "level " << number << " at 390x844";
    }
}
