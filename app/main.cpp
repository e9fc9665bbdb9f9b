#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/Demo.h"
#include "app/Levels.h"
#include "app/Options.h"
#include "app/Play.h"
#include "app/Sim.h"
#include "content/DataDir.h"
#include "engine/audio/Audio.h"
#include "engine/core/InputText.h"

namespace {

int UsageError(const std::string& message) {
    std::fprintf(stderr, "brickhaul: %s\nTry 'brickhaul --help' for usage.\n", engine::ShowableText(message).c_str());
    return 2;
}

// sim and demo are for trying things out: without --save they play on a save of their own in a fresh
// temporary folder, removed when the run ends, so that they never change the player's progress.
class TemporarySave {
public:
    explicit TemporarySave(content::GameOptions& game) {
        if (game.savePath) return;
        // A signal between making the folder and knowing its name would leave it behind: they wait.
        sigset_t ending, before;
        sigemptyset(&ending);
        for (int signal : kEndingSignals) sigaddset(&ending, signal);
        sigprocmask(SIG_BLOCK, &ending, &before);
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "brickhaul-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) {
            std::fprintf(stderr, "brickhaul: cannot make a temporary folder for the save: %s\n",
                         std::strerror(errno));
            failed_ = true;
        } else {
            dir_ = pattern;
            game.savePath = dir_ / "savegame.json";
            RemoveOnSignal(dir_, *game.savePath);
        }
        sigprocmask(SIG_SETMASK, &before, nullptr);
    }
    ~TemporarySave() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TemporarySave(const TemporarySave&) = delete;
    TemporarySave& operator=(const TemporarySave&) = delete;
    bool failed() const { return failed_; }

private:
    static constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

    // An interactive sim is often ended with Ctrl-C: the save and its lock go then too. Only unlink and rmdir
    // may run in a signal handler, so the names are ready beforehand. The save's write holds these signals
    // back until it is done, so no temporary file of it is left to find.
    static void RemoveOnSignal(const std::filesystem::path& dir, const std::filesystem::path& save) {
        static std::string names[3];
        names[0] = save.string();
        names[1] = save.string() + ".lock";
        names[2] = dir.string();
        static const char* paths[3] = {names[0].c_str(), names[1].c_str(), names[2].c_str()};
        for (int signal : kEndingSignals) {
            std::signal(signal, [](int caught) {
                ::unlink(paths[0]);
                ::unlink(paths[1]);
                ::rmdir(paths[2]);
                std::signal(caught, SIG_DFL);
                std::raise(caught);
            });
        }
    }

    std::filesystem::path dir_;
    bool failed_ = false;
};

// --audio-out: the mix goes to the file from the first frame to the last.
class SoundFile {
public:
    explicit SoundFile(const std::string& path) : path_(path) {
        if (path_.empty()) return;
        std::string error;
        if (!engine::Audio::StartRecording(path_, error)) {
            std::fprintf(stderr, "brickhaul: %s\n", engine::ShowableText(error).c_str());
            failed_ = true;
        }
    }
    // False, said on standard error, when the file could not be written.
    bool Finish() {
        if (path_.empty() || failed_) return !failed_;
        if (engine::Audio::StopRecording()) return true;
        std::fprintf(stderr, "brickhaul: writing the sound file '%s' failed\n", engine::ShowableText(path_).c_str());
        return false;
    }
    bool failed() const { return failed_; }

private:
    std::string path_;
    bool failed_ = false;
};

// What a command printed is part of its work: output that did not reach its file (a full disk) fails the run.
int OutputWritten(int code) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout)) return code;
    std::fprintf(stderr, "brickhaul: cannot write the standard output%s%s\n", flushed ? "" : ": ",
                 flushed ? "" : std::strerror(errno));
    return code != 0 ? code : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string_view command = "play";
    std::size_t first = 0;
    if (!args.empty() && !args[0].starts_with("-")) {
        command = args[0];
        first = 1;
    }
    for (std::size_t i = first; i < args.size(); ++i) {
        if (args[i] == "-h" || args[i] == "--help") {
            std::fputs(brickhaul::HelpText().c_str(), stdout);
            return 0;
        }
        if (args[i] == "-V" || args[i] == "--version") {
            std::puts(brickhaul::VersionText().c_str());
            return 0;
        }
    }
    if (command == "help") {
        std::fputs(brickhaul::HelpText().c_str(), stdout);
        return 0;
    }
    const unsigned bit = brickhaul::CommandBit(command);
    if (bit == 0) return UsageError("unknown command '" + std::string(command) + "'");
    const std::vector<std::string_view> rest(args.begin() + static_cast<long>(first), args.end());

    brickhaul::ParsedOptions options;
    if (bit == brickhaul::kPlay) {
        options.game.screenWidth = 540;
        options.game.screenHeight = 960;
    }
    std::string error;
    if (!brickhaul::ParseOptions(bit, rest, options, error)) return UsageError(error);

    // Said here, plainly: inside the game a missing data folder only shows as a level list with nothing in it.
    if (!options.game.levelsDir && options.scene.empty()) {
        std::error_code ec;
        const std::filesystem::path data = content::DataDir();
        if (!std::filesystem::is_directory(data / "levels", ec)) {
            std::fprintf(stderr,
                         "brickhaul: the game's data folder %s has no levels: install the game (cmake --install), "
                         "or set BRICKHAUL_DATA_DIR to its data folder\n",
                         engine::ShowableText(data.string()).c_str());
            return 1;
        }
    }

    if (bit == brickhaul::kLevels) return OutputWritten(brickhaul::RunLevels(options));
    SoundFile sound(options.audioOut);
    if (sound.failed()) return 1;
    int code = 0;
    if (bit == brickhaul::kPlay) {
        brickhaul::PlayOptions play;
        play.parsed = options;
        play.scene = options.scene;
        play.font = options.font;
        code = brickhaul::RunPlay(play);
    } else {
        TemporarySave save(options.game);
        if (save.failed()) return 1;
        code = bit == brickhaul::kSim ? brickhaul::RunSim(options) : brickhaul::RunDemo(options);
    }
    return OutputWritten(sound.Finish() || code != 0 ? code : 1);
}
