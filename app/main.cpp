#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/Demo.h"

namespace {

constexpr const char* kUsage =
    "Usage: brickhaul [command] [options]\n"
    "\n"
    "Commands:\n"
    "  demo          boot headless through the boot scene into \"Main\", enter the game mode\n"
    "                and print what happened (the default for now)\n"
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
        return UsageError(args[i].starts_with("-") ? "unknown option '" + std::string(args[i]) + "'"
                                                   : "unexpected argument '" + std::string(args[i]) + "'");
    }
    if (command == "demo") return brickhaul::RunDemo();
    return UsageError("unknown command '" + std::string(command) + "'");
}
