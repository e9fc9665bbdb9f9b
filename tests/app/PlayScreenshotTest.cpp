#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "PlayHarness.h"
#include "engine/render/Sun.h"

namespace fs = std::filesystem;
using namespace play_harness;

namespace {

// Not __FILE__: a compiler cache may make it relative to the build folder, which is not the tests' folder.
fs::path SceneFile(const char* name) { return fs::path(BRICKHAUL_TESTS_DIR) / "app" / "scenes" / name; }

struct PlayScreenshot : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("brickhaul_shots_" + std::to_string(::getpid()));
    void SetUp() override {
        if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The screenshot, or a skip when this machine's offscreen driver has no OpenGL to give.
    // `env` as for Brickhaul(): a long scripted run draws on two cores, so as not to crowd the tests beside it.
    Png Shoot(const std::string& args, const fs::path& out, const std::string& env = "SDL_VIDEODRIVER=offscreen") {
        const RunResult r = Brickhaul("play " + args + " --screenshot '" + out.string() + "'", env);
        if (r.code == kNoDisplay) {
            skipped = true;
            return {};
        }
        EXPECT_EQ(r.code, 0) << r.err;
        return Load(out);
    }
    bool skipped = false;
};

}  // namespace

// tests/app/scenes/box_and_image.json, in the default 540x960 window: a red box filling the middle of the
// view, a white outline around it, a blue rectangle at (20, 20) 120x80 from the bottom-left, a green circle
// in the 120x120 square at (400, 20), a white rounded rectangle at (20, 820) 200x100 filled to half its width,
// dark text at the top and a yellow label above the box.
TEST_F(PlayScreenshot, ShowsTheSceneTheUiAndTheirShapes) {
    const Png png = Shoot("--scene '" + SceneFile("box_and_image.json").string() + "' --after 0.1", dir / "a.png");
    if (skipped) GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here";
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);

    const auto background = png.At(270, 150);
    const auto box = png.At(270, 480);
    EXPECT_GT(box[0], 120) << "red where the box is";
    EXPECT_LT(box[1], 60);
    EXPECT_LT(box[2], 60);
    EXPECT_NE(box, background) << "the frame is not blank";

    struct Probe {
        const char* what;
        int x, y;  // screen pixels from the bottom-left
        bool covered;
        int channel;  // the channel that must dominate when covered
    };
    const Probe probes[] = {
        {"blue rectangle", 80, 60, true, 2},
        {"blue rectangle's corner", 22, 22, true, 2},
        {"green circle's centre", 460, 80, true, 1},
        {"green circle's square corner, outside the circle", 404, 24, false, 1},
        {"rounded rectangle, filled part", 70, 870, true, -1},
        {"rounded rectangle, beyond the fill", 170, 870, false, -1},
        {"rounded rectangle's cut corner", 21, 919, false, -1},
    };
    for (const Probe& p : probes) {
        const auto c = png.At(p.x, png.height - 1 - p.y);
        if (!p.covered) {
            EXPECT_EQ(c, background) << p.what;
        } else if (p.channel < 0) {
            EXPECT_GT(std::min({c[0], c[1], c[2]}), 230) << p.what << ": white";
        } else {
            const int strong = c[static_cast<std::size_t>(p.channel)];
            for (int k = 0; k < 3; ++k) {
                if (k == p.channel) continue;
                EXPECT_GT(strong, c[static_cast<std::size_t>(k)] + 100) << p.what;
            }
        }
    }

    // Text and label: some glyph pixels in their boxes.
    int dark = 0, yellow = 0;
    for (int y = 40; y < 100; ++y) {
        for (int x = 120; x < 420; ++x) dark += png.At(x, y)[0] < 80 ? 1 : 0;
    }
    for (int y = 200; y < 330; ++y) {
        for (int x = 180; x < 360; ++x) {
            const auto c = png.At(x, y);
            yellow += (c[0] > 200 && c[1] > 170 && c[2] < 120) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 200) << "the UI text";
    EXPECT_GT(yellow, 200) << "the in-world label";

    // The outline: white just outside the box's left edge, in the middle of its height.
    int white = 0;
    for (int x = 100; x < 130; ++x) {
        const auto c = png.At(x, 480);
        white += std::min({c[0], c[1], c[2]}) > 230 ? 1 : 0;
    }
    EXPECT_GE(white, 2) << "the outline";
}

// tests/app/scenes/lifted_box.json: a red box held 2.25 units over a grey board, seen from the side the sun
// comes from. Its shadow falls along the sun's direction onto the board; the board casts none of its own.
TEST_F(PlayScreenshot, ALiftedBoxDarkensTheBoardBelowItOnlyWithShadowsOn) {
    const std::string scene = "--scene '" + SceneFile("lifted_box.json").string() + "' --after 0.1 --msaa 0";
    const Png on = Shoot(scene + " --shadows on", dir / "on.png");
    if (skipped) GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here";
    const Png off = Shoot(scene + " --shadows off", dir / "off.png");
    ASSERT_EQ(on.width, 540);
    ASSERT_EQ(off.width, 540);

    // Where a board point shows in the 540x960 frame, from the scene's camera.
    const auto pixel = [](const glm::vec3& world) {
        const glm::mat4 view = glm::lookAtLH(glm::vec3(10, 12, -4), glm::vec3(0.0f), glm::vec3(0, 1, 0));
        const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(50.0f), 540.0f / 960.0f, 0.3f, 1000.0f);
        const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
        return glm::ivec2(static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * 540.0f),
                          static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * 960.0f));
    };
    // The box's middle, 2.5 units up, seen along the sun onto the board; and a board point well away from it.
    const glm::vec3 sun = engine::Sun::Direction();
    const glm::ivec2 shaded = pixel(glm::vec3(0.0f, 2.5f, 0.0f) + sun * (2.5f / -sun.y));
    const glm::ivec2 open = pixel({2.0f, 0.0f, -3.0f});
    const auto brightness = [](const Png& png, glm::ivec2 p) {
        const auto c = png.At(p.x, p.y);
        return c[0] + c[1] + c[2];
    };
    EXPECT_LT(brightness(on, shaded), brightness(on, open) * 3 / 4) << "the shadow darkens the board";
    EXPECT_NEAR(brightness(off, shaded), brightness(off, open), 6) << "without shadows the board is evenly lit";
    EXPECT_NEAR(brightness(on, open), brightness(off, open), 6) << "the open board keeps its light";
}

// The same flat-shaded scene: without multisampling every pixel is one surface's colour, with it the edges
// blend. A count the device does not have is lowered to what it has, and the frame still comes.
TEST_F(PlayScreenshot, MultisamplingSmoothsEdgesWhenAskedAndNotOtherwise) {
    const std::string scene = "--scene '" + SceneFile("lifted_box.json").string() + "' --after 0.1 --shadows off";
    const auto colours = [](const Png& png) {
        std::set<std::array<int, 3>> seen;
        for (int y = 0; y < png.height; ++y) {
            for (int x = 0; x < png.width; ++x) seen.insert(png.At(x, y));
        }
        return seen.size();
    };
    const Png none = Shoot(scene + " --msaa 0", dir / "m0.png");
    if (skipped) GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here";
    const Png four = Shoot(scene + " --msaa 4", dir / "m4.png");
    const Png most = Shoot(scene + " --msaa 8", dir / "m8.png");
    ASSERT_EQ(most.width, 540) << "eight samples, or as many as the device has";
    EXPECT_LE(colours(none), 8u) << "the sky, the board and the box's faces";
    EXPECT_GT(colours(four), 20u);
    EXPECT_GT(colours(most), 20u);
}

TEST_F(PlayScreenshot, TheGameStartsInTheWindowAndAScreenshotTakesItsSize) {
    const Png png = Shoot("--size 270x480 --after 0.5 --save '" + (dir / "save.json").string() + "'", dir / "g.png");
    if (skipped) GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here";
    EXPECT_EQ(png.width, 270);
    EXPECT_EQ(png.height, 480);
}

// Draws go in an order of their own, not by where things lie in memory (which moves from run to run): edges
// where two meshes meet came out one way or the other in about half the runs.
TEST_F(PlayScreenshot, TheSameMomentLooksTheSameInEveryRun) {
    std::vector<Png> shots;
    for (int run = 0; run < 4; ++run) {
        const fs::path save = dir / ("save" + std::to_string(run) + ".json");
        shots.push_back(Shoot("--size 270x480 --after 1 --save '" + save.string() + "'",
                              dir / ("same" + std::to_string(run) + ".png")));
        if (skipped) GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here";
    }
    for (int run = 1; run < 4; ++run) EXPECT_TRUE(shots[run].rgba == shots[0].rgba) << "run " << run;
}

// Level 1's blue lorry fills and drives off; the phone is then turned. The lorry that left stays hidden whole,
// its load's symbols too: the road to the right of the fresh lorry shows nothing white.
TEST_F(PlayScreenshot, ALorryThatDroveOffStaysHiddenAfterATurnOfTheScreen) {
    const fs::path script = dir / "turn.txt";
    // The last landing at 0.7 s, the change 1.1 s after it.
    WriteFile(script, "tap-brick b1\nwait 0.75\ntap-brick b3\nwait 0.75\ntap-brick b2\nwait 1.95\nresize 844x390\nwait 0.1\n");
    const Png png = Shoot("--level 1 --size 390x844 --script '" + script.string() + "' --save '" +
                              (dir / "save.json").string() + "'",
                          dir / "turn.png", "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2");
    if (skipped) GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here";
    ASSERT_EQ(png.width, 844);
    ASSERT_EQ(png.height, 390);
    int white = 0;
    for (int y = 315; y < 390; ++y) {
        for (int x = 420; x < 844; ++x) {
            const auto c = png.At(x, y);
            white += std::min({c[0], c[1], c[2]}) > 200 ? 1 : 0;
        }
    }
    EXPECT_EQ(white, 0) << "white pixels on the road where the departed lorry stands";
}

// Level 1 with the first tip's hand pointing at a brick: under the pause panel neither the hand nor the tip is
// drawn, so the paused picture is the one with tips switched off but for the switch's own label; in play the
// hand shows.
TEST_F(PlayScreenshot, ThePausePanelHidesTheHandAndTheTip) {
    struct Shot {
        Png png;
        std::vector<int> toggle;  // the tips switch's label, [x0, y0, x1, y1] from the bottom-left
    };
    const auto shoot = [&](bool tips, bool paused) {
        const std::string name = std::string(tips ? "tips" : "none") + (paused ? "-paused" : "");
        const fs::path save = dir / (name + ".json");
        WriteFile(save, R"({"Settings": {"__type": "PlayerSettings,Game", "value": {"tips": )" +
                            std::string(tips ? "true" : "false") + "}}}");
        const fs::path script = dir / (name + ".txt");
        WriteFile(script, paused ? "wait 0.5\npause\nwait 0.5\nstate\n" : "wait 1\n");
        const fs::path png = dir / (name + ".png");
        const RunResult r = Brickhaul("play --level 1 --size 390x844 --script '" + script.string() + "' --save '" +
                                          save.string() + "' --screenshot '" + png.string() + "'",
                                      "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2");
        Shot shot;
        if (r.code == kNoDisplay) {
            skipped = true;
            return shot;
        }
        EXPECT_EQ(r.code, 0) << r.err;
        shot.png = Load(png);
        const auto at = r.out.find("\"TipsToggleLabel\"");
        const auto rect = r.out.find("\"rect\":[", at == std::string::npos ? 0 : r.out.rfind('{', at));
        if (paused && at != std::string::npos && rect != std::string::npos) {
            std::stringstream numbers(r.out.substr(rect + 8));
            for (int k = 0; k < 4; ++k) {
                double v = 0;
                char comma = 0;
                numbers >> v >> comma;
                shot.toggle.push_back(static_cast<int>(v));
            }
        }
        return shot;
    };
    const Shot tipsPaused = shoot(true, true);
    if (skipped) GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here";
    const Shot nonePaused = shoot(false, true);
    ASSERT_EQ(tipsPaused.png.width, 390);
    ASSERT_EQ(nonePaused.png.width, 390);
    ASSERT_EQ(tipsPaused.toggle.size(), 4u) << "the pause panel shows the tips switch";
    int differing = 0;
    for (int y = 0; y < 844; ++y) {
        for (int x = 0; x < 390; ++x) {
            const int up = 843 - y;  // from the bottom-left, as the state's boxes are
            const bool label = x >= tipsPaused.toggle[0] - 2 && x <= tipsPaused.toggle[2] + 2 &&
                               up >= tipsPaused.toggle[1] - 2 && up <= tipsPaused.toggle[3] + 2;
            if (!label && tipsPaused.png.At(x, y) != nonePaused.png.At(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels of the tips drawn over the pause panel";
    EXPECT_FALSE(shoot(true, false).png.rgba == shoot(false, false).png.rgba) << "in play the hand and the tip show";
}

TEST(Play, WithoutADisplayItSaysSoInOneLineAndExitsWithItsOwnCode) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    // No driver at all, and only the offscreen fallback that nobody can see.
    for (const char* env : {"SDL_VIDEODRIVER=no-such-driver", "-u SDL_VIDEODRIVER"}) {
        const RunResult r = Brickhaul("play", env);
        EXPECT_EQ(r.code, kNoDisplay) << env << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << env << ": " << r.err;
    }
}

TEST(Play, RefusesBadScreenshotOptions) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    for (const char* args : {"play --after 1", "play --screenshot x.png --after -1",
                             "play --screenshot x.png --after soon", "play --scene", "sim --screenshot x.png",
                             "play --script s.txt --after 1", "play --script s.txt --scene a.json"}) {
        const RunResult r = Brickhaul(args);
        EXPECT_EQ(r.code, 2) << args << ": " << r.err;
    }
}
