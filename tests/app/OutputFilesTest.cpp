#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PlayHarness.h"
#include "support/Files.h"

// What the tools write (an exported level, the sound, a screenshot, their standard output) either reaches
// storage whole or fails the run with an error naming it, and leaves no partial file.
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int code = -1;
    std::string output;  // standard output and standard error together
};

// Runs the game's binary with `args` (shell words); with `maxFileBytes`, every regular file it writes is cut
// off there, the write failing as on a full disk.
ToolRun Brickhaul(const std::string& args, long maxFileBytes, const fs::path& folder) {
    const fs::path out = folder / "output.txt";
    const fs::path script = folder / "run.sh";
    std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                       "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 60 ";
    if (maxFileBytes > 0) line += "prlimit --fsize=" + std::to_string(maxFileBytes) + " ";
    line += "'" + std::string(std::getenv("BRICKHAUL_BIN")) + "' " + args;
    // Past the limit a write fails instead of stopping the process; what the run says goes through a pipe,
    // which the limit does not hold back.
    play_harness::WriteFile(script, "trap '' XFSZ\n" + line + " </dev/null 2>&1 | cat >'" + out.string() +
                                        "'\nexit ${PIPESTATUS[0]}\n");
    const int status = std::system(("bash '" + script.string() + "'").c_str());
    ToolRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = testing_support::ReadFile(out);
    fs::remove(out);
    fs::remove(script);
    return run;
}

}  // namespace

TEST(OutputFiles, AWriteThatFailsOnTheWayFailsTheRunAndLeavesNoPartialFile) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const testing_support::ScratchFolder folder;
    const std::string save = " --save '" + (folder.path() / "savegame.json").string() + "'";
    const std::string scene = (fs::path(BRICKHAUL_TESTS_DIR) / "app" / "scenes" / "box_and_image.json").string();
    fs::create_directories(folder.path() / "s");
    play_harness::WriteFile(folder.path() / "s" / "script.txt", "wait 1\n");
    struct Case {
        const char* name;
        std::string args;  // PATH stands for the file written
        long cutAt;        // bytes a regular file gets before the disk is "full"
    };
    const Case cases[] = {
        {"--export", "levels --level 2 --export PATH", 100},
        {"--audio-out", "sim --script '" + (folder.path() / "s" / "script.txt").string() + "'" + save + " --audio-out PATH",
         20000},
        {"--screenshot", "play --scene '" + scene + "' --after 0.1 --size 120x200 --screenshot PATH", 200},
        {"--frame-stats",
         "play --script '" + (folder.path() / "s" / "script.txt").string() + "'" + save +
             " --size 120x200 --frame-stats PATH",
         10},
    };
    for (const Case& c : cases) {
        for (const bool device : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (device ? " to /dev/full" : " to a file on a full disk"));
            const fs::path path = device ? fs::path("/dev/full") : folder.path() / "out.bin";
            std::string args = c.args;
            args.replace(args.find("PATH"), 4, "'" + path.string() + "'");
            const ToolRun run = Brickhaul(args, device ? 0 : c.cutAt, folder.path());
            if (run.code == play_harness::kNoDisplay) GTEST_SKIP() << "no OpenGL for the offscreen driver here";
            EXPECT_NE(run.code, 0) << run.output;
            EXPECT_NE(run.output.find(path.string()), std::string::npos) << run.output;
            EXPECT_FALSE(fs::exists(folder.path() / "out.bin")) << "the partial file is removed";
        }
        // The same write with room for it goes through.
        std::string args = c.args;
        args.replace(args.find("PATH"), 4, "'" + (folder.path() / "out.bin").string() + "'");
        const ToolRun fine = Brickhaul(args, 0, folder.path());
        EXPECT_EQ(fine.code, 0) << fine.output;
        EXPECT_GT(fs::file_size(folder.path() / "out.bin"), static_cast<std::uintmax_t>(c.cutAt));
        fs::remove(folder.path() / "out.bin");
    }
}

TEST(OutputFiles, StandardOutputThatCannotBeWrittenFailsTheRun) {
    if (!std::getenv("BRICKHAUL_BIN")) GTEST_SKIP() << "BRICKHAUL_BIN is not set (run through ctest)";
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::string bin = std::getenv("BRICKHAUL_BIN");
    const int status = std::system(("'" + bin + "' levels --level 2 --plays 5 >/dev/full 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}
