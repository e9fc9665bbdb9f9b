/*
 * Feeds level texts to the loader and checks what comes back and what is logged. A good text must
 * yield its values and defaults with no error; a refused one must yield nothing and log a single
 * error that gives the place as a JSON pointer and the problem. The log is shared by all the
 * parses in a test, so the loops clear it before each one, or an earlier refusal would be counted
 * again. The last two tests cover the full list of faults for one text and the loading of a whole
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/levels/LevelFile.h"
#include "support/TestWorld.h"

using content::ParseLevel;

namespace {

// The second brick leaves out "id" and "rotY" so that the defaults can be checked. There are two
// lanes because the first is open from the start and a lorry for sale needs a closed one to open.
// Both bricks are 0.5 high with centres at 0.25, so they stand on the ground.
constexpr const char* kGood = R"({
  "name": "Warm-up",
  "bricks": [ { "id": "r1", "color": "red", "size": [2, 0.5, 1], "pos": [0, 0.25, 0], "rotY": 0 },
              { "color": "#FF8000", "size": [1, 0.5, 1], "pos": [2, 0.25, 0] } ],
  "walls":  [ { "pos": [4, 0.5, 0], "size": [0.2, 1, 6] } ],
  "lanes":  [ { "lorries": [ { "pos": [-3, 0, -6] } ] }, { "lorries": [ { "pos": [-3, 0, -9] } ] } ],
  "buyLorries": [ { "pos": [3, 0, -9], "price": 25 } ] })";

struct LevelFiles : ::testing::Test, testing_support::TestWorld {};

}  // namespace

TEST_F(LevelFiles, AGoodFileLoadsWithItsDefaults) {
    auto level = ParseLevel(kGood, "01-warmup.json");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "Warm-up");
    ASSERT_EQ(level->bricks.size(), 2u);
    EXPECT_EQ(level->bricks[0].id, "r1");
    EXPECT_EQ(level->bricks[1].id, "1") << "the default id is the index in the file";
    // Hex 80 is 128, hence 128/255 for green; with no alpha digits given, alpha is 1.
    EXPECT_EQ(level->bricks[1].color, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(level->bricks[1].rotY, 0.0f);
    EXPECT_EQ(level->walls.at(0).size, glm::vec3(0.2f, 1, 6));
    EXPECT_EQ(level->lanes.size(), 2u);
    EXPECT_EQ(level->buyLorries.at(0).price, 25);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelFiles, BadFilesAreRefusedWithThePlaceAndTheProblem) {
    const std::string lanes = R"("lanes": [ { "lorries": [ { "pos": [-3, 0, -6] } ] } ])";
    const std::string brick = R"({ "color": "red", "size": [1, 0.5, 1], "pos": [0, 0.25, 0] })";
    // Pointers count from 0, so "/bricks/3/size/1" is the height of the fourth brick. The two huge
    // numbers fail differently: 1e999 is beyond a double and the text is refused as JSON, while
    // 1e300 fits a double but not the float it is meant for, so its own place is named. The
    // duplicate id arises because the second brick has none and takes its index, "1", which the
    // first brick already claims.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"{ nope", "not JSON"},
        {R"({ "bricks": [], "lanes": [ { "lorries": [ { "pos": [0, 1e999, 0] } ] } ] })", "not JSON"},
        {"[]", R"(at "": must be an object)"},
        {"{" + lanes + "}", R"(at "/bricks": missing required field "bricks")"},
        {R"({ "bricks": [)" + brick + "] }", R"(at "/lanes": missing required field "lanes")"},
        {R"({ "bricks": [)" + brick + "], \"extra\": 1, " + lanes + "}", R"(at "/extra": unknown key "extra")"},
        {R"({ "bricks": [)" + brick + "," + brick + "," + brick + "," +
             R"({ "color": "red", "size": [1, 0, 1], "pos": [0, 0.25, 0] }], )" + lanes + "}",
         R"(at "/bricks/3/size/1": size must be above 0)"},
        {R"({ "bricks": [{ "color": "red", "size": [1, 0.5], "pos": [0, 0, 0] }], )" + lanes + "}",
         R"(at "/bricks/0/size": must be an array of 3 numbers)"},
        {R"({ "bricks": [{ "color": "mauve", "size": [1, 0.5, 1], "pos": [0, 0, 0] }], )" + lanes + "}",
         R"(at "/bricks/0/color": unknown colour "mauve")"},
        {R"({ "bricks": [{ "color": "red", "size": [1, 0.5, 1], "pos": [0, 1e300, 0] }], )" + lanes + "}",
         R"(at "/bricks/0/pos/1": must be a finite number)"},
        {R"({ "bricks": [{ "color": "red", "size": [1, 0.5, 1], "pos": ["0", 0, 0] }], )" + lanes + "}",
         R"(at "/bricks/0/pos/0": must be a number)"},
        {R"({ "bricks": [{ "id": "1", "color": "red", "size": [1, 0.5, 1], "pos": [0, 0, 0] }, )" + brick + "], " +
             lanes + "}",
         R"(at "/bricks/1/id": duplicate id "1")"},
        {R"({ "bricks": [], "lanes": [ { "lorries": [] } ] })", R"(at "/lanes/0/lorries": the first lane needs a lorry)"},
        {R"({ "bricks": [], )" + lanes + R"(, "buyLorries": [ { "pos": [0, 0, 0], "price": 2.5 } ] })",
         R"(at "/buyLorries/0/price": must be a whole number, 0 or more)"},
        {R"({ "bricks": [], )" + lanes + R"(, "buyLorries": [ { "pos": [0, 0, 0], "price": -1 } ] })",
         R"(at "/buyLorries/0/price": must be a whole number, 0 or more)"},
    };
    for (const auto& c : cases) {
        engine::Log::Clear();
        EXPECT_FALSE(ParseLevel(c.text, "bad.json")) << c.error;
        ASSERT_EQ(Errors().size(), 1u) << c.error;
        EXPECT_NE(Errors()[0].find("Level file \"bad.json\" refused"), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find(c.error), std::string::npos) << Errors()[0];
    }
}

TEST_F(LevelFiles, PlacesOffTheBoardOrInsideEachOtherAreRefused) {
    const std::string lanes = R"("lanes": [ { "lorries": [ { "pos": [-3, 0, -6] } ] } ])";
    // The extra text goes straight after the lanes, so it has to bring its own leading comma.
    auto with = [&](const std::string& bricks, const std::string& more = "") {
        return R"({ "bricks": [)" + bricks + "], " + lanes + more + "}";
    };
    // Spans x from -1 to 1 with its top at y 0.5; the cases below place things against it. A brick
    // 1 long at x 0.5 on the same level fills 0 to 1 and so lies inside it.
    const std::string red = R"({ "id": "a", "color": "red", "size": [2, 0.5, 1], "pos": [0, 0.25, 0] })";
    // These texts have well-formed fields and fail on geometry or on limits. The floating brick
    // has its bottom at 1.25 - 0.25 = 1.0 with nothing under it. The deep nesting comes after a
    // complete object and is not closed evenly, yet depth is the problem that must be named.
    // Trailing spaces are legal JSON, so in the last case only the size is at fault.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {with(R"({ "color": "red", "size": [1, 0.5, 1], "pos": [9, 0.25, 0] })"),
         R"(at "/bricks/0": brick lies outside the board)"},
        {with(R"({ "color": "red", "size": [1000, 0.5, 1], "pos": [0, 0.25, 0] })"),
         R"(at "/bricks/0": brick lies outside the board)"},
        {with(red + R"(, { "color": "red", "size": [1, 0.5, 1], "pos": [0.5, 0.25, 0] })"),
         R"(at "/bricks/1": brick overlaps brick "a")"},
        {with(red, R"(, "walls": [ { "pos": [0, 0.5, 0], "size": [0.2, 1, 3] } ])"),
         R"(at "/bricks/0": brick overlaps the wall at /walls/0)"},
        {with(R"({ "color": "red", "size": [1, 0.5, 1], "pos": [3, 1.25, 0] })"), R"(at "/bricks/0": brick floats)"},
        {with(red, R"(, "walls": [ { "pos": [0, 0.5, 7], "size": [1, 1, 1] } ])"),
         R"(at "/walls/0": wall lies outside the board)"},
        {with(red, R"(, "buyLorries": [ { "pos": [3, 0, -9], "price": 10 } ])"),
         R"(at "/buyLorries/0": no lane left for it to open)"},
        {R"({ "bricks": [)" + red + R"(], "lanes": [ { "lorries": [ { "pos": [-3, 0, -7] } ] } ] })",
         R"(at "/lanes/0/lorries/0/pos": lorry is off its lane)"},
        {with(red) + std::string(70, ' ') + "[" + std::string(70, '[') + std::string(70, ']'),
         R"(at "": nested deeper than 64)"},
        {with(red) + std::string(content::kMaxFileBytes, ' '), R"(at "": larger than 1024 KiB)"},
    };
    for (const auto& c : cases) {
        engine::Log::Clear();
        EXPECT_FALSE(ParseLevel(c.text, "bad.json")) << c.error;
        ASSERT_EQ(Errors().size(), 1u) << c.error;
        EXPECT_NE(Errors()[0].find(c.error), std::string::npos) << Errors()[0];
    }
    // A brick resting on another, and one on a wall's top, are not floating.
    engine::Log::Clear();
    // The upper brick's bottom, 0.75 - 0.25, is exactly at the lower one's top, 0.5: touching
    // faces count as support and not as overlap.
    EXPECT_TRUE(ParseLevel(with(red + R"(, { "color": "red", "size": [1, 0.5, 1], "pos": [0.5, 0.75, 0] })",
                                R"(, "walls": [ { "pos": [3, 0.5, 0], "size": [1, 1, 1] } ])"),
                           "stacked.json"));
    EXPECT_TRUE(Errors().empty());
}

// A cast that meets or misses by a hair would let the machine's rounding decide whether a brick is free: one
// fixture per kind of cast, each refused naming the brick, the side and the gap; the same places 0.05 clear load.
TEST_F(LevelFiles, ACastThatMeetsOrMissesByAHairIsRefused) {
    const std::string lanes = R"("lanes": [ { "lorries": [ { "pos": [-3, 0, -6] } ] } ])";
    auto level = [&](const std::string& bricks, const std::string& more = "") {
        return R"({ "bricks": [)" + bricks + "], " + lanes + more + "}";
    };
    auto brick = [](const char* id, float length, float x, float y) {
        return std::string(R"({ "id": ")") + id + R"(", "color": "red", "size": [)" + std::to_string(length) +
               R"(, 0.5, 1], "pos": [)" + std::to_string(x) + ", " + std::to_string(y) + ", 0] }";
    };
    // Each pair differs by 0.05 in one coordinate. Up: the top brick starts at 0.9 - 0.5 = 0.4,
    // right at the test box's edge, and then at 0.45, where it still rests on the end of "a".
    // Side: the cast ends at 0.5 + 0.2 = 0.7, where "b" starts, and then "b" starts at 0.75. Wall:
    // the wall's near face is at 1.6 - 0.1 = 1.5, the brick's own face, and then at 1.55.
    struct Case {
        const char* kind;
        std::string knife, clear;
        std::string error;
    } cases[] = {
        // The test box of a 1-long brick reaches 0.4 from its centre: a brick resting from there on lies on its edge.
        {"up", level(brick("a", 1, 0, 0.25f) + "," + brick("top", 1, 0.9f, 0.75f)),
         level(brick("a", 1, 0, 0.25f) + "," + brick("top", 1, 0.95f, 0.75f)),
         R"(at "/bricks/0": knife edge: the brick's up cast)"},
        // Its side casts reach 0.2 past its face.
        {"side", level(brick("a", 1, 0, 0.25f) + "," + brick("b", 1, 1.2f, 0.25f)),
         level(brick("a", 1, 0, 0.25f) + "," + brick("b", 1, 1.25f, 0.25f)),
         R"(at "/bricks/0": knife edge: the brick's right cast)"},
        // A 3-long brick's casts end at its own face: a wall touching it is a knife edge.
        {"wall", level(brick("a", 3, 0, 0.25f), R"(, "walls": [ { "pos": [1.6, 0.5, 0], "size": [0.2, 1, 1] } ])"),
         level(brick("a", 3, 0, 0.25f), R"(, "walls": [ { "pos": [1.65, 0.5, 0], "size": [0.2, 1, 1] } ])"),
         R"(at "/bricks/0": knife edge: the brick's right cast)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Log::Clear();
        EXPECT_FALSE(ParseLevel(c.knife, "knife.json"));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(c.error), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find(" by "), std::string::npos) << "the gap is given: " << Errors()[0];
        engine::Log::Clear();
        EXPECT_TRUE(ParseLevel(c.clear, "clear.json"));
        // The streamed front() runs only if the expectation fails, which means the list has an
        // entry.
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

TEST_F(LevelFiles, EveryFaultIsReportedWithAHint) {
    std::vector<content::LevelFault> faults;
    EXPECT_FALSE(content::CheckLevel(R"({ "name": "x", "brciks": [], "lanes": [ { "lorries": [] } ],
        "buyLorries": [ { "pos": [3, 0, -9], "prize": 5 } ] })", "bad.json", faults));
    std::vector<std::string> seen;
    for (const auto& f : faults) seen.push_back(f.pointer + " " + f.problem);
    // One misspelt key makes two faults, the unknown key and the required field it leaves missing.
    // Comparing whole vectors fixes the order and the number of faults as well as their wording.
    const std::vector<std::string> expected = {
        R"(/brciks unknown key "brciks" (did you mean "bricks"?))",
        R"(/bricks missing required field "bricks")",
        "/lanes/0/lorries the first lane needs a lorry",
        R"(/buyLorries/0/prize unknown key "prize" (did you mean "price"?))",
        R"(/buyLorries/0/price missing required field "price")",
        "/buyLorries/0 no lane left for it to open: the level has 1 lane and the first is open",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(LevelFiles, AFolderLoadsInByteOrderAndLeavesRefusedFilesOut) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("brickhaul-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
    // The two names differ only in case, so this needs a file system that tells them apart. In
    // byte order "B" (66) comes before "a" (97) and "b" (98).
    write("b.json", kGood);
    write("B.json", kGood);
    write("a.json", "{ broken");
    write("c.txt", kGood);
    const auto levels = content::LoadLevelFolder(dir);
    // Removed before the assertions, since a failed ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].file, "B.json") << "byte order puts capitals first";
    EXPECT_EQ(levels[1].file, "b.json");
    // The one error is for a.json; c.txt holds a good level but is passed over without a message
    // because of its extension.
    EXPECT_EQ(Errors().size(), 1u);
}
