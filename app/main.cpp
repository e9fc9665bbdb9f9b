#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/Demo.h"
#include "app/Options.h"
#include "app/Sim.h"

namespace {

constexpr const char* kUsage =
    "Usage: brickhaul [command] [options]\n"
    "\n"
    "Commands:\n"
    "  demo          boot headless into \"Main\" and play the level by itself, printing\n"
    "                each tap and its outcome (takes the game options)\n"
    "  sim           run the game headless at 1/60 s per frame, driven by commands from\n"
    "                --script FILE or standard input, one per line:\n"
    "                  wait S | frames N | tap X Y | tap-brick ID | tap-buy K | click NAME |\n"
    "                  pause | resume | state | log | quit\n"
    "\n"
    "Game options (sim, demo):\n"
    "  --levels DIR              play the level files in DIR instead of the shipped ones\n"
    "  --level N                 start at level number N\n"
    "  --save PATH               keep the save file at PATH\n"
    "  --stack-rule RULE         Three, Across or FillPlus\n"
    "  --seed S                  seed of the random source (default 1)\n"
    "  --size WxH                screen size in pixels (default 1080x1920)\n"
    "  --script FILE             read sim commands from FILE\n"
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
    std::string_view command = "demo";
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
    if (command == "sim") {
        brickhaul::ParsedOptions options;
        std::string error;
        if (!brickhaul::ParseGameOptions(rest, true, options, error)) return UsageError(error);
        return brickhaul::RunSim(options);
    }
    return UsageError("unknown command '" + std::string(command) + "'");
}
