#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e/SimRun.h"

using namespace e2e;

namespace {

// Level 1 with everything a tip explains: a long red brick that fills the lorry's first layer, two short ones
// of other colours that mix its second (the lorry is then full, its first layer pure), a brick with another on
// one end of it, a brick penned in by walls, and a lane to buy that the player's 10 coins afford.
void TipsLevel(const Scratch& scratch, int coins = 10) {
    json level = LevelEntry(
        json::array({BrickEntry("r1", "red", {-3.5f, 0.25f, -2}, {3, 0.5f, 1}), BrickEntry("g1", "green", {-1, 0.25f, -2}),
                     BrickEntry("x1", "purple", {-4, 0.25f, 1}),
                     BrickEntry("under", "blue", {2, 0.25f, -2}, {3, 0.5f, 1}), BrickEntry("top", "blue", {3, 0.75f, -2}),
                     BrickEntry("penned", "yellow", {0, 0.25f, 3})}),
        json::array({LaneEntry({{-3, 0, -6}}), LaneEntry({{-3, 0, -9}})}),
        json::array({{{"pos", {3, 0, -6}}, {"price", 5}}}));
    level["walls"] = json::array({{{"pos", {-0.6, 0.5, 3}}, {"size", {0.2, 1, 1.4}}},
                                  {{"pos", {0.6, 0.5, 3}}, {"size", {0.2, 1, 1.4}}},
                                  {{"pos", {0, 0.5, 2.4}}, {"size", {1.0, 1, 0.2}}},
                                  {{"pos", {0, 0.5, 3.6}}, {"size", {1.0, 1, 0.2}}}});
    scratch.WriteLevel("01.json", level);
    scratch.WriteSave(1, coins);
}

// Every step, then a state two frames on.
const char* const kSteps[] = {"",
                              "tap-brick r1",
                              "wait 1",
                              "tap-brick g1",
                              "wait 1",
                              "tap-brick x1",
                              "wait 1",
                              "wait 1.5",  // the full lorry is changed
                              "tap-brick under",
                              "tap-brick penned",
                              "tap-brick under",
                              "tap-brick penned",
                              "tap-brick top"};

std::string Script() {
    std::string script;
    for (const char* step : kSteps) script += std::string(step) + "\nframes 2\nstate\n";
    return script;
}

using Shown = std::vector<std::pair<std::string, std::string>>;

// The tips in the order they came up, each once however many states show it; a tip that comes again after
// another one counts again.
Shown TipsShown(const std::vector<json>& states) {
    Shown shown;
    json last = nullptr;
    for (const json& s : states) {
        if (!s["tip"].is_null() && s["tip"] != last) shown.push_back({s["tip"]["id"], s["tip"]["text"]});
        last = s["tip"];
    }
    return shown;
}

bool Overlaps(const json& a, const json& b) {
    return a[0].get<double>() < b[2].get<double>() && b[0].get<double>() < a[2].get<double>() &&
           a[1].get<double>() < b[3].get<double>() && b[1].get<double>() < a[3].get<double>();
}

}  // namespace

// Each tip comes once, where it first matters, and leaves with the next tap; the save keeps them as seen over a
// restart of the program, so the same game a second time shows none.
TEST(Tips, EachTipShowsOnceAndTheSaveKeepsThemSeen) {
    Scratch scratch;
    TipsLevel(scratch);
    const SimResult first = RunSim(scratch, Script(), {"--size", "390x844"});
    ASSERT_EQ(first.exitCode, 0) << first.Explain();
    const auto states = first.States();
    const Shown expected = {{"tap", "Tap a free brick"},
                            {"lane", "+ LANE: buy a lane for one more lorry"},
                            {"colours", "Same colours fill a lorry"},
                            {"mixed", "Mixed layers: careful, a lorry with every layer mixed ends the level"},
                            {"blocked", "Something is on top"},
                            {"blocked", "No side is free"},
                            {"blocked", "Something is on top"}};
    EXPECT_EQ(TipsShown(states), expected) << "the fourth blocked tap is not explained";
    EXPECT_EQ(states.back()["tip"], nullptr) << "gone with the next tap";
    EXPECT_EQ(states[0]["overlays"], json({"CurrencyCounterOverlay", "TipOverlay", "HandOverlay"}));

    // A tip never covers what it points at, nor a button.
    for (const json& s : states) {
        if (s["tip"].is_null()) continue;
        json plate;
        for (const json& text : s["ui"]) {
            if (text["name"] == "TipText") plate = text["rect"];
        }
        ASSERT_TRUE(plate.is_array());
        for (const json& text : s["ui"]) {
            const std::string name = text["name"];
            if (name.ends_with("ButtonLabel")) {
                EXPECT_FALSE(Overlaps(plate, text["rect"])) << name;
            }
        }
        if (s["tip"]["id"] == "blocked" || s["tip"]["id"] == "tap") {
            for (const char* id : {"under", "penned", "r1"}) {
                if (BrickIn(s, id)["triggers"]["Blocked"] > 0 || s["tip"]["id"] == "tap") {
                    if (std::string(id) == "r1" && s["tip"]["id"] != "tap") continue;
                    EXPECT_FALSE(Overlaps(plate, BrickIn(s, id)["screen"])) << s["tip"]["id"] << " over " << id;
                }
            }
        }
    }

    const SimResult again = RunSim(scratch, Script(), {"--size", "390x844"});
    ASSERT_EQ(again.exitCode, 0) << again.Explain();
    EXPECT_EQ(TipsShown(again.States()), Shown{});
}

// The hand and the tip hide under any panel but the in-game one; the pause panel's switch turns tips off (kept
// in the settings) and, turned on again, shows every tip again.
TEST(Tips, ThePausePanelHidesThemAndItsSwitchTurnsThemOffAndBackOn) {
    Scratch scratch;
    TipsLevel(scratch);
    const SimResult off = RunSim(scratch, "frames 2\nstate\nclick PauseButton\nstate\nclick TipsToggle\nstate\n"
                                          "click ResumeButton\nframes 2\nstate\ntap-brick under\nframes 2\nstate\n");
    ASSERT_EQ(off.exitCode, 0) << off.Explain();
    auto states = off.States();
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[0]["tip"]["id"], "tap");
    EXPECT_EQ(states[1]["panel"], "PausePanel");
    EXPECT_EQ(states[1]["overlays"], json({"CurrencyCounterOverlay"}));
    EXPECT_EQ(states[1]["tip"], nullptr);
    EXPECT_EQ(states[2]["settings"]["tips"], false);
    for (const json& text : states[2]["ui"]) {
        if (text["name"] == "TipsToggleLabel") {
            EXPECT_EQ(text["text"], "Tips: Off");
        }
    }
    EXPECT_EQ(states[3]["tip"], nullptr);
    EXPECT_EQ(states[4]["tip"], nullptr) << "no word on the blocked tap either";
    EXPECT_EQ(BrickIn(states[4], "under")["triggers"]["Blocked"], 1);

    const SimResult kept = RunSim(scratch, "frames 2\nstate\nclick PauseButton\nclick TipsToggle\nclick ResumeButton\n"
                                           "frames 2\nstate\n");
    ASSERT_EQ(kept.exitCode, 0) << kept.Explain();
    states = kept.States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["tip"], nullptr) << "off over a restart";
    EXPECT_EQ(states[1]["settings"]["tips"], true);
    EXPECT_EQ(states[1]["tip"]["id"], "tap") << "switched on again, the first tip shows again";
}

// A "Tips" key of the wrong shape counts as nothing seen: the save is not taken for damaged.
TEST(Tips, ATipsKeyOfTheWrongShapeCountsAsNothingSeen) {
    Scratch scratch;
    TipsLevel(scratch);
    const json save = {{"SaveData100", {{"__type", "SaveData100,Game"}, {"value", {{"level", 1}, {"coins", 10}}}}},
                       {"Tips", {{"__type", "SeenTips,Game"}, {"value", "all of them"}}}};
    std::ofstream(scratch.save()) << save.dump();
    const SimResult run = RunSim(scratch, "frames 2\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const json s = run.States().at(0);
    EXPECT_EQ(s["tip"]["id"], "tap");
    EXPECT_EQ(s["coins"], 10) << "the progress stays";
}
