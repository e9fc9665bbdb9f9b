#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "e2e/SimRun.h"
#include "game/CalendarDay.h"

using namespace e2e;

namespace {

// Three one-brick levels, told apart by their brick ids.
void ThreeLevels(const Scratch& scratch) {
    const char* ids[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        scratch.WriteLevel("0" + std::to_string(i + 1) + ".json",
                           LevelEntry(json::array({BrickEntry(ids[i], "red", {0, 0.25f, 0})}),
                                      json::array({LaneEntry({{-3, 0, -6}})})));
    }
}

json SaveFile(const Scratch& scratch) {
    std::ifstream in(scratch.save());
    return json::parse(in);
}

void WriteSaveFile(const Scratch& scratch, const json& file) {
    std::ofstream(scratch.save()) << file.dump(2);
}

std::string BrickId(const json& state) { return state.at("bricks").at(0).at("id"); }

// Where the pile's bricks stand and their colours: what tells one level from another.
json Pile(const json& state) {
    json pile = json::array();
    for (const auto& b : state.at("bricks")) pile.push_back({b.at("pos"), b.at("color")});
    return pile;
}

const std::string kOpenMap = "click PauseButton\nwait 0.3\nclick LevelsButton\nwait 0.3\n";

}  // namespace

// A cleared level can be played again from the map: its clear keeps its stars, and Next goes back to the saved
// level without moving it, also over a restart of the program.
TEST(LevelMap, AReplayKeepsItsStarsAndLeavesTheSavedLevelAlone) {
    Scratch scratch;
    ThreeLevels(scratch);
    scratch.WriteSave(3, 7);
    const SimResult run = RunSim(scratch, kOpenMap + "state\nclick LevelCell-1\nwait 0.3\nstate\n"
                                                     "tap-brick first\nwait 1\nstate\nclick NextButton\nwait 0.3\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["panel"], "LevelsPanel");
    EXPECT_EQ(UiText(states[0], "LevelsPageText"), "Levels 1-20");
    EXPECT_EQ(BrickId(states[1]), "first");
    EXPECT_EQ(UiText(states[1], "LevelTitle"), "Level 1");
    EXPECT_EQ(states[2]["panel"], "GameDonePanel");
    EXPECT_EQ(UiText(states[2], "LevelDoneTitle"), "Level 1 done!");
    EXPECT_EQ(UiText(states[2], "LevelStars"), "3 stars");
    EXPECT_EQ(BrickId(states[3]), "third") << "Next goes back to the saved level";
    EXPECT_EQ(states[3]["level"], 3);
    EXPECT_EQ(scratch.ReadSave(), (json{{"level", 3}, {"coins", 7}}));
    EXPECT_EQ(SaveFile(scratch)["Progress"]["value"], (json{{"1", 3}}));

    // The saved level itself moves on as before, and its stars join the first level's.
    const SimResult next = RunSim(scratch, "tap-brick third\nwait 1\nclick NextButton\nwait 0.3\nstate\n");
    ASSERT_EQ(next.exitCode, 0) << next.Explain();
    EXPECT_EQ(next.States().at(0)["level"], 4);
    EXPECT_EQ(SaveFile(scratch)["Progress"]["value"], (json{{"1", 3}, {"3", 3}}));
}

// The map opens on the saved level's page; later levels are locked, and paging stops at the ends.
TEST(LevelMap, PagesOfTwentyOpenOnTheSavedLevelAndLaterLevelsAreLocked) {
    Scratch scratch;
    ThreeLevels(scratch);
    scratch.WriteSave(45, 0);
    const SimResult run = RunSim(scratch, kOpenMap + "state\nclick NextPageButton\nstate\nclick LevelCell-46\nstate\n"
                                                     "click PrevPageButton\nclick PrevPageButton\nclick PrevPageButton\nstate\n"
                                                     "click LevelsBackButton\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    const auto states = run.States();
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(UiText(states[0], "LevelsPageText"), "Levels 41-60");
    EXPECT_EQ(UiText(states[0], "LevelCell-45Label"), "45");
    EXPECT_EQ(UiText(states[1], "LevelsPageText"), "Levels 41-60") << "no page past the saved level's";
    EXPECT_EQ(states[2]["panel"], "LevelsPanel") << "a locked level does not start";
    EXPECT_EQ(UiText(states[3], "LevelsPageText"), "Levels 1-20");
    EXPECT_EQ(states[4]["panel"], "PausePanel") << "back goes to the panel the map was opened from";
}

// Saves from before the map load as they were; a bad "Progress" counts as nothing cleared and costs nothing else.
TEST(LevelMap, OldSavesAndBadProgressLoadWithTheRecordUntouched) {
    const json badValues[] = {nullptr, "lots", json::array({3, 3}), json{{"1", "three"}, {"x", 3}, {"2", 9}, {"-4", 2}}};
    for (const json& bad : badValues) {
        Scratch scratch;
        ThreeLevels(scratch);
        scratch.WriteSave(2, 12);
        json file = SaveFile(scratch);
        file["Progress"] = {{"__type", "LevelStars,Game"}, {"value", bad}};
        WriteSaveFile(scratch, file);
        const SimResult run = RunSim(scratch, "state\ntap-brick second\nwait 1\nstate\n");
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        EXPECT_EQ(run.States().at(0)["level"], 2) << bad;
        EXPECT_EQ(run.States().at(0)["coins"], 12) << bad;
        EXPECT_EQ(run.States().at(1)["gameState"], "GameDone") << bad;
        EXPECT_FALSE(std::filesystem::exists(scratch.dir() / "savegame.json.damaged")) << bad;
    }
    Scratch old;
    ThreeLevels(old);
    old.WriteSave(2, 12);
    const SimResult run = RunSim(old, kOpenMap + "click LevelCell-1\nwait 0.3\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.Explain();
    EXPECT_EQ(BrickId(run.States().at(0)), "first") << "a level passed before stars existed can be replayed";
}

namespace {

// The winning taps of the daily level of `date` at the difficulty of level `number`, as a sim script.
std::string DailyWin(const std::string& date, int number) {
    const content::LevelData level = content::MakeDailyLevel(number, *CalendarDay::Parse(date));
    std::string error;
    const auto play = content::LevelPlay::Make(level, StackRule::Three, error);
    EXPECT_TRUE(play) << error;
    const auto steps = play ? play->FindWin(2'000'000) : std::nullopt;
    EXPECT_TRUE(steps);
    std::ostringstream script;
    for (const std::string& step : steps.value_or(std::vector<std::string>{})) {
        if (step.starts_with("buy-")) script << "tap-buy " << step.substr(4) << "\nwait 1.5\n";
        else script << "tap-brick " << step << "\nwait 2\n";
    }
    return script.str();
}

}  // namespace

// The daily level is the day's own, the same in every run of that day; clearing it on days in a row builds a
// streak that the button shows, and a missed day starts it again. Next goes back to the saved level.
TEST(DailyLevel, TheDaysLevelBuildsAStreakOverRestartsAndAMissedDayBreaksIt) {
    Scratch scratch;
    ThreeLevels(scratch);
    scratch.WriteSave(2, 0);
    const std::string openDaily = "click PauseButton\nwait 0.3\nclick DailyButton\nwait 0.5\nstate\n";
    const std::string days[] = {"2027-01-03", "2027-01-04"};
    std::vector<json> piles;
    for (int d = 0; d < 2; ++d) {
        const SimResult run = RunSim(scratch, "click PauseButton\nwait 0.3\nstate\nclick DailyButton\nwait 0.5\nstate\n" +
                                                  DailyWin(days[d], 2) + "state\nclick NextButton\nwait 0.3\nstate\n",
                                     {"--date", days[d]});
        ASSERT_EQ(run.exitCode, 0) << run.Explain();
        const auto states = run.States();
        ASSERT_EQ(states.size(), 4u);
        EXPECT_EQ(UiText(states[0], "DailyButtonLabel"), d == 0 ? "Daily" : "Daily x1");
        EXPECT_EQ(UiText(states[1], "LevelTitle"), "Daily " + days[d]);
        piles.push_back(Pile(states[1]));
        EXPECT_EQ(states[2]["panel"], "GameDonePanel") << days[d];
        EXPECT_EQ(BrickId(states[3]), "second") << "Next goes back to the saved level";
        EXPECT_EQ(states[3]["level"], 2);
        EXPECT_EQ(SaveFile(scratch)["Daily"]["value"], (json{{"day", days[d]}, {"streak", d + 1}}));
    }
    EXPECT_NE(piles[0], piles[1]) << "each day has a level of its own";

    // The same day plays the same level; two days later the streak is gone.
    const SimResult again = RunSim(scratch, openDaily, {"--date", "2027-01-04"});
    const SimResult later = RunSim(scratch, "click PauseButton\nwait 0.3\nstate\n", {"--date", "2027-01-06"});
    ASSERT_EQ(again.exitCode, 0) << again.Explain();
    ASSERT_EQ(later.exitCode, 0) << later.Explain();
    EXPECT_EQ(Pile(again.States().at(0)), piles[1]);
    EXPECT_EQ(UiText(later.States().at(0), "DailyButtonLabel"), "Daily");
}

TEST(DailyLevel, TheDateOptionTakesOnlyARealDay) {
    Scratch scratch;
    ThreeLevels(scratch);
    for (const char* bad : {"2027-02-30", "27-01-03", "2027-1-3", "tomorrow", "1969-12-31"}) {
        const SimResult run = RunSim(scratch, "quit\n", {"--date", bad});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.stderrText.find("--date needs"), std::string::npos) << bad;
    }
}
