#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameOptions.h"

namespace brickhaul {

// The commands of the executable, as bits so that an option can name every command that takes it.
enum Command : unsigned {
    kPlay = 1u << 0,
    kSim = 1u << 1,
    kDemo = 1u << 2,
    kLevels = 1u << 3,
};

// Everything the command line can set. A new option is a field here and one row in the table (Options.cpp).
struct ParsedOptions {
    content::GameOptions game;
    std::string script;  // --script FILE (sim and play)
    // play only: --screenshot PATH --after SECONDS draws SECONDS of game time, writes the last frame, quits.
    std::string screenshot;
    double after = 0.0;
    bool afterGiven = false;
    std::string scene;  // play --scene FILE
    std::string font;   // play --font FILE
    std::string frameStats;  // play --frame-stats FILE: frames run and drawn, once a second and at the end
    std::string audioOut;  // --audio-out FILE: the game's mix as a WAV, in step with game time
    // --shadows on|off, --msaa 0|2|4|8: the picture's parts held whatever the "Quality" setting says (unset:
    // the setting's). sim and demo draw nothing, and take them so that one command line serves every command.
    std::optional<bool> shadows;
    std::optional<int> msaa;
    // levels: the numbers to analyse (none: every level file), players per kind, the file to export to.
    std::optional<int> from, to;
    int plays = 1000;
    std::string exportPath;
    std::string plotPath;  // levels --plot FILE: the curve of from..to as an SVG
    int jobs = 0;  // levels --jobs N: worker processes; 0 for one per core
    // levels: what the search of one level may spend (the solver's defaults unless given).
    std::optional<long long> maxStates;
    std::optional<double> maxSeconds;
};

// One row of the option table: the parser, the help text and the commands' checks all read it.
struct OptionRow {
    std::string_view name;   // "--level"
    std::string_view value;  // the value's name in the help ("N"); every option in the table takes a value
    unsigned commands;       // the Command bits of the commands that take it
    std::string_view help;   // one line, or several separated by '\n'
    // Stores the value; false with `error` set for a bad one.
    std::function<bool(std::string_view value, ParsedOptions& out, std::string& error)> apply;
};

const std::vector<OptionRow>& OptionTable();

// The command `name` ("play", "sim", "demo") as a Command bit, or 0 for none of them.
unsigned CommandBit(std::string_view name);

// Reads the options of `command` (a Command bit), each as `--opt value` or `--opt=value`. Options of other
// commands, unknown options and bad values are errors: false with `error` set. `out` keeps its defaults for
// whatever the arguments leave out.
bool ParseOptions(unsigned command, const std::vector<std::string_view>& args, ParsedOptions& out,
                  std::string& error);

// The whole of `brickhaul --help`, generated from the command list and the option table.
std::string HelpText();

// "brickhaul x.y.z", for --version.
std::string VersionText();

}  // namespace brickhaul
