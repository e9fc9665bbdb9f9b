#include <gtest/gtest.h>

#include <string>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// Two free bricks a short way apart, a brick penned in by walls (blocked: no side is free) and a free brick just
// beside the pen.
void ReachLevel(const Scratch& scratch) {
    const json walls = json::array({{{"pos", {1.4, 0.5, 3}}, {"size", {0.2, 1, 1.4}}},
                                    {{"pos", {2.6, 0.5, 3}}, {"size", {0.2, 1, 1.4}}},
                                    {{"pos", {2, 0.5, 2.4}}, {"size", {1.0, 1, 0.2}}},
                                    {{"pos", {2, 0.5, 3.6}}, {"size", {1.0, 1, 0.2}}}});
    json level = LevelEntry(json::array({BrickEntry("a", "red", {-3, 0.25f, 0}), BrickEntry("b", "red", {-1.5f, 0.25f, 0}),
                                         BrickEntry("penned", "blue", {2, 0.25f, 3}),
                                         BrickEntry("c", "red", {3.3f, 0.25f, 3})}),
                            json::array({LaneEntry({{-3, 0, -6}})}));
    level["walls"] = walls;
    scratch.WriteLevel("01.json", level);
}

struct Box {
    float x0, y0, x1, y1;
    float MidY() const { return (y0 + y1) / 2; }
};

Box ScreenOf(const json& state, const std::string& id) {
    const json& s = BrickIn(state, id)["screen"];
    return {s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>()};
}

}  // namespace

// A tap up to 8 points outside a brick's screen box, where no brick is, takes the nearest free brick in reach; a
// blocked one only gets its answer when no free brick is in reach. (At 390x844 a point is a pixel.)
TEST(TapReach, ATapJustBesideABrickTakesTheNearestFreeBrickInReach) {
    Scratch scratch;
    ReachLevel(scratch);
    const std::vector<std::string> size = {"--size", "390x844"};
    const SimResult probe = RunSim(scratch, "wait 0.2\nstate\n", size);
    ASSERT_EQ(probe.exitCode, 0) << probe.Explain();
    const json at = probe.States().at(0);
    const Box a = ScreenOf(at, "a"), b = ScreenOf(at, "b"), penned = ScreenOf(at, "penned"), c = ScreenOf(at, "c");
    ASSERT_GT(b.x0 - a.x1, 12.0f) << "a and b stand apart";
    ASSERT_LT(c.x0 - penned.x1, 12.0f) << "c stands just beside the pen";
    ASSERT_FALSE(BrickIn(at, "penned")["removable"]);

    struct Case {
        const char* what;
        float x, y;
        const char* taken;    // or ""
        const char* refused;  // or ""
    };
    const Case cases[] = {
        {"inside a", (a.x0 + a.x1) / 2, a.MidY(), "a", ""},
        {"4 points left of a", a.x0 - 4, a.MidY(), "a", ""},
        {"12 points left of a: out of reach", a.x0 - 12, a.MidY(), "", ""},
        {"between a and b, nearer a", a.x1 + 4, a.MidY(), "a", ""},
        {"between a and b, nearer b", b.x0 - 4, b.MidY(), "b", ""},
        {"beside the penned brick, nothing free in reach", penned.x0 - 4, penned.MidY(), "", "penned"},
        {"between the penned brick and c, nearer the penned one", penned.x1 + 2, penned.MidY(), "c", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const SimResult run =
            RunSim(scratch, "wait 0.2\ntap " + std::to_string(k.x) + " " + std::to_string(k.y) + "\nwait 0.1\nstate\n", size);
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        const json s = run.States().at(0);
        for (const char* id : {"a", "b", "penned", "c"}) {
            EXPECT_EQ(BrickIn(s, id)["state"], std::string(id) == k.taken ? "flying" : "pile") << id;
            EXPECT_EQ(BrickIn(s, id)["triggers"]["Blocked"], std::string(id) == k.refused ? 1 : 0) << id;
        }
    }
}

// A tap that frees a brick shows it free within a quarter second; the rules' answer, its outline and its "Free"
// animation still come with the landing.
TEST(TapReach, ABrickFreedByATapLooksFreeAtOnceAndTurnsRemovableAtTheLanding) {
    Scratch scratch;
    scratch.WriteLevel("01.json",
                       LevelEntry(json::array({BrickEntry("under", "red", {0, 0.25f, 0}), BrickEntry("top", "red", {0, 0.75f, 0})}),
                                  json::array({LaneEntry({{-3, 0, -6}})})));
    const SimResult run = RunSim(scratch, "wait 0.2\nstate\ntap-brick top\nwait 0.22\nstate\nwait 0.7\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(BrickIn(states[0], "under")["look"], "blocked");
    const json& freed = BrickIn(states[1], "under");
    EXPECT_EQ(freed["look"], "free") << "0.25 s after the tap";
    EXPECT_FALSE(freed["removable"]);
    EXPECT_EQ(freed["triggers"]["Free"], 0);
    const json& landed = BrickIn(states[2], "under");
    EXPECT_EQ(landed["look"], "free");
    EXPECT_TRUE(landed["removable"]);
    EXPECT_EQ(landed["triggers"]["Free"], 1);
}
