#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/SimRun.h"
#include "support/Files.h"

using namespace e2e;

// Ctrl-C, kill or a closed terminal while the game writes its save: whatever the moment, the run leaves nothing
// behind (sim and demo: not their temporary folder; play: no temporary file beside the player's save).
namespace {

namespace fs = std::filesystem;

struct Kill {
    bool caught = false;  // the signal was sent as a temporary file of the save appeared
    int status = 0;
};

// Starts `args` with TMPDIR set to `tmp`, watches `watched` (and the folders made in it) and sends `signal` the
// moment a temporary file of the save appears in one of them. A run that ends first is not signalled; one that
// has shown none in 60 s is stopped.
Kill KillWhileWriting(const std::vector<std::string>& args, const fs::path& tmp, const fs::path& watched, int signal) {
    Kill result;
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || ::inotify_add_watch(watch, watched.c_str(), IN_CREATE) < 0) {
        ADD_FAILURE() << "inotify";
        return result;
    }
    std::map<int, fs::path> folders;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        const char* bin = std::getenv("BRICKHAUL_BIN");
        argv.push_back(const_cast<char*>(bin));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(bin, argv.data());
        ::_exit(127);
    }
    bool ended = false;
    // A generous deadline on the clock: on a loaded machine a boot can take seconds, and a run stopped by
    // SIGKILL cannot clean up after itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!result.caught && std::chrono::steady_clock::now() < deadline) {
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            if (::waitpid(child, &result.status, WNOHANG) == child) {
                ended = true;
                break;
            }
            continue;
        }
        alignas(inotify_event) char buffer[4096];
        const ssize_t got = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; got > 0 && at < got && !result.caught;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const std::string name = event->len ? event->name : "";
            if (event->mask & IN_ISDIR) {
                const fs::path dir = (folders.count(event->wd) ? folders[event->wd] : watched) / name;
                const int wd = ::inotify_add_watch(watch, dir.c_str(), IN_CREATE);
                if (wd >= 0) folders[wd] = dir;
            } else if (name.find(".json.tmp-") != std::string::npos) {
                ::kill(child, signal);
                result.caught = true;
            }
        }
    }
    if (!ended) {
        if (!result.caught) ::kill(child, SIGKILL);
        ::waitpid(child, &result.status, 0);
    }
    ::close(watch);
    return result;
}

int Runs() {
    const char* runs = std::getenv("BRICKHAUL_SIGNAL_RUNS");
    return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 100;
}

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A level of one brick, and script.txt, which writes the save two thousand times (each pause writes it).
void PrepareWrites(const Scratch& scratch) {
    scratch.WriteLevel("01.json", LevelEntry(json::array({BrickEntry("r1", "red", {-3, 0.25f, 0})}),
                                             json::array({LaneEntry({{-3, 0, -6}})})));
    std::string script;
    for (int i = 0; i < 2000; ++i) script += "pause\nresume\n";
    testing_support::WriteFile(scratch.dir() / "script.txt", script);
}

}  // namespace

TEST(SignalCleanup, ASignalDuringTheTemporarySavesWriteLeavesNothingInTheTemporaryFolder) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    Scratch scratch;
    PrepareWrites(scratch);
    const testing_support::ScratchFolder tmp;
    int caught = 0, sims = 0;
    for (int run = 0; run < Runs(); ++run) {
        const int signal = kSignals[run % 3];
        // Every fourth run is a demo, which writes once, when it is done.
        const bool demo = run % 4 == 3;
        std::vector<std::string> args = {demo ? "demo" : "sim", "--levels", scratch.levels().string()};
        if (!demo) args.insert(args.end(), {"--script", (scratch.dir() / "script.txt").string()});
        Kill kill = KillWhileWriting(args, tmp.path(), tmp.path(), signal);
        // A sim writes two thousand times and is caught writing; a demo writes once, at its end, which a busy
        // machine may show only after the run. On a crowded machine this process can be kept waiting until a
        // sim has made every write before its folder is watched: such a sim, which ended cleanly uncaught, is run
        // again (what it left is checked first).
        for (int again = 0; !demo && !kill.caught && WIFEXITED(kill.status) && again < 5; ++again) {
            ASSERT_EQ(testing_support::FilesIn(tmp.path()), std::set<std::string>{})
                << "run " << run << " (sim, not signalled) left its temporary save";
            kill = KillWhileWriting(args, tmp.path(), tmp.path(), signal);
        }
        if (!demo) {
            ++sims;
            caught += kill.caught;
        }
        EXPECT_TRUE((WIFSIGNALED(kill.status) && WTERMSIG(kill.status) == signal) || WIFEXITED(kill.status))
            << "run " << run << " ended with status " << kill.status;
        ASSERT_EQ(testing_support::FilesIn(tmp.path()), std::set<std::string>{})
            << "run " << run << " (" << args[0] << ", signal " << signal << ") left its temporary save";
    }
    EXPECT_EQ(caught, sims) << "every sim was signalled during a write";
}

TEST(SignalCleanup, PlayOnThePlayersSaveFinishesItsWriteOrAbandonsItCleanly) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    Scratch scratch;
    PrepareWrites(scratch);
    const fs::path folder = scratch.dir() / "player";
    fs::create_directories(folder);
    for (const int signal : kSignals) {
        SCOPED_TRACE(signal);
        const Kill kill = KillWhileWriting({"play", "--levels", scratch.levels().string(), "--script",
                                            (scratch.dir() / "script.txt").string(), "--save",
                                            (folder / "savegame.json").string()},
                                           scratch.dir(), folder, signal);
        if (WIFEXITED(kill.status) && WEXITSTATUS(kill.status) == 3) GTEST_SKIP() << "no display for play here";
        EXPECT_TRUE(kill.caught);
        EXPECT_EQ(testing_support::FilesIn(folder), (std::set<std::string>{"savegame.json", "savegame.json.lock"}));
        EXPECT_NO_THROW(json::parse(testing_support::ReadFile(folder / "savegame.json")).at("SaveData100"));
    }
}
