#include <gtest/gtest.h>


#include <filesystem>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/GameSetup.h"
#include "content/templates/BrickStuds.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Brick.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "support/Files.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using content::StudGrid;
using content::StudMask;

namespace {

// How many studs a mesh of the given grid draws, counted by the cap centres standing over its top face.
int StudsDrawn(const engine::Mesh& mesh, const glm::vec3& size, const StudGrid& grid, int i, int j) {
    // The mesh is centred on the origin and the grid splits its top evenly. With a size of 2 and
    // two cells along x, stud 0 stands at -1 + 0.5 = -0.5 and stud 1 at 0.5.
    const glm::vec3 cap(-size.x / 2 + (i + 0.5f) * size.x / grid.x, size.y / 2 + grid.height,
                        -size.z / 2 + (j + 0.5f) * size.z / grid.z);
    int n = 0;
    // Adds 1 for each vertex at the cap's centre, so a drawn stud gives 1 and a missing one 0.
    for (const glm::vec3& p : mesh.positions()) n += glm::distance(p, cap) < 1e-5f;
    return n;
}

// Every triangle faces the way its vertices' normals point: the stud walls and caps are wound outwards.
void ExpectWoundOutwards(const engine::Mesh& m) {
    const auto& p = m.positions();
    const auto& n = m.normals();
    const auto& i = m.indices();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        // The cross product of two edges points to the side given by the winding order. A positive
        // dot product with the summed vertex normals means both agree; a triangle without area
        // gives 0 and fails as well.
        const glm::vec3 face = glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]);
        ASSERT_GT(glm::dot(face, n[i[t]] + n[i[t + 1]] + n[i[t + 2]]), 0.0f) << "triangle " << t / 3;
    }
}

}  // namespace

// A box with its twelve edges and eight corners cut: 6 faces, 12 chamfers and 8 corners; one with its top
// edges alone cut, as a brick under others is drawn: 6 faces and 4 chamfers.
constexpr std::size_t kBevelledBoxTriangles = 6 * 2 + 12 * 2 + 8;
constexpr std::size_t kTopBevelledBoxTriangles = 6 * 2 + 4 * 2;

TEST(BrickStuds, TheMeshDrawsTheStudsShownAndItsStandInsHaveFewerSegments) {
    const glm::vec3 size(2, 0.5f, 1);
    const StudGrid grid{2, 1, 0.16f, 0.09f};
    struct Case {
        StudMask shown;
        bool left, right;
    } cases[] = {{0b11, true, true}, {0b01, true, false}, {0b10, false, true}, {0b00, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const auto mesh = content::StuddedBrickMesh(size, grid, c.shown, 16);
        const int studs = int(c.left) + int(c.right);
        EXPECT_EQ(mesh->triangleCount(),
                  (studs ? kBevelledBoxTriangles : kTopBevelledBoxTriangles) + static_cast<std::size_t>(studs) * 3 * 16);
        EXPECT_EQ(StudsDrawn(*mesh, size, grid, 0, 0), int(c.left));
        EXPECT_EQ(StudsDrawn(*mesh, size, grid, 1, 0), int(c.right));
        ExpectWoundOutwards(*mesh);
        // A bare box's one stand-in drops the bevels; its shadow is a plain box's.
        ASSERT_EQ(mesh->lods().size(), studs ? 2u : 1u);
        ASSERT_NE(mesh->shadowMesh(), nullptr);
        EXPECT_EQ(mesh->shadowMesh()->triangleCount(), 12u);
        std::size_t previous = 0;
        for (const auto& lod : mesh->lods()) {
            EXPECT_GT(lod.mesh->triangleCount(), previous) << "coarsest first";
            EXPECT_LT(lod.mesh->triangleCount(), mesh->triangleCount());
            previous = lod.mesh->triangleCount();
            EXPECT_EQ(StudsDrawn(*lod.mesh, size, grid, 0, 0), int(c.left));
            EXPECT_EQ(StudsDrawn(*lod.mesh, size, grid, 1, 0), int(c.right));
            ExpectWoundOutwards(*lod.mesh);
        }
        // Big on the screen: the mesh itself; a few pixels: the coarsest stand-in, a plain box with its studs.
        EXPECT_EQ(mesh->LodFor(1000.0f), nullptr);
        EXPECT_EQ(mesh->LodFor(1.0f), &mesh->lods().front());
        EXPECT_EQ(mesh->lods().front().mesh->triangleCount(), 12u + static_cast<std::size_t>(studs) * 3 * 6);
    }
}

struct StudCover : ::testing::Test, testing_support::TestWorld {
    StudCover() { engine::ProcessState::Reset(); }
    // The position is the box's centre: two boxes 0.5 high at y 0 and y 0.5 touch at 0.25. The
    // turn is in degrees about the vertical axis.
    static engine::BoxCollider& Box(const glm::vec3& size, const glm::vec3& at, float turnDegrees = 0.0f) {
        auto object = engine::SceneObject::Create("Box");
        object->transform().SetPosition(at);
        object->transform().SetRotation(glm::angleAxis(glm::radians(turnDegrees), glm::vec3(0, 1, 0)));
        auto& box = object->AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
};

TEST_F(StudCover, AStudIsHiddenOnlyInsideOneBoxThatRestsOnIt) {
    const StudGrid grid{2, 1, 0.16f, 0.09f};
    // The studs stand at x -0.5 and 0.5. The long brick turned by 90 degrees spans only -1 to 0
    // along x, so it hides just the left one. The last brick spans 0.5 to 1.5 and covers half of
    // the right stud, which therefore stays shown. The raised one has its underside at 0.62 - 0.25
    // = 0.37, a gap of 0.12 above the lower brick.
    struct Case {
        const char* what;
        glm::vec3 size, at;
        float turn;
        StudMask shown;
    } cases[] = {
        {"nothing on it", {1, 0.5f, 1}, {0, 5, 0}, 0, 0b11},
        {"a brick on the right half", {1, 0.5f, 1}, {0.5f, 0.5f, 0}, 0, 0b01},
        {"a long brick over both", {2, 0.5f, 1}, {0, 0.5f, 0}, 0, 0b00},
        {"a long brick turned across, over the left one", {2, 0.5f, 1}, {-0.5f, 0.5f, 0}, 90, 0b10},
        {"a brick resting higher than the studs", {2, 0.5f, 1}, {0, 0.62f, 0}, 0, 0b11},
        {"a brick over half of the right stud", {1, 0.5f, 1}, {1.0f, 0.5f, 0}, 0, 0b11},
    };
    for (const Case& c : cases) {
        // Starts each case afresh, so that boxes from the case before do not count in this one.
        engine::ProcessState::Reset();
        const engine::BoxCollider& under = Box({2, 0.5f, 1}, {0, 0, 0});
        engine::BoxCollider& over = Box(c.size, c.at, c.turn);
        // The last argument has every bit set, yet the result holds only bits of the grid: 0b11
        // for two free studs.
        EXPECT_EQ(content::UncoveredStuds(under, grid, ~0), c.shown) << c.what;
        // Switching the collider off is enough to uncover the studs; its object stays where it is.
        over.SetEnabled(false);
        EXPECT_EQ(content::UncoveredStuds(under, grid, ~0), 0b11u) << c.what << ", once it has gone";
    }
}

// In play: a brick under another draws no studs there, and shows them as soon as the brick on it is taken.
TEST(StudsInPlay, ACoveredBrickShowsItsStudsWhenTheBrickOnItIsTaken) {
    testing_support::TestWorld world;
    engine::ProcessState::Reset();
    const testing_support::ScratchFolder folder;
    const fs::path save = folder.path() / "savegame.json";
    content::GameOptions options;
    options.level = 3;  // r6, three long, lies on r4, b3 and r5
    options.savePath = save;
    content::StartGame(options);
    for (int i = 0; i < 600 && !content::GameReady(); ++i) world.Frames(1);
    ASSERT_TRUE(content::GameReady());
    Level* level = nullptr;
    for (LevelMode* mode : engine::FindObjectsOfType<LevelMode>()) level = mode->CurrentLevel().Get();
    ASSERT_NE(level, nullptr);
    const auto brick = [&](const std::string& id) -> Brick& {
        for (const auto& b : level->PileBricks()) {
            if (b && b->sceneObject().name() == id) return *b.Get();
        }
        throw std::runtime_error("no brick " + id);
    };
    const auto drawn = [&](const std::string& id) {
        return brick(id).GetComponentInChildren<engine::MeshRenderer>()->GetComponent<engine::MeshFilter>()->sharedMesh();
    };
    const std::size_t bare = kTopBevelledBoxTriangles;
    for (const char* id : {"r4", "b3", "r5"}) EXPECT_EQ(drawn(id)->triangleCount(), bare) << id;
    EXPECT_GT(drawn("r6")->triangleCount(), bare);
    ASSERT_TRUE(brick("r6").Removable());
    brick("r6").OnSelected(nullptr);
    world.Frames(1);
    for (const char* id : {"r4", "b3", "r5"}) {
        EXPECT_GT(drawn(id)->triangleCount(), bare) << id;
        EXPECT_FALSE(brick(id).Removable()) << id << " is not retested before the landing: the studs came from the uncovering";
    }
    EXPECT_TRUE(world.Errors().empty());
    fs::remove(save);
}
