/*
 * Plays small generated levels through scripted sim runs and checks what happens when bricks are
 * tapped before earlier ones have landed. A test writes its level into a scratch folder, hands
 * RunSim a script of taps and waits, and reads back one JSON state for each point where the script
 * asked for one. States are indexed in script order, so a script and the indices used after it
 * must change together. The plain tests follow refusals, lorry changes and a restart; the
 * parameterised one plays the same two bricks quickly and slowly and compares where they end up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "e2e/SimRun.h"
#include "engine/physics/OrientedBox.h"

using namespace e2e;

// Taps as fast as a player sees free bricks: each brick belongs to its lorry from the tap on, so the next tap
// already sees it there, long before it lands 0.7 s later.

namespace {

using Layers = std::vector<std::vector<std::string>>;

// "tap-brick" takes two frames: these taps are six frames apart.
std::string QuickTaps(const std::vector<std::string>& ids) {
    std::string script;
    for (const auto& id : ids) script += "tap-brick " + id + "\nframes 4\n";
    return script;
}

// Ids count from 1, and x starts at -4 in steps of 2: five reds are r1 to r5 at x = -4, -2, 0, 2
// and 4. Rows in one level need different z values, or their bricks would share places.
json Row(const std::string& colour, const std::string& prefix, int count, float z) {
    json bricks = json::array();
    for (int i = 0; i < count; ++i) {
        bricks.push_back(BrickEntry(prefix + std::to_string(i + 1), colour, {-4.0f + 2.0f * static_cast<float>(i), 0.25f, z}));
    }
    return bricks;
}

// The first list is taken by value, so the caller's row stays as it was; the second list's bricks
// follow in their order.
json Joined(json a, const json& b) {
    for (const auto& x : b) a.push_back(x);
    return a;
}

std::vector<std::string> Ids(const json& list) { return list.get<std::vector<std::string>>(); }

}  // namespace

TEST(FastTaps, FourQuickRedsFillOneLorryOnceTheFourthIsRefusedAndOneFreshLorryStandsAtItsPlace) {
    Scratch scratch;
    scratch.WriteLevel("01.json", LevelEntry(Row("red", "r", 5, 0), json::array({LaneEntry({{-2, 0, -6}})})));
    // The waits place r1's tap about 0.9 s before the first state, longer than a flight, but r2's
    // about 0.6 s and r3's about 0.3 s before it. Changing a wait changes which bricks have landed
    // when r4 is tapped.
    const SimResult run = RunSim(scratch,
                                 "tap-brick r1\nwait 0.3\ntap-brick r2\nwait 0.3\ntap-brick r3\nwait 0.3\n"
                                 "tap-brick r4\nstate\nwait 3\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    // Stops here on a wrong count, because the lines below index the states directly.
    ASSERT_EQ(states.size(), 2u);

    const json& sent = states[0];  // r1 has landed, r2 and r3 are in the air, r4 was just tapped
    EXPECT_EQ(BrickIn(sent, "r1")["state"], "lorry");
    EXPECT_FALSE(BrickIn(sent, "r1").contains("lorry")) << "only a brick in flight names its lorry";
    for (const char* id : {"r2", "r3"}) {
        EXPECT_EQ(BrickIn(sent, id)["state"], "flying") << id;
        EXPECT_EQ(BrickIn(sent, id)["lorry"], "lorry-1") << id;
    }
    const json lorry = LorryIn(sent, "lorry-1");
    EXPECT_EQ(LayersOf(lorry), (Layers{{"r1"}})) << "the layers show what has landed";
    EXPECT_EQ(Ids(lorry["incoming"]), (std::vector<std::string>{"r2", "r3"})) << "in the order sent";
    EXPECT_FALSE(lorry["full"]) << "full means full with what has landed";
    EXPECT_EQ(BrickIn(sent, "r4")["state"], "pile") << "the lorry will be full: no lorry takes r4";
    EXPECT_EQ(BrickIn(sent, "r4")["triggers"]["Blocked"], 1) << "refused as a blocked brick is";
    const auto heard = [](const json& s, const std::string& name) {
        const auto sounds = s["sounds"].get<std::vector<std::string>>();
        return std::count(sounds.begin(), sounds.end(), name);
    };
    EXPECT_EQ(heard(sent, "full"), 0) << "r1's landing does not fill the lorry, however many bricks are on their way";

    const json& end = states[1];
    EXPECT_EQ(end["coins"], 5) << "one lorry, paid once";
    EXPECT_EQ(heard(end, "full"), 1) << "heard once, at r3's landing";
    ASSERT_EQ(LorryIds(end, 0), std::vector<std::string>{"lorry-2"}) << "exactly one fresh lorry";
    EXPECT_EQ(Vec3(LorryIn(end, "lorry-2")["pos"]), glm::vec3(-2, 0, -6));
    EXPECT_TRUE(LorryIn(end, "lorry-2")["layers"].empty());
    ASSERT_EQ(end["departed"].size(), 1u);
    EXPECT_EQ(LayersOf(end["departed"][0]), (Layers{{"r1", "r2", "r3"}}));
    // The lorry stood at x = -2, so 8 means it drove ten units along x; a second departure would
    // have carried it elsewhere.
    EXPECT_NEAR(Vec3(end["departed"][0]["pos"]).x, 8.0f, 1e-3f) << "driven off once";
    EXPECT_TRUE(end["inputActive"]);
    // A refused tap is not kept for later: the fresh lorry stands empty and r4 still waits in the
    // pile.
    EXPECT_EQ(BrickIn(end, "r4")["state"], "pile");
}

TEST(FastTaps, ARedThenABlueSixFramesApartGoToTwoLorriesAndTheGameGoesOn) {
    Scratch scratch;
    scratch.WriteLevel("01.json", LevelEntry(Joined(Row("red", "r", 3, 0), Row("blue", "b", 3, 3)),
                                             json::array({LaneEntry({{-3, 0, -6}, {2, 0, -6}})})));
    // The first state comes about twelve frames after the first tap, with both bricks in the air;
    // the second comes a full second later, when both have landed.
    const SimResult run = RunSim(scratch, QuickTaps({"r1", "b1"}) + "state\nwait 1\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 2u);

    const json& inFlight = states[0];
    EXPECT_EQ(BrickIn(inFlight, "r1")["lorry"], "lorry-1");
    EXPECT_EQ(BrickIn(inFlight, "b1")["lorry"], "lorry-2") << "lorry-1 will carry red";

    const json& end = states[1];
    EXPECT_EQ(LayersOf(LorryIn(end, "lorry-1")), (Layers{{"r1"}}));
    EXPECT_EQ(LayersOf(LorryIn(end, "lorry-2")), (Layers{{"b1"}}));
    EXPECT_NE(end["gameState"], "GameOver");
    EXPECT_TRUE(end["inputActive"]);
}

TEST(FastTaps, WhenEveryLorryWillBeFullATapIsRefusedAndTapsStayOffUntilBothLorriesAreChanged) {
    Scratch scratch;
    // Four reds, not three: r4 is the spare brick that finds both lorries spoken for.
    scratch.WriteLevel("01.json", LevelEntry(Joined(Row("red", "r", 4, 0), Row("blue", "b", 3, 3)),
                                             json::array({LaneEntry({{-3, 0, -6}, {2, 0, -6}})})));
    // Six bricks fill both lorries before the first lands; the seventh tap comes before any landing too.
    const SimResult run = RunSim(scratch, QuickTaps({"r1", "r2", "r3", "b1", "b2", "b3", "r4"}) + "state\n" +
                                              StatePerFrame(150) + "tap-brick r4\nwait 1\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    // One state after the quick taps, 150 from the frame-by-frame stretch and one after r4's
    // second tap: 1 + 150 + 1 = 152. Index 150 is thus the last frame before that tap.
    ASSERT_EQ(states.size(), 152u);

    const json& refused = states[0];
    EXPECT_EQ(BrickIn(refused, "r4")["state"], "pile");
    EXPECT_FALSE(BrickIn(refused, "r4").contains("lorry"));
    EXPECT_EQ(BrickIn(refused, "r4")["triggers"]["Blocked"], 1);
    EXPECT_EQ(Ids(LorryIn(refused, "lorry-1")["incoming"]), (std::vector<std::string>{"r1", "r2", "r3"}));
    EXPECT_EQ(Ids(LorryIn(refused, "lorry-2")["incoming"]), (std::vector<std::string>{"b1", "b2", "b3"}));

    // The two changes overlap: taps are off from the first confetti until the second fresh lorry has come.
    using Ids2 = std::vector<std::string>;
    for (std::size_t i = 0; i <= 150; ++i) {
        const json& s = states[i];
        const Ids2 lane = LorryIds(s, 0);
        // The lane's ids are compared first, so the full flags are read only while both first
        // lorries are still there; LorryIn gives null for a lorry that has left the lane.
        const bool before = lane == Ids2{"lorry-1", "lorry-2"} && !LorryIn(s, "lorry-1")["full"] &&
                            !LorryIn(s, "lorry-2")["full"];
        const bool changed = lane == Ids2{"lorry-3", "lorry-4"};
        // Checked in both directions: taps must be on while the first pair stands unfilled or both
        // fresh lorries are in, and off in any state between, such as one lorry changed and the
        // other not.
        EXPECT_EQ(s["inputActive"], before || changed) << "at " << s["t"];
    }
    const json& changed = states[150];
    // Two lorries at 5 coins each.
    EXPECT_EQ(changed["coins"], 10);
    EXPECT_EQ(LorryIds(changed, 0), (Ids2{"lorry-3", "lorry-4"}));
    EXPECT_EQ(Vec3(LorryIn(changed, "lorry-3")["pos"]), glm::vec3(-3, 0, -6));
    EXPECT_EQ(Vec3(LorryIn(changed, "lorry-4")["pos"]), glm::vec3(2, 0, -6));

    EXPECT_EQ(LayersOf(LorryIn(states[151], "lorry-3")), (Layers{{"r4"}})) << "the refused brick is taken now";
    EXPECT_NE(states[151]["gameState"], "GameOver");
}

TEST(FastTaps, ARestartWhileBricksAreInTheAirBuildsAFreshLevelThatTheirFlightsNeverTouch) {
    Scratch scratch;
    // With a single lorry, the blue bricks have to follow r1 onto the one that already carries
    // red.
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0}),
                                                          BrickEntry("b1", "blue", {0, 0.25f, 0}),
                                                          BrickEntry("b2", "blue", {3, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
    // The level is built again from the pause panel while b1 and b2 are both in the air. (The game-over card
    // takes taps only after every brick sent before the end has landed.)
    const SimResult run = RunSim(scratch, "tap-brick r1\nwait 1\ntap-brick b1\nframes 16\ntap-brick b2\nframes 10\n"
                                          "state\npause\nresume\nclick RestartButton\nstate\nwait 1.5\nstate\n"
                                          "tap-brick b2\nwait 1\nstate\nlog\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 4u);

    const json& before = states[0];
    EXPECT_EQ(BrickIn(before, "b1")["state"], "flying");
    EXPECT_EQ(BrickIn(before, "b2")["state"], "flying");
    EXPECT_EQ(Ids(LorryIn(before, "lorry-1")["incoming"]), (std::vector<std::string>{"b1", "b2"}));

    // State 1 is taken right after the restart and state 2 a further 1.5 s on, longer than a
    // flight, so a landing left over from the old level would show up in the second.
    for (std::size_t i : {1u, 2u}) {
        const json& fresh = states[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(fresh["panel"], "IngamePanel");
        // Lorry numbers run on across the restart, so the new id proves that this is not the old
        // lorry emptied.
        EXPECT_EQ(LorryIds(fresh, 0), std::vector<std::string>{"lorry-2"});
        EXPECT_TRUE(LorryIn(fresh, "lorry-2")["layers"].empty());
        EXPECT_TRUE(LorryIn(fresh, "lorry-2")["incoming"].empty());
        for (const auto& brick : fresh["bricks"]) EXPECT_EQ(brick["state"], "pile") << brick["id"];
        EXPECT_TRUE(fresh["inputActive"]);
    }
    // b2 was in the air when the level was rebuilt, so this also shows that its id now leads to
    // the new brick.
    EXPECT_EQ(LayersOf(LorryIn(states[3], "lorry-2")), (Layers{{"b2"}})) << "the fresh level plays on";
    for (const auto& line : run.Log()) EXPECT_NE(line["level"], "error") << line["text"];
}

namespace {

// The sizes are full extents, halved where boxes are built. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct QuickPair {
    const char* name;
    const char* rule;
    glm::vec3 firstSize, secondSize;
    Layers layers;  // where the two land, as the lorry shows it
};

class QuickPairs : public ::testing::TestWithParam<QuickPair> {};

struct Landed {
    glm::vec3 pos;
    glm::quat rot;
};

// Two free bricks, a and b, tapped `between` apart under the case's stack rule; where they lie a second later.
std::vector<Landed> Land(const QuickPair& c, const std::string& between, Layers& layers) {
    // Each call has its own folder and sim run, so the quick and the slow game share nothing.
    Scratch scratch;
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("a", "red", {-3, 0.25f, 0}, c.firstSize),
                                                          BrickEntry("b", "red", {2, 0.25f, 0}, c.secondSize)}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
    const SimResult run = RunSim(scratch, "tap-brick a\n" + between + "\ntap-brick b\nwait 1.5\nstate\n",
                                 {"--stack-rule", c.rule});
    EXPECT_EQ(run.exitCode, 0) << run.Explain();
    const json end = run.States().at(0);
    // Two bricks may already fill a lorry under some rules; it then leaves the lane, and its
    // layers are read from the departed list instead.
    layers = LayersOf(LorryIn(end, "lorry-1").is_null() ? end["departed"].at(0) : LorryIn(end, "lorry-1"));
    std::vector<Landed> out;
    for (const char* id : {"a", "b"}) {
        const json& b = BrickIn(end, id);
        EXPECT_EQ(b["state"], "lorry") << id;
        // The state lists a rotation as x, y, z, w, while this glm constructor takes w first,
        // hence index 3 before 0, 1 and 2.
        out.push_back({Vec3(b["pos"]), glm::quat(b["rot"][3].get<float>(), b["rot"][0].get<float>(),
                                                 b["rot"][1].get<float>(), b["rot"][2].get<float>())});
    }
    return out;
}

}  // namespace

TEST_P(QuickPairs, TwoQuickBricksToOneLorryLandWhereTwoSlowOnesDoAndOverlapNowhere) {
    const QuickPair& c = GetParam();
    Layers quickLayers, slowLayers;
    // Four frames plus the tap's own two put b's tap six frames after a's, while a is in the air;
    // a wait of one second lets a land first.
    const auto quick = Land(c, "frames 4", quickLayers);
    const auto slow = Land(c, "wait 1", slowLayers);
    ASSERT_EQ(quick.size(), 2u);
    ASSERT_EQ(slow.size(), 2u);
    EXPECT_EQ(quickLayers, c.layers);
    EXPECT_EQ(slowLayers, c.layers);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_LT(glm::distance(quick[i].pos, slow[i].pos), 1e-4f) << "brick " << i;
        // A quaternion and its negative are the same turn, so the sign is dropped. A dot product
        // of 0.9999 allows about 1.6 degrees between the two.
        EXPECT_GT(std::abs(glm::dot(quick[i].rot, slow[i].rot)), 0.9999f) << "brick " << i;
    }
    // A hair smaller, so that bricks that touch do not count as overlapping.
    const glm::vec3 shrink(1e-3f);
    // Taking 0.001 off each half extent leaves a gap of 0.002 between bricks that touch face to
    // face.
    const engine::OrientedBox first(quick[0].pos, c.firstSize / 2.0f - shrink, quick[0].rot);
    const engine::OrientedBox second(quick[1].pos, c.secondSize / 2.0f - shrink, quick[1].rot);
    EXPECT_FALSE(engine::BoxIntersection::Overlap(first, second));
}

// The second and third cases use the same two bricks, so only the rule decides between two layers
// and one. In the first, a narrower second brick fits beside the first under the rule that stacks
// two wide ones.
INSTANTIATE_TEST_SUITE_P(
    Rules, QuickPairs,
    ::testing::Values(QuickPair{"ThreeSideBySide", "Three", {2, 0.5f, 1}, {1, 0.5f, 1}, {{"a", "b"}}},
                      QuickPair{"ThreeOneLayerUp", "Three", {2, 0.5f, 1}, {2, 0.5f, 1}, {{"a"}, {"b"}}},
                      QuickPair{"AcrossTurned", "Across", {2, 0.5f, 1}, {2, 0.5f, 1}, {{"a", "b"}}},
                      QuickPair{"FillPlusEndToEnd", "FillPlus", {1, 0.5f, 1}, {1, 0.5f, 1}, {{"a", "b"}}}),
    [](const auto& info) { return std::string(info.param.name); });
