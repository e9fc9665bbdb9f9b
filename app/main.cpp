#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/Demo.h"
#include "app/Options.h"
#include "app/Play.h"
#include "app/Sim.h"

namespace {

constexpr const char* kUsage =
    "Usage: brickhaul [command] [options]\n"
    "\n"
    "Commands:\n"
    "  play          open the window and play (the default); without a display it says so\n"
    "                and exits with code 3\n"
    "  demo          boot headless into \"Main\" and play the level by itself, printing\n"
    "                each tap and its outcome (takes the game options)\n"
    "  sim           run the game headless at 1/60 s per frame, driven by commands from\n"
    "                --script FILE or standard input, one per line:\n"
    "                  wait S | frames N | tap X Y | tap-brick ID | tap-buy K | click NAME |\n"
    "                  pause | resume | state | log | quit\n"
    "\n"
    "Game options (play, sim, demo):\n"
    "  --levels DIR              play the level files in DIR instead of the shipped ones\n"
    "  --level N                 start at level number N\n"
    "  --save PATH               keep the save file at PATH\n"
    "  --stack-rule RULE         Three, Across or FillPlus\n"
    "  --seed S                  seed of the random source (default 1)\n"
    "  --size WxH                screen size in pixels (sim: default 1080x1920); play: the\n"
    "                            window's size in points (default 540x960)\n"
    "  --script FILE             sim: read the commands from FILE; play: run the commands in\n"
    "                            FILE in the window once the level is up, each tap a mouse\n"
    "                            click through the window's event queue, then quit (with\n"
    "                            --screenshot: write the last frame first); tap X Y is in\n"
    "                            drawable pixels from the bottom-left, as in sim\n"
    "\n"
    "Play options:\n"
    "  --screenshot PATH         write a PNG of the last frame and quit: after --after seconds\n"
    "                            or at the end of the --script\n"
    "  --after SECONDS           game time to run once the level is up, before the screenshot\n"
    "                            (default 0: one frame); not with --script, which waits itself\n"
    "  --scene FILE              show a scene file instead of the game (for looking at the renderer)\n"
    "  --font FILE               the font for all text (default: DejaVu Sans from the system)\n"
    "\n"
    "Options:\n"
    "  -h, --help    show this help and exit\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "brickhaul: %s\nTry 'brickhaul --help' for usage.\n", message.c_str());
    return 2;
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
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    const std::vector<std::string_view> rest(args.begin() + static_cast<long>(first), args.end());
    if (command == "demo") {
        brickhaul::ParsedOptions options;
        std::string error;
        if (!brickhaul::ParseGameOptions(rest, false, options, error)) return UsageError(error);
        return brickhaul::RunDemo(options);
    }
    if (command == "play") {
        brickhaul::PlayOptions play;
        play.parsed.game.screenWidth = 540;
        play.parsed.game.screenHeight = 960;
        std::vector<std::string_view> gameArgs;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] != "--scene" && rest[i] != "--font") {
                gameArgs.push_back(rest[i]);
                continue;
            }
            if (i + 1 >= rest.size()) return UsageError("option '" + std::string(rest[i]) + "' needs a value");
            (rest[i] == "--scene" ? play.scene : play.font) = std::string(rest[i + 1]);
            ++i;
        }
        std::string error;
        if (!brickhaul::ParseGameOptions(gameArgs, true, play.parsed, error, true)) return UsageError(error);
        if (!play.parsed.script.empty() && std::find(gameArgs.begin(), gameArgs.end(), "--after") != gameArgs.end()) {
            return UsageError("--after does not go with --script: wait in the script");
        }
        if (!play.parsed.script.empty() && !play.scene.empty()) {
            return UsageError("--script plays the game, not a --scene");
        }
        return brickhaul::RunPlay(play);
    }
    if (command == "sim") {
        brickhaul::ParsedOptions options;
        std::string error;
        if (!brickhaul::ParseGameOptions(rest, true, options, error)) return UsageError(error);
        return brickhaul::RunSim(options);
    }
    return UsageError("unknown command '" + std::string(command) + "'");
}
