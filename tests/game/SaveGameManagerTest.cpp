/*
 * Plays the save manager against a real save file in a temporary folder and checks what it keeps
 * in memory, in the file and in the log. A test may first write a file, then builds the manager
 * with Start, earns and spends coins or finishes levels, and sends the application's pause or quit
 * notice, which is what triggers a save. Restart resets the process state and loads the same file
 * again, so a test can follow a value from one run to the next. The later tests cover input and
 * surroundings that go wrong: damaged files, failing writes, a folder in the file's place, numbers
 * at the ends of int, and a lock held elsewhere.
 */
#include <gtest/gtest.h>

#include "support/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Events/CentralBus.h"
#include "base/Values/IntValue.h"
#include "engine/core/Application.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "engine/save/SaveFile.h"
#include "game/Events.h"
#include "game/SaveGameManager.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Torvin::Base::IntValue;
using Torvin::Events::CoinsChanged;

std::string Read(const fs::path& p) { return testing_support::ReadFile(p); }
void WriteText(const fs::path& p, const std::string& text) { testing_support::WriteFile(p, text); }
using testing_support::FilesIn;

// Turns analytics calls into lines of text, so a test can compare their kind, level and order in
// one step. The overloads with a score and the design event have texts of their own: if the
// manager called one of them, the comparison would fail instead of passing unnoticed.
class AnalyticsLog : public Torvin::Base::TorvinAnalytics {
public:
    explicit AnalyticsLog(std::vector<std::string>& seen) : seen(seen) {}
    void OnLevelStarted(int level) override { seen.push_back("started " + std::to_string(level)); }
    void OnLevelCompleted(int level) override { seen.push_back("completed " + std::to_string(level)); }
    void OnLevelCompleted(int, int) override { seen.push_back("completed with score"); }
    void OnLevelFailed(int level) override { seen.push_back("failed " + std::to_string(level)); }
    void OnLevelFailed(int, int) override { seen.push_back("failed with score"); }
    void TrackDesignEvent(const std::string&, float) override { seen.push_back("design event"); }
    // A reference to the test's own vector, because the manager takes ownership of this object and
    // the test still has to read the entries.
    std::vector<std::string>& seen;
};

// Each test has its own folder, and the save file is configured to live in it.
struct SaveGame : ::testing::Test, testing_support::TestWorld {
    SaveGame() {
        // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/brickhaul-savegame-XXXXXX";
        if (::mkdtemp(pattern)) folder = pattern;
        file = folder / "savegame.json";
        // Set before any Start, because the manager loads its record while it is being started.
        engine::SaveFile::SetPathOverride(file);
    }
    ~SaveGame() override {
        // The error_code overloads report failure without throwing, which a destructor must not
        // do. The permissions come first, since entries cannot be removed from a folder that
        // denies writing.
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }

    // A fresh start of the game: a new process with the same save file, and the manager of the main scene.
    SaveGameManager& Start() {
        coins = engine::DataAsset::Create<IntValue>("PlayerCoins");
        // The list is emptied and the listener attached before the manager exists, so the loaded
        // balance is the first entry: a file with 25 coins gives exactly {25}.
        heard.clear();
        coins->AddListener(IntValue::Listener::FromCallable([this](int v) { heard.push_back(v); }));
        engine::Template<SaveGameManager> fab("SaveGameManager", [this](engine::SceneObject& root) -> SaveGameManager& {
            auto& manager = root.AddComponent<SaveGameManager>();
            // The manager gets the same asset the fixture listens to, so a test can check the
            // balance through the manager, the asset and the heard values.
            manager.playerCoins = coins;
            return manager;
        });
        return *engine::Instantiate(fab);
    }
    // The path override is set again between the reset and the start, so that the new manager
    // looks at this test's file. Use the returned reference from then on, not the one from the
    // earlier start.
    SaveGameManager& Restart() {
        engine::ProcessState::Reset();
        engine::SaveFile::SetPathOverride(file);
        return Start();
    }
    // Reads the file anew on each call. A missing file reads as empty text, which the parser
    // rejects with an exception, so call this only where a save is expected.
    nlohmann::json Saved() const { return nlohmann::json::parse(Read(file)); }

    fs::path folder;
    fs::path file;
    std::shared_ptr<IntValue> coins;
    // The balances heard since the latest Start, in order.
    std::vector<int> heard;
};

}  // namespace

TEST_F(SaveGame, AFirstStartHasLevelOneAndNoCoinsAndWritesNothingDuringPlay) {
    SaveGameManager& save = Start();
    EXPECT_EQ(SaveGameManager::Instance().Get(), &save);
    EXPECT_EQ(save.Level(), 1);
    EXPECT_EQ(save.Coins(), 0);
    EXPECT_EQ(heard, std::vector<int>{0}) << "the balance's listeners hear the loaded value once";
    save.AddCoins(5);
    save.OnLevelDone();
    // A few frames pass so that a save made from the frame loop would show up as a file too.
    Frames(3);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveGame, EarningIsQuietAndSpendingRaisesTheChangeEvenBelowZero) {
    SaveGameManager& save = Start();
    std::vector<CoinsChanged> raised;
    // Subscribed before the first coins are earned, so the empty list below means that no event
    // was raised, not that nobody listened.
    Torvin::Events::CentralBus::Subscribe<CoinsChanged>(
        Torvin::Events::EventHandler<CoinsChanged>::FromCallable([&](CoinsChanged& e) { raised.push_back(e); }), 0);
    save.AddCoins(5);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(save.Coins(), 5);
    save.SpendCoins(25);
    ASSERT_EQ(raised.size(), 1u);
    // 5 coins less 25 leaves -20. The event carries the signed change and the new balance, while
    // the asset's listener also hears the quiet earning.
    EXPECT_EQ(raised[0].difference, -25);
    EXPECT_EQ(raised[0].amount, -20);
    EXPECT_EQ(save.Coins(), -20);
    EXPECT_EQ(coins->Value(), -20);
    EXPECT_EQ(heard, (std::vector<int>{0, 5, -20}));
}

TEST_F(SaveGame, LevelProgressGoesToAnalyticsAndOnlyDoneAdvances) {
    SaveGameManager& save = Start();
    std::vector<std::string> seen;
    save.SetAnalytics(std::make_unique<AnalyticsLog>(seen));
    save.OnLevelStarted();
    save.OnLevelFailed();
    save.OnLevelDone();
    save.OnLevelDone();
    EXPECT_EQ(save.Level(), 3);
    // The level is reported before it advances: the first OnLevelDone gives "completed 1" and
    // moves to 2, the second gives "completed 2" and moves to 3.
    EXPECT_EQ(seen, (std::vector<std::string>{"started 1", "failed 1", "completed 1", "completed 2"}));
}

TEST_F(SaveGame, PausingWritesTheRecordAndResumingWritesNothing) {
    SaveGameManager& save = Start();
    save.AddCoins(12);
    save.OnLevelDone();
    EXPECT_EQ(save.SaveData().coins, 0) << "the record's coins lag behind the live balance until a save";
    engine::Application::NotifyPause(true);
    EXPECT_EQ(save.SaveData().coins, 12);
    // Compares parsed values, so spacing and the order of keys in the file do not matter.
    EXPECT_EQ(Saved(), nlohmann::json::parse(R"({"SaveData100": {"__type": "SaveData100,Game",
                                                                 "value": {"level": 2, "coins": 12}}})"));
    // With the file gone, a write on resuming would show by bringing it back.
    fs::remove(file);
    engine::Application::NotifyPause(false);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveGame, ASaveWrittenOnQuitIsWhatTheNextStartLoads) {
    SaveGameManager& first = Start();
    first.AddCoins(40);
    first.SpendCoins(15);
    first.OnLevelDone();
    first.OnLevelDone();
    engine::Application::NotifyQuit();

    SaveGameManager& next = Restart();
    // Two finished levels lead from 1 to 3, and 40 coins less 15 leave 25.
    EXPECT_EQ(next.Level(), 3);
    EXPECT_EQ(next.Coins(), 25);
    EXPECT_EQ(heard, std::vector<int>{25});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveGame, OtherKeysInTheFileAndAFileWithoutTheRecordAreKeptQuietly) {
    WriteText(file, R"({"volume": {"__type": "float", "value": 0.5}})");
    SaveGameManager& save = Start();
    EXPECT_EQ(save.Level(), 1);
    EXPECT_EQ(save.Coins(), 0);
    engine::Application::NotifyQuit();
    // Saving replaces only the manager's own key; the rest of the file is carried over.
    EXPECT_EQ(Saved()["volume"]["value"], 0.5);
    EXPECT_EQ(Saved()["SaveData100"]["value"]["level"], 1);
    EXPECT_TRUE(Errors().empty());
    // No copy was put aside, so a file without the record counts as a new game and not as damage.
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"savegame.json", "savegame.json.lock"}));
}

TEST_F(SaveGame, ADamagedFileIsKeptAsideAndTheGameStartsFromANewSave) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // a word of the logged problem
    };
    // Each text breaks one rule of loading. The number cases sit at or near a limit: -2147483649
    // is one below the smallest int, while 2147483647 fits an int but is past the last level.
    const Case cases[] = {
        {"not JSON", R"({"SaveData100": {"__type": "SaveData100,Game", "value": {"level": 4,)", "not JSON"},
        {"not an object", R"([1, 2, 3])", "JSON object"},
        {"a wrong type", R"({"SaveData100": {"__type": "x", "value": {"level": "four", "coins": 3}}})", "not an integer"},
        {"a fraction", R"({"SaveData100": {"__type": "x", "value": {"level": 2.5, "coins": 3}}})", "not an integer"},
        {"a record that is no object", R"({"SaveData100": {"__type": "x", "value": 7}})", "not an object"},
        {"beyond the int range", R"({"SaveData100": {"__type": "x", "value": {"level": 2, "coins": 5000000000}}})",
         "out of the int range"},
        {"below the int range", R"({"SaveData100": {"__type": "x", "value": {"level": -2147483649, "coins": 1}}})",
         "out of the int range"},
        {"no value", R"({"SaveData100": {"__type": "SaveData100,Game", "level": 4, "coins": 9}})",
         "not a stored value"},
        {"past the last level", R"({"SaveData100": {"__type": "x", "value": {"level": 2147483647, "coins": 1}}})",
         "past the last one, 1000000"},
        // Deep nesting once crashed the game at start (inside the record) or at every save (under another key).
        {"nested deep in the record",
         R"({"SaveData100": {"__type": "x", "value": {"level": )" + std::string(100'000, '[') + std::string(100'000, ']') +
             "}}}",
         "nested more than 64 levels deep"},
        {"nested deep under another key", R"({"Settings": )" + std::string(100'000, '{') + "}",
         "nested more than 64 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copy kept from the previous case as well. Otherwise the next one would get a
        // numbered name and the path checked below would hold the wrong text.
        for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
        WriteText(file, c.text);
        SaveGameManager& save = Restart();
        EXPECT_EQ(save.Level(), 1);
        EXPECT_EQ(save.Coins(), 0);
        EXPECT_EQ(heard, std::vector<int>{0});

        const fs::path kept = folder / "savegame.json.damaged";
        EXPECT_EQ(Read(kept), c.text);
        // The damaged file is moved, not copied, so its path is free for the next save.
        EXPECT_FALSE(fs::exists(file));
        const auto errors = Errors();
        // ASSERT leaves the whole test, later cases included, because the lines below read the
        // first error.
        ASSERT_EQ(errors.size(), 1u);
        // The message names both the file and its copy, and the copy's path is the longer one, so
        // twice its length covers both. That leaves 250 characters for the wording, even where the
        // input has 200,000 brackets.
        EXPECT_LT(errors[0].size(), 2 * kept.string().size() + 250) << "an excerpt of the bad input at most";
        EXPECT_NE(errors[0].find(file.string() + " is damaged"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(kept.string()), std::string::npos) << errors[0];

        // Play goes on and saves as usual; the damaged copy stays as it was.
        save.AddCoins(3);
        engine::Application::NotifyPause(true);
        EXPECT_EQ(Saved()["SaveData100"]["value"], nlohmann::json::parse(R"({"level": 1, "coins": 3})"));
        EXPECT_EQ(Read(kept), c.text);
    }
}

TEST_F(SaveGame, ALaterDamagedFileNeverReplacesAnEarlierCopy) {
    WriteText(file, "first damage");
    Start();
    // The first start moved the file away, so this creates a new one and leaves the kept copy
    // alone.
    WriteText(file, "second damage");
    Restart();
    EXPECT_EQ(Read(folder / "savegame.json.damaged"), "first damage");
    EXPECT_EQ(Read(folder / "savegame.json.damaged.1"), "second damage");
    ASSERT_EQ(Errors().size(), 1u) << "the log was reset with the restart";
    EXPECT_NE(Errors()[0].find("savegame.json.damaged.1"), std::string::npos) << Errors()[0];
}

TEST_F(SaveGame, AFailedWriteOnAFullDiskIsLoggedAndKeepsThePreviousFile) {
    SaveGameManager& save = Start();
    save.AddCoins(7);
    engine::Application::NotifyPause(true);
    const std::string before = Read(file);
    save.AddCoins(100);

    // A file size limit makes the disk look full to this process: writing past it fails with EFBIG.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process; ignored, it lets the write return an error instead.
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. Sixteen bytes
    // are fewer than the record needs.
    tiny.rlim_cur = 16;
    // The limit holds for the whole process, so only the save should write until it is lifted;
    // test output sent to a file would run into it as well.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    engine::Application::NotifyQuit();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(Read(file), before);
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"savegame.json", "savegame.json.lock"}))
        << "no temporary file is left";
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Could not write the save file " + file.string()), std::string::npos) << Errors()[0];
    EXPECT_EQ(SaveGameManager::WriteFailures(), Errors()) << "kept for the headless runner to report";

    // Once there is room again, the next save goes through.
    engine::Application::NotifyPause(true);
    // 7 and 100 make 107: the failed save lost nothing of the live balance.
    EXPECT_EQ(Saved()["SaveData100"]["value"]["coins"], 107);
}

TEST_F(SaveGame, AFailedWriteInAReadOnlyFolderIsLoggedAndKeepsThePreviousFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    SaveGameManager& save = Start();
    engine::Application::NotifyPause(true);
    const std::string before = Read(file);
    // The folder can still be searched and read, but no entry can be created, renamed or removed
    // in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    save.AddCoins(9);
    engine::Application::NotifyQuit();
    // Given back before the first ASSERT, which could leave the test early.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Read(file), before);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(file.string()), std::string::npos) << Errors()[0];
}

TEST_F(SaveGame, ASavePathThatHoldsNoFileIsLeftAloneAndReportedOnce) {
    // A folder where the file should be: nothing to load, and nothing may replace it.
    fs::create_directories(file);
    // Shows at the end whether the folder was replaced or emptied.
    WriteText(file / "inside", "keep");
    SaveGameManager& save = Start();
    EXPECT_EQ(save.Level(), 1);
    EXPECT_EQ(save.Coins(), 0);
    // The decision not to write is made at the start and holds for the run, so the pause and quit
    // below add no second error.
    EXPECT_FALSE(SaveGameManager::Saving());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(file.string() + " is a folder"), std::string::npos) << Errors()[0];
    save.AddCoins(5);
    engine::Application::NotifyPause(true);
    engine::Application::NotifyQuit();
    EXPECT_EQ(Read(file / "inside"), "keep");
    EXPECT_EQ(Errors().size(), 1u) << "no write is tried";
    EXPECT_TRUE(SaveGameManager::WriteFailures().empty());
}

TEST_F(SaveGame, ABadValueIsQuotedOnlyInPart) {
    // The raw literal ends with the value's opening quote and the last piece closes it, which
    // makes the level one string of 100,000 letters.
    WriteText(file, R"({"SaveData100": {"__type": "x", "value": {"level": ")" + std::string(100'000, 'x') + "\"}}}");
    Start();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("\"level\" is \"xxxx"), std::string::npos) << Errors()[0].substr(0, 300);
    EXPECT_LT(Errors()[0].size(), 400u) << Errors()[0].substr(0, 300);
}

TEST_F(SaveGame, CoinsAndLevelsStopAtTheirEndsInsteadOfOverflowing) {
    WriteText(file, R"({"SaveData100": {"__type": "x", "value": {"level": 1000000, "coins": 2147483640}}})");
    SaveGameManager& save = Start();
    EXPECT_TRUE(Errors().empty()) << "the last level itself is a sound record";
    // The first 5 coins give 2147483645, which still fits. The second would give 2147483650, so
    // the balance stops at 2147483647.
    save.AddCoins(5);
    save.AddCoins(5);
    EXPECT_EQ(save.Coins(), INT_MAX);
    save.OnLevelDone();
    EXPECT_EQ(save.Level(), 1'000'000);
    save.SetLevel(INT_MAX);
    EXPECT_EQ(save.Level(), 1'000'000);

    std::vector<CoinsChanged> raised;
    Torvin::Events::CentralBus::Subscribe<CoinsChanged>(
        Torvin::Events::EventHandler<CoinsChanged>::FromCallable([&](CoinsChanged& e) { raised.push_back(e); }), 0);
    // The balance goes from INT_MAX to 0, then to -2147483647, and the third step would pass
    // INT_MIN, so it stops there.
    for (int i = 0; i < 3; ++i) save.SpendCoins(INT_MAX);
    EXPECT_EQ(save.Coins(), INT_MIN) << "a debt stops at the bottom too";
    // Spending a negative amount adds coins. The balance is reckoned from the full amount and
    // reaches 0; adding the capped difference of INT_MAX instead would leave -1.
    save.SpendCoins(INT_MIN);
    EXPECT_EQ(save.Coins(), 0);
    ASSERT_EQ(raised.size(), 4u);
    EXPECT_EQ(raised[2].amount, INT_MIN);
    EXPECT_EQ(raised[3].difference, INT_MAX) << "the difference of spending INT_MIN does not fit: it stops too";
    engine::Application::NotifyQuit();
    EXPECT_EQ(Restart().Level(), 1'000'000);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveGame, ASecondProcessOnTheSameSaveSaysSoAndPlaysWithoutWriting) {
    WriteText(file, R"({"SaveData100": {"__type": "SaveData100,Game", "value": {"level": 3, "coins": 8}}})");
    const std::string before = Read(file);
    // Another process holds the lock: a second open of the lock file is as foreign to this one's flock.
    const int other = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Taken before Start, because the manager tries for the lock as it starts. LOCK_NB makes a
    // conflict fail at once instead of hanging the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    SaveGameManager& save = Start();
    // The record is loaded even without the lock; only writing is given up.
    EXPECT_EQ(save.Level(), 3);
    EXPECT_EQ(save.Coins(), 8);
    // One line in the whole log, and a warning, so the list of errors stays empty.
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(engine::Log::Lines()[0].text.find("plays without saving"), std::string::npos);
    save.AddCoins(50);
    engine::Application::NotifyPause(true);
    engine::Application::NotifyQuit();
    ::close(other);
    EXPECT_EQ(Read(file), before);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(SaveGameManager::WriteFailures().empty()) << "not writing was said at the start, not a failure";
}
