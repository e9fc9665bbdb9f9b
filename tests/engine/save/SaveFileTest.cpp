/*
 * Exercises the save file against a real folder, from the first start to damage, failed writes and
 * a lock held elsewhere. A handle reads the file when it is constructed, Load gives a key's value
 * or the caller's default, Save changes the handle alone, and Write puts the result on disk by way
 * of a temporary file and a rename. The tests therefore open a second handle, or read the folder
 * directly, to see what really arrived. The environment, the folder name and the path override are
 * shared by the whole process, and the fixture sets up the first two before a test opens a handle.
 */
#include <gtest/gtest.h>

#include "support/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/save/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveFile;
using engine::SaveFileStatus;

// The defaults matter: Record{} is level 1 with 0 coins, which differs from the values stored by
// most tests, so a fallback can be told from a successful load. SaveTypeName is the text that ends
// up under "__type" in the file.
struct Record {
    int level = 1;
    int coins = 0;
    static constexpr std::string_view SaveTypeName = "Record,Tests";
    bool operator==(const Record&) const = default;
};
// The generated reader demands both members, so a stored record that lacks one fails to convert
// instead of being filled in from the defaults. The macro has to stand in Record's own namespace
// for the JSON library to find its functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, level, coins)

std::string Read(const fs::path& p) { return testing_support::ReadFile(p); }

// `depth` arrays inside one another around a number.
std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// What another process holding the save's lock looks like to this one: flock locks belong to an open file,
// so a second open of the lock file here is as foreign as another process's.
class ForeignLock {
public:
    // LOCK_NB makes a lock that is already taken fail at once rather than hang the test. O_CREAT
    // lets the lock exist before any save has been written.
    explicit ForeignLock(const fs::path& lockFile) : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the only descriptor of this open file also releases its lock, so the lock lasts
    // exactly as long as the object's scope.
    ~ForeignLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Tests assert this before going on, since without the lock their later checks would prove
    // nothing.
    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};
void WriteText(const fs::path& p, const std::string& text) { testing_support::WriteFile(p, text); }
using testing_support::FilesIn;

// Every test gets its own folder as $HOME and $XDG_DATA_HOME/..; the environment comes back afterwards.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/brickhaul-save-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        // Both variables are copied before setenv replaces them; the other way round, TearDown
        // would restore the test's own values.
        Remember("HOME");
        Remember("XDG_DATA_HOME");
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        SaveFile::SetFolderName("brickhaul");
        folder = root / "data" / "brickhaul";
    }
    void TearDown() override {
        // A variable that was unset is removed again, because an empty value is not the same as
        // none.
        for (const auto& [name, value] : saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        // A test that stops halfway can leave a folder read-only, and remove_all could not empty
        // it. The loop body runs before the iterator descends, so each folder is opened up before
        // its contents are listed.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(root, ec)) {
            if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(root, ec);
    }
    // The value is copied into a string because the pointer from getenv may not survive a later
    // setenv.
    void Remember(const std::string& name) {
        const char* v = std::getenv(name.c_str());
        saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }

    fs::path root;
    fs::path folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(SaveFileTest, WritesTheKeysAndLoadsThemInTheNextHandle) {
    {
        SaveFile file("savegame.json");
        EXPECT_EQ(file.status(), SaveFileStatus::Missing);
        EXPECT_EQ(file.Load("SaveData100", Record{}), Record{});
        EXPECT_FALSE(fs::exists(folder));  // reading creates nothing
        file.Save("SaveData100", Record{3, 7});
        file.Save("volume", 0.5f);
        ASSERT_TRUE(file.Write()) << file.writeError();
        EXPECT_TRUE(file.writeError().empty());
    }
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"savegame.json", "savegame.json.lock"}));
    // The file is parsed here without SaveFile, which pins the layout on disk: a record sits under
    // "value" beside its "__type". Reading it back through the same class would not notice a
    // change that breaks existing saves.
    const auto json = nlohmann::json::parse(Read(folder / "savegame.json"));
    EXPECT_EQ(json["SaveData100"]["__type"], "Record,Tests");
    EXPECT_EQ(json["SaveData100"]["value"], (nlohmann::json{{"level", 3}, {"coins", 7}}));

    SaveFile again("savegame.json");
    EXPECT_EQ(again.status(), SaveFileStatus::Loaded);
    EXPECT_TRUE(again.problem().empty());
    EXPECT_EQ(again.Load("SaveData100", Record{}), (Record{3, 7}));
    EXPECT_EQ(again.Load("volume", 1.0f), 0.5f);
    EXPECT_EQ(again.Load("missing", 42), 42);
    again.Save("SaveData100", Record{4, 0});
    ASSERT_TRUE(again.Write());
    // Replaced, and no temporary left; the lock file stays.
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"savegame.json", "savegame.json.lock"}));
    // A fresh handle reads from disk, so this sees the written record and not what `again` holds
    // in memory.
    EXPECT_EQ(SaveFile("savegame.json").Load("SaveData100", Record{}), (Record{4, 0}));
}

// An absolute XDG_DATA_HOME wins; a relative or unset one falls back to .local/share under HOME.
// The variables are read anew for each handle, so changing them between two constructions is
// enough.
TEST_F(SaveFileTest, WhereTheFileLives) {
    EXPECT_EQ(SaveFile("a.json").path(), root / "data" / "brickhaul" / "a.json");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(SaveFile("a.json").path(), root / "home" / ".local" / "share" / "brickhaul" / "a.json");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SaveFile("a.json").path(), root / "home" / ".local" / "share" / "brickhaul" / "a.json");

    // The folder's name is the program's to give; the save knows none of its own.
    engine::ProcessState::Reset();
    // The reset drops the folder name given in SetUp, and then even a well-formed file name has no
    // place to go.
    EXPECT_EQ(SaveFile("a.json").status(), SaveFileStatus::InvalidName);

    // An override is the whole path: it replaces the handle's file name and works with no folder
    // name set.
    SaveFile::SetPathOverride(root / "chosen.json");
    SaveFile chosen("savegame.json");
    EXPECT_EQ(chosen.path(), root / "chosen.json");
    ASSERT_TRUE(chosen.Write());
    EXPECT_TRUE(fs::exists(root / "chosen.json"));
    // Asking for paths under home, as above, must not have created it.
    EXPECT_FALSE(fs::exists(root / "home"));
}

TEST_F(SaveFileTest, NamesThatWouldLeaveTheDataFolderAreRefused) {
    // Separators of both kinds are refused, although a backslash is an ordinary character in a
    // POSIX name. "x..y" shows that two dots are refused inside a name too, where they could not
    // climb out of a folder.
    for (const char* name : {"", ".", "..", "../savegame.json", "a/b.json", "/etc/passwd", "a\\b.json", "x..y"}) {
        SCOPED_TRACE(name);
        SaveFile file(name);
        EXPECT_EQ(file.status(), SaveFileStatus::InvalidName);
        // A refused handle can still be used: Save is accepted, and the failure comes from Write
        // as false with a reason, not as an exception.
        file.Save("k", 1);
        EXPECT_FALSE(file.Write());
        EXPECT_FALSE(file.writeError().empty());
        EXPECT_FALSE(file.MoveDamagedAside());
    }
    EXPECT_FALSE(fs::exists(root / "data"));
    EXPECT_TRUE(SaveFile::IsValidName("savegame.json"));
}

TEST_F(SaveFileTest, AFailedWriteReportsAndLeavesNoTrace) {
    // A configured path whose folder does not exist: the folder is not made up.
    SaveFile::SetPathOverride(root / "nowhere" / "save.json");
    SaveFile nowhere("savegame.json");
    nowhere.Save("k", 1);
    EXPECT_FALSE(nowhere.Write());
    EXPECT_NE(nowhere.writeError().find("nowhere"), std::string::npos) << nowhere.writeError();
    EXPECT_FALSE(fs::exists(root / "nowhere"));

    // The rename fails at the very end (a folder took the file's place after the start): the temporary file
    // goes and what stood there is untouched.
    SaveFile::SetPathOverride(root / "taken.json");
    SaveFile taken("savegame.json");
    // This has to come after the handle is constructed, so that the handle starts with nothing at
    // its path and only the final rename meets the folder. A file cannot be renamed over a
    // directory.
    fs::create_directories(root / "taken.json");
    WriteText(root / "taken.json" / "inside", "keep");
    taken.Save("k", 1);
    EXPECT_FALSE(taken.Write());
    EXPECT_NE(taken.writeError().find("cannot replace"), std::string::npos) << taken.writeError();
    EXPECT_EQ(Read(root / "taken.json" / "inside"), "keep");
    // The lock file stays after a failure as it does after a success; a leftover temporary file
    // would show up here as a third name.
    EXPECT_EQ(FilesIn(root), (std::set<std::string>{"taken.json", "taken.json.lock"}));
}

TEST_F(SaveFileTest, AFailedWriteInAReadOnlyFolderKeepsTheOldFile) {
    // Root ignores permission bits, so the write would succeed and the test would fail for no
    // fault of the save.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    {
        SaveFile file("savegame.json");
        file.Save("SaveData100", Record{2, 5});
        ASSERT_TRUE(file.Write());
    }
    const std::string before = Read(folder / "savegame.json");
    // Read and search rights remain, so the old file can still be opened, but no temporary file
    // can be created beside it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    SaveFile file("savegame.json");
    file.Save("SaveData100", Record{9, 9});
    EXPECT_FALSE(file.Write());
    EXPECT_FALSE(file.writeError().empty());
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Read(folder / "savegame.json"), before);
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"savegame.json", "savegame.json.lock"}));
}

TEST_F(SaveFileTest, ADamagedFileIsReportedNotThrown) {
    // Damage surfaces at two moments. Text that breaks the file's structure or limits is found on
    // opening, while a value of the wrong shape is found only when its key is loaded, so such a
    // file first counts as Loaded.
    struct Case {
        const char* name;
        std::string text;
        SaveFileStatus afterOpen;  // before any key is read
        const char* problemMentions;
    };
    // The enclosing object counts as a level: Nested(64) inside it makes 65, one past the limit.
    // The cases with 64 levels and with exactly the size cap are in tests of their own below.
    const Case cases[] = {
        {"not JSON", "{\"SaveData100\": {\"value\": {\"level\": 3", SaveFileStatus::Damaged, "not JSON"},
        {"empty", "", SaveFileStatus::Damaged, "not JSON"},
        {"not an object", "[1, 2]", SaveFileStatus::Damaged, "object"},
        {"wrong value type", R"({"SaveData100": {"__type": "Record,Tests", "value": {"level": "three", "coins": 1}}})",
         SaveFileStatus::Loaded, "SaveData100"},
        {"record missing a member", R"({"SaveData100": {"__type": "Record,Tests", "value": {"level": 2}}})",
         SaveFileStatus::Loaded, "SaveData100"},
        {"not a stored value", R"({"SaveData100": 17})", SaveFileStatus::Loaded, "SaveData100"},
        // Refused before anything is built: the serializer would recurse once a level on writing it back.
        {"nested 65 deep", "{\"other\": " + Nested(64) + "}", SaveFileStatus::Damaged, "nested more than 64"},
        {"nested 100,000 deep", "{\"SaveData100\": {\"value\": " + Nested(100'000) + "}}", SaveFileStatus::Damaged,
         "nested more than 64"},
        // The parser would keep the last one silently.
        {"a key twice", R"({"SaveData100": {"value": {"level": 2}}, "SaveData100": {"value": {"level": 3}}})",
         SaveFileStatus::Damaged, "\"SaveData100\" twice"},
        {"a key twice inside a record", R"({"SaveData100": {"value": {"level": 2, "coins": 1, "level": 3}}})",
         SaveFileStatus::Damaged, "\"level\" twice"},
        // Measured before it is read: a save is a few hundred bytes.
        {"past 1 MiB", R"({"SaveData100": {"value": {"level": 2}}, "pad": ")" + std::string(SaveFile::MaxBytes, 'x') + "\"}",
         SaveFileStatus::Damaged, "larger than 1024 KiB"},
        {"brackets inside strings are text", "{\"a\": \"" + std::string(100, '[') + "\\\"\", \"b\": [" + std::string(200, '{'),
         SaveFileStatus::Damaged, "nested more than 64"},
    };
    fs::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(folder / "savegame.json", c.text);
        SaveFile file("savegame.json");
        EXPECT_EQ(file.status(), c.afterOpen);
        // The fallback is the caller's whole default and not a mixture: for the record with only
        // level 2, the result is {1, 0} and not {2, 0}.
        EXPECT_EQ(file.Load("SaveData100", Record{}), Record{});
        // For the cases that opened as Loaded, it is the Load above that turned the status to
        // Damaged, so the order of these two checks matters.
        EXPECT_EQ(file.status(), SaveFileStatus::Damaged);
        EXPECT_NE(file.problem().find(c.problemMentions), std::string::npos) << file.problem();
        // Keys of the right type still read, and the handle can write a sound file again.
        file.Save("SaveData100", Record{5, 5});
        // The write replaces the damaged text, and the next handle finds a sound file.
        ASSERT_TRUE(file.Write());
        EXPECT_EQ(SaveFile("savegame.json").Load("SaveData100", Record{}), (Record{5, 5}));
    }
}

// A repeated key counts only within one object, so "value" inside "value" and again under "b" is
// fine. The size limit includes the cap itself.
TEST_F(SaveFileTest, EqualKeysInDifferentObjectsAndAFileOfExactlyTheCapLoad) {
    fs::create_directories(folder);
    const std::string record = R"({"a": {"value": {"value": 1}}, "b": {"value": 2}, "pad": ")";
    // The 2 is the closing quote and brace: record.size() + (MaxBytes - record.size() - 2) + 2
    // comes to MaxBytes exactly.
    WriteText(folder / "savegame.json", record + std::string(SaveFile::MaxBytes - record.size() - 2, 'x') + "\"}");
    ASSERT_EQ(fs::file_size(folder / "savegame.json"), SaveFile::MaxBytes);
    SaveFile file("savegame.json");
    EXPECT_EQ(file.status(), SaveFileStatus::Loaded) << file.problem();
    EXPECT_EQ(file.Load("b", 0), 2);
}

TEST_F(SaveFileTest, ALoadThatRunsOutOfMemoryLeavesAHandleThatStillWrites) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#endif
#endif
    // Half a million values within the size cap: some tens of megabytes once parsed.
    fs::create_directories(folder);
    // Each turn adds two bytes and the loop stops once the text is within 8 bytes of the cap, so
    // the closing "]}" still fits. The file must stay under the cap, or it would be refused by
    // size before any memory is spent on parsing.
    std::string many = "{\"a\": [0";
    while (many.size() < SaveFile::MaxBytes - 8) many += ",0";
    WriteText(folder / "savegame.json", many + "]}");
    // The limit applies to a whole process, and an ordinary one cannot raise its hard limit again,
    // so a child takes it. A failed expectation in the child would not reach the parent's results,
    // hence the exit codes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Room for what the process holds now and a few megabytes more.
        long pages = 0;
        // The first number in statm is the process's total size in pages. Times the page size,
        // plus 8 MiB, it gives a limit that lets the child carry on but not hold the parsed
        // values.
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (8u << 20);
        const rlimit cap{limit, limit};
        // Code 3 means the limit could not be set up, which the parent turns into a skip.
        if (pages <= 0 || ::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(3);
        int code = 0;
        {
            // The inner scope destroys the handle before _exit, which runs no destructors for the
            // objects still alive.
            SaveFile file("savegame.json");
            // Running out of memory says nothing about the content, so the status must be
            // Unreadable and not Damaged.
            if (file.status() != SaveFileStatus::Unreadable) code = 2;
            file.Save("SaveData100", Record{2, 5});
            if (code == 0 && !file.Write()) code = 1;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An allocation failure that escaped as an exception would abort the child, and it would be
    // reported here as a signal.
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no address-space limit here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the load did not run out of memory; 1: the write failed";
    // The parent has no such limit and reads what the child left, so this proves that the small
    // record really replaced the large file.
    EXPECT_EQ(SaveFile("savegame.json").Load("SaveData100", Record{}), (Record{2, 5}));
}

TEST_F(SaveFileTest, SixtyFourLevelsDeepStillLoads) {
    fs::create_directories(folder);
    // The object and 63 arrays make 64 levels, the deepest allowed. The brackets in "text" are
    // plain characters and must not upset the count.
    WriteText(folder / "savegame.json", "{\"other\": " + Nested(63) + ", \"text\": \"]]]}}}\"}");
    SaveFile file("savegame.json");
    EXPECT_EQ(file.status(), SaveFileStatus::Loaded) << file.problem();
    ASSERT_TRUE(file.Write());
    EXPECT_EQ(SaveFile("savegame.json").status(), SaveFileStatus::Loaded);
}

TEST_F(SaveFileTest, ProblemsQuoteOnlyAnExcerptOfTheBadInput) {
    fs::create_directories(folder);
    // A million bytes is below the size cap of 1,048,576, so these texts reach the parser and its
    // messages, which could otherwise repeat all the junk.
    const std::string junk(1'000'000, 'x');
    for (const std::string& text : {"{\"a\": \"" + junk, "{\"a\": " + junk + "}", "[\"" + junk + "\"]"}) {
        WriteText(folder / "savegame.json", text);
        SaveFile file("savegame.json");
        EXPECT_TRUE(file.isDamaged());
        // The message may name the path, whose length varies with the test folder, and has 200
        // characters left for everything else.
        EXPECT_LT(file.problem().size(), (folder / "savegame.json").string().size() + 200) << file.problem().substr(0, 300);
    }
}

TEST_F(SaveFileTest, ALinkedSaveIsWrittenThroughToItsTarget) {
    fs::create_directories(root / "real");
    fs::create_directories(folder);
    WriteText(root / "real" / "target.json",
              R"({"SaveData100": {"__type": "Record,Tests", "value": {"level": 2, "coins": 0}}})");
    fs::create_symlink(root / "real" / "target.json", folder / "savegame.json");
    // A relative link is resolved from the folder it lies in: two steps up from data/brickhaul is
    // root, so the target is root/real/never-written.json.
    fs::create_symlink("../../real/never-written.json", folder / "dangling.json");  // relative, nothing there yet
    {
        SaveFile file("savegame.json");
        EXPECT_EQ(file.Load("SaveData100", Record{}).level, 2);
        file.Save("SaveData100", Record{6, 1});
        ASSERT_TRUE(file.Write()) << file.writeError();
        SaveFile dangling("dangling.json");
        dangling.Save("k", 1);
        ASSERT_TRUE(dangling.Write()) << dangling.writeError();
    }
    // A rename onto the link itself would have left a plain file here and the old data in the
    // target.
    EXPECT_TRUE(fs::is_symlink(folder / "savegame.json"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.json"));
    EXPECT_EQ(SaveFile("savegame.json").Load("SaveData100", Record{}), (Record{6, 1}));
    EXPECT_TRUE(fs::exists(root / "real" / "never-written.json"));
    // The temporary files and the lock live beside the target, where the rename is atomic.
    EXPECT_EQ(FilesIn(root / "real"), (std::set<std::string>{"never-written.json", "never-written.json.lock",
                                                             "target.json", "target.json.lock"}));

    // A damaged target is moved aside; the link stays and the next write goes through it again.
    WriteText(root / "real" / "target.json", "damage");
    SaveFile damaged("savegame.json");
    // The damaged copy is named after the target and stays beside it, not beside the link.
    EXPECT_EQ(damaged.MoveDamagedAside(), root / "real" / "target.json.damaged");
    EXPECT_TRUE(fs::is_symlink(folder / "savegame.json"));
    damaged.Save("SaveData100", Record{});
    ASSERT_TRUE(damaged.Write());
    EXPECT_EQ(SaveFile("savegame.json").status(), SaveFileStatus::Loaded);
}

TEST_F(SaveFileTest, LeftoversOfAnInterruptedWriteGoAtTheNextStart) {
    fs::create_directories(folder);
    // Only the first two names belong to this save. The third is another save's temporary file and
    // the last is unrelated, so both must survive.
    for (const char* name : {"savegame.json.tmp-4242-0", "savegame.json.tmp-1-17", "other.json.tmp-1-0", "notes"}) {
        WriteText(folder / name, "{\"half\": ");
    }
    WriteText(folder / "savegame.json", "{}");
    {
        // The scope matters: the lock goes at its end, and only then may the handle below take it
        // and clear the leftovers.
        ForeignLock other(folder / "savegame.json.lock");
        ASSERT_TRUE(other.held());
        SaveFile lockedOut("savegame.json");
        EXPECT_TRUE(fs::exists(folder / "savegame.json.tmp-4242-0")) << "the lock's holder may be writing it now";
    }
    SaveFile file("savegame.json");
    EXPECT_EQ(file.status(), SaveFileStatus::Loaded);
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"notes", "other.json.tmp-1-0", "savegame.json",
                                                      "savegame.json.lock"}));
}

TEST_F(SaveFileTest, ASecondProcessReadsButNeverWrites) {
    {
        SaveFile first("savegame.json");
        first.Save("SaveData100", Record{3, 30});
        ASSERT_TRUE(first.Write());
        SaveFile sameProcess("savegame.json");  // handles of one process share its lock
        EXPECT_FALSE(sameProcess.lockedOut());
        ASSERT_TRUE(sameProcess.Write());
    }
    // Both handles above are gone by now and the process has let go of its lock; otherwise the
    // foreign lock could not be taken.
    const std::string before = Read(folder / "savegame.json");
    ForeignLock other(folder / "savegame.json.lock");
    ASSERT_TRUE(other.held());
    SaveFile second("savegame.json");
    EXPECT_TRUE(second.lockedOut());
    EXPECT_EQ(second.lockPath(), folder / "savegame.json.lock");
    EXPECT_EQ(second.Load("SaveData100", Record{}), (Record{3, 30}));
    // The change is accepted in memory and refused only by Write, whose message names the lock
    // file so that the user can tell what stands in the way.
    second.Save("SaveData100", Record{9, 99});
    EXPECT_FALSE(second.Write());
    EXPECT_NE(second.writeError().find("savegame.json.lock"), std::string::npos) << second.writeError();
    EXPECT_EQ(Read(folder / "savegame.json"), before);
    // flock is only advisory, so the test can still write the file directly while the lock is
    // held.
    WriteText(folder / "savegame.json", "damage");
    SaveFile damaged("savegame.json");
    EXPECT_TRUE(damaged.isDamaged());
    EXPECT_FALSE(damaged.MoveDamagedAside()) << "the lock's holder decides what happens to its file";
    EXPECT_EQ(Read(folder / "savegame.json"), "damage");

    // A first start, with no folder yet: the lock is taken when the first write makes the folder.
    const fs::path fresh = root / "fresh" / "savegame.json";
    fs::create_directories(fresh.parent_path());
    SaveFile::SetPathOverride(fresh);
    // Opening the lock file creates it, so the lock is held before any save exists; the new handle
    // must notice it even though there is nothing to read.
    ForeignLock early(root / "fresh" / "savegame.json.lock");
    SaveFile late("savegame.json");
    EXPECT_TRUE(late.lockedOut());
}

TEST_F(SaveFileTest, ADamagedFileMovesAsideWithoutOverwritingAnEarlierCopy) {
    fs::create_directories(folder);
    WriteText(folder / "savegame.json", "first damage");
    SaveFile first("savegame.json");
    ASSERT_TRUE(first.isDamaged());
    EXPECT_EQ(first.MoveDamagedAside(), folder / "savegame.json.damaged");
    // The file has moved and the handle knows it, so a second call returns no path and does not
    // make another copy.
    EXPECT_FALSE(first.MoveDamagedAside());  // nothing left to move

    WriteText(folder / "savegame.json", "second damage");
    SaveFile second("savegame.json");
    // The plain ".damaged" name is taken by the first copy, so the second gets a number. Both
    // texts are checked because a rename would silently replace an existing file.
    EXPECT_EQ(second.MoveDamagedAside(), folder / "savegame.json.damaged.1");
    EXPECT_EQ(Read(folder / "savegame.json.damaged"), "first damage");
    EXPECT_EQ(Read(folder / "savegame.json.damaged.1"), "second damage");

    EXPECT_EQ(SaveFile("savegame.json").status(), SaveFileStatus::Missing);
    // The handle that moved the damage aside is still good for writing, and its write leaves both
    // copies in place.
    second.Save("SaveData100", Record{});
    ASSERT_TRUE(second.Write());
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"savegame.json", "savegame.json.damaged",
                                                      "savegame.json.damaged.1", "savegame.json.lock"}));
}

}  // namespace
