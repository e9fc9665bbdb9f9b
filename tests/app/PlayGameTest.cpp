#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayHarness.h"
#include "content/levels/LevelFile.h"

namespace fs = std::filesystem;
using namespace play_harness;

namespace {

// Level 1: one brick of every palette colour, spread over the board. Level 2: a red and a blue brick, both
// free, and one lorry: loading both mixes the lorry's only layer, which ends the game.
constexpr const char* kColoursLevel = R"({ "name": "Colours",
  "bricks": [
    { "id": "red",    "color": "red",    "size": [2, 0.5, 1], "pos": [-3.5, 0.25, -2] },
    { "id": "orange", "color": "orange", "size": [2, 0.5, 1], "pos": [0, 0.25, -2] },
    { "id": "yellow", "color": "yellow", "size": [2, 0.5, 1], "pos": [3.5, 0.25, -2] },
    { "id": "green",  "color": "green",  "size": [2, 0.5, 1], "pos": [-3.5, 0.25, 1.5] },
    { "id": "cyan",   "color": "cyan",   "size": [2, 0.5, 1], "pos": [0, 0.25, 1.5] },
    { "id": "blue",   "color": "blue",   "size": [2, 0.5, 1], "pos": [3.5, 0.25, 1.5] },
    { "id": "purple", "color": "purple", "size": [2, 0.5, 1], "pos": [-2, 0.25, 4.5] },
    { "id": "pink",   "color": "pink",   "size": [2, 0.5, 1], "pos": [2, 0.25, 4.5] } ],
  "lanes": [ { "lorries": [ { "pos": [-3, 0, -6] } ] } ] })";
constexpr const char* kMixLevel = R"({ "name": "Mix",
  "bricks": [
    { "id": "red",  "color": "red",  "size": [1, 0.5, 1], "pos": [-3, 0.25, 3] },
    { "id": "blue", "color": "blue", "size": [1, 0.5, 1], "pos": [3, 0.25, -1] } ],
  "lanes": [ { "lorries": [ { "pos": [-3, 0, -6] } ] } ] })";

const std::vector<std::string> kPalette = {"red", "orange", "yellow", "green", "cyan", "blue", "purple", "pink"};

// The window's size in points; the offscreen driver draws one pixel a point.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Canvas units (laid out for 1080 wide) to pixels.
constexpr double kUi = kWidth / 1080.0;

struct Hsv {
    double h = 0, s = 0, v = 0;  // degrees, 0..1, 0..255
    int dominant = 0;            // the strongest channel
};

Hsv ToHsv(const std::array<int, 3>& c) {
    const int mx = std::max({c[0], c[1], c[2]});
    const int mn = std::min({c[0], c[1], c[2]});
    Hsv out;
    out.v = mx;
    out.dominant = static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin());
    if (mx == 0 || mx == mn) return out;
    const double d = mx - mn;
    out.s = d / mx;
    if (mx == c[0]) out.h = 60.0 * std::fmod((c[1] - c[2]) / d + 6.0, 6.0);
    else if (mx == c[1]) out.h = 60.0 * ((c[2] - c[0]) / d + 2.0);
    else out.h = 60.0 * ((c[0] - c[1]) / d + 4.0);
    return out;
}

double HueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360.0 - d);
}

Hsv PaletteHsv(const std::string& name) {
    const glm::vec4 c = content::ParseLevelColor(name).value();
    return ToHsv({static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)});
}

// The palette colour a lit brick's pixel shows, or "" for anything else: its hue nearest one of the palette's,
// strongly coloured, with the same strongest channel. Light and shade change a brick's brightness and whiten
// its highlights; the hue stays.
std::string BrickColourAt(const Png& png, int x, int y) {
    const Hsv px = ToHsv(png.At(x, y));
    if (px.s < 0.45 || px.v < 60) return "";
    std::string best;
    double bestDistance = 9.0;
    for (const std::string& name : kPalette) {
        const Hsv want = PaletteHsv(name);
        const double d = HueDistance(px.h, want.h);
        if (d < bestDistance && px.dominant == want.dominant) {
            best = name;
            bestDistance = d;
        }
    }
    return best;
}

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // pixels from the top-left, inclusive
    void Add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool empty() const { return x1 < x0; }
};

// The coin counter's plate, from its layout: 300x104 canvas units, 22 in from the right and the top.
Box CounterBox() {
    Box b;
    b.Add(static_cast<int>(kWidth - 322 * kUi), static_cast<int>(22 * kUi));
    b.Add(static_cast<int>(kWidth - 22 * kUi) - 1, static_cast<int>(126 * kUi) - 1);
    return b;
}

// A screen box of the sim's state ([x0, y0, x1, y1] from the bottom-left) in the picture's pixels.
Box FromState(const nlohmann::json& rect) {
    Box b;
    b.Add(static_cast<int>(rect[0].get<double>()), kHeight - 1 - static_cast<int>(rect[3].get<double>()));
    b.Add(static_cast<int>(rect[2].get<double>()), kHeight - 1 - static_cast<int>(rect[1].get<double>()));
    return b;
}

bool Overlap(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

struct BrickPixels {
    std::map<std::string, int> count;
    Box pile;  // around every brick pixel
};

// Brick pixels below the coin counter (its coin is as yellow as a brick). A pixel on a brick's rim, where
// the smoothed edge blends its colour with the dark outline's, may take another hue: only pixels whose four
// neighbours read as the same colour count.
BrickPixels FindBricks(const Png& png) {
    BrickPixels found;
    for (int y = CounterBox().y1 + 2; y + 1 < png.height; ++y) {
        for (int x = 1; x + 1 < png.width; ++x) {
            const std::string colour = BrickColourAt(png, x, y);
            if (colour.empty()) continue;
            if (BrickColourAt(png, x - 1, y) != colour || BrickColourAt(png, x + 1, y) != colour ||
                BrickColourAt(png, x, y - 1) != colour || BrickColourAt(png, x, y + 1) != colour) {
                continue;
            }
            ++found.count[colour];
            found.pile.Add(x, y);
        }
    }
    return found;
}

int Luminance(const std::array<int, 3>& c) { return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000; }

// The share of a box's pixels that are dark, as the board is under a panel's shade; the bricks' own pixels
// are left out (a blue brick is dark anyway).
double DarkShare(const Png& png, const Box& box) {
    int dark = 0, all = 0;
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            if (!BrickColourAt(png, x, y).empty()) continue;
            ++all;
            dark += Luminance(png.At(x, y)) < 130 ? 1 : 0;
        }
    }
    return all ? static_cast<double>(dark) / all : 0.0;
}

int WhitePixels(const Png& png, const Box& box) {
    int white = 0;
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            const auto c = png.At(x, y);
            white += std::min({c[0], c[1], c[2]}) > 200 ? 1 : 0;
        }
    }
    return white;
}

std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

struct PlayGame : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("brickhaul_play_" + std::to_string(::getpid()));
    fs::path levels = dir / "levels";
    bool skipped = false;

    void SetUp() override {
        if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
        fs::create_directories(levels);
        WriteFile(levels / "01-colours.json", kColoursLevel);
        WriteFile(levels / "02-mix.json", kMixLevel);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A save file of its own for every run, holding `coins`.
    std::string Save(const std::string& name, int coins) {
        const fs::path path = dir / name;
        WriteFile(path, nlohmann::json{{"SaveData100",
                                        {{"__type", "SaveData100,Game"},
                                         {"value", {{"coins", coins}, {"level", 1}}}}}}
                            .dump());
        return path.string();
    }
    // A script file named `name` holding `lines`.
    std::string Script(const std::string& name, const std::string& lines) {
        WriteFile(dir / name, lines);
        return (dir / name).string();
    }
    // Runs `play` on the test's levels; a skip when this machine's offscreen driver has no OpenGL to give.
    RunResult Play(const std::string& args) {
        const RunResult r = Brickhaul("play --levels '" + levels.string() + "' " + args);
        skipped = r.code == kNoDisplay;
        return r;
    }
};

#define SKIP_WITHOUT_GL()                                                                     \
    if (skipped) GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here"

}  // namespace

TEST_F(PlayGame, TheFirstFrameShowsEveryBrickColourTheSavedCoinsAndNoPanelOverThePile) {
    const fs::path colours = dir / "colours.png", mix = dir / "mix.png";
    RunResult r = Play("--save '" + Save("a.json", 7) + "' --screenshot '" + colours.string() + "'");
    SKIP_WITHOUT_GL();
    ASSERT_EQ(r.code, 0) << r.err;
    r = Play("--level 2 --save '" + Save("b.json", 4321) + "' --screenshot '" + mix.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    const Png first = Load(colours), second = Load(mix);
    ASSERT_EQ(first.width, kWidth);
    ASSERT_EQ(first.height, kHeight);

    const BrickPixels all = FindBricks(first);
    for (const std::string& colour : kPalette) {
        EXPECT_GT(all.count.count(colour) ? all.count.at(colour) : 0, 500) << colour;
    }
    // The other level has only its red and blue: the colours are told apart, not found everywhere.
    const BrickPixels redBlue = FindBricks(second);
    for (const std::string& colour : kPalette) {
        const int n = redBlue.count.count(colour) ? redBlue.count.at(colour) : 0;
        if (colour == "red" || colour == "blue") EXPECT_GT(n, 300) << colour;
        else EXPECT_LT(n, 10) << colour;
    }

    // The counter's digits: "4321" has more glyph pixels than "7", and "7" has some.
    const int seven = WhitePixels(first, CounterBox());
    const int fourDigits = WhitePixels(second, CounterBox());
    EXPECT_GT(seven, 20);
    EXPECT_GT(fourDigits, seven * 2);

    // Nothing shades the pile: apart from the bricks, their edges and the soft shadows they throw, its area is as
    // light as the yard (a panel's shade darkens nearly all of it).
    ASSERT_FALSE(all.pile.empty());
    EXPECT_LT(DarkShare(first, all.pile), 0.1);
}

// After the beat, the card says why the level was lost and holds the retry button, blue with a white label,
// and leaves the lorry that failed in view.
TEST_F(PlayGame, AfterAMixedLayerEndsTheGameTheRetryButtonShows) {
    const fs::path shot = dir / "over.png";
    const std::string script = Script("over.txt", "tap-brick red\nwait 1\ntap-brick blue\nwait 2\nstate\n");
    const RunResult r = Play("--level 2 --save '" + Save("s.json", 0) + "' --screenshot '" + shot.string() +
                             "' --script '" + script + "'");
    SKIP_WITHOUT_GL();
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const nlohmann::json& state = lines[0];
    EXPECT_EQ(state["gameState"], "GameOver");
    EXPECT_EQ(state["panel"], "GameOverPanel");
    std::map<std::string, nlohmann::json> texts;
    for (const auto& t : state["ui"]) texts[t["name"]] = t;
    ASSERT_TRUE(texts.count("RetryButtonLabel") && texts.count("GameOverReason")) << state["ui"];
    EXPECT_EQ(texts["RetryButtonLabel"]["text"], "Retry");
    EXPECT_EQ(texts["GameOverReason"]["text"], "Mixed colours on one lorry");

    const Png png = Load(shot);
    ASSERT_EQ(png.width, kWidth);
    // The label's box lies on the button's face: mostly the button's blue, with white glyphs.
    const Box label = FromState(texts["RetryButtonLabel"]["rect"]);
    const Hsv blue = ToHsv({26, 107, 179});
    int bluePixels = 0, all = 0;
    for (int y = label.y0; y <= label.y1; ++y) {
        for (int x = label.x0; x <= label.x1; ++x) {
            const Hsv px = ToHsv(png.At(x, y));
            ++all;
            bluePixels += (HueDistance(px.h, blue.h) < 8 && px.s > 0.6 && px.v > 140) ? 1 : 0;
        }
    }
    EXPECT_GT(bluePixels, all / 2);
    EXPECT_GT(WhitePixels(png, label), 300) << "the label";
    // Nothing of the card covers the lorry that failed.
    const nlohmann::json& lorry = state["lanes"][0]["lorries"][0];
    ASSERT_TRUE(lorry["failed"]);
    const Box seen = FromState(lorry["screen"]);
    for (const auto& [name, text] : texts) EXPECT_FALSE(Overlap(FromState(text["rect"]), seen)) << name;
}

// The same taps in the window and headless take the same bricks: a click at a brick's screen point goes
// through the window's event queue and pump to that brick, and a click on bare ground takes nothing.
TEST_F(PlayGame, AClickThroughTheWindowsEventPumpTakesTheBrickUnderIt) {
    const std::string script = Script("take.txt",
                                      "state\n"
                                      "tap 20 20   # bare ground in the bottom-left corner\n"
                                      "wait 0.5\n"
                                      "state\n"
                                      "tap-brick blue\n"
                                      "wait 1.5\n"
                                      "state\n");
    const RunResult played = Play("--level 2 --save '" + Save("p.json", 0) + "' --script '" + script + "'");
    SKIP_WITHOUT_GL();
    ASSERT_EQ(played.code, 0) << played.err << played.out;
    // The sim frames a screen of the window's drawable size exactly as the window does.
    const RunResult simulated = Brickhaul("sim --size 540x960 --levels '" + levels.string() + "' --level 2 --save '" +
                                          Save("s.json", 0) + "' --script '" + script + "'");
    ASSERT_EQ(simulated.code, 0) << simulated.out;

    auto where = [](const nlohmann::json& state) {
        std::map<std::string, std::string> at;
        for (const auto& brick : state["bricks"]) at[brick["id"]] = brick["state"];
        return at;
    };
    const auto lines = JsonLines(played.out);
    ASSERT_EQ(lines.size(), 3u) << played.out;
    const std::map<std::string, std::string> pile = {{"blue", "pile"}, {"red", "pile"}};
    EXPECT_EQ(where(lines[0]), pile);
    EXPECT_EQ(where(lines[1]), pile) << "the ground click took nothing";
    EXPECT_EQ(where(lines[2]), (std::map<std::string, std::string>{{"blue", "lorry"}, {"red", "pile"}}));
    EXPECT_EQ(lines[2]["lanes"][0]["lorries"][0]["layers"], nlohmann::json::parse(R"([["blue"]])"));

    const auto headless = JsonLines(simulated.out);
    ASSERT_EQ(headless.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(where(lines[i]), where(headless[i])) << "state " << i;
        EXPECT_EQ(lines[i]["lanes"], headless[i]["lanes"]) << "state " << i;
    }
}
