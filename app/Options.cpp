/*
 * Turns the command line into ParsedOptions and writes the help text, both from the same tables.
 * OptionTable ties each option's name to the commands that take it, its help and a function that
 * checks and stores its value; several of these functions come from small factories bound to a
 * member pointer. ParseOptions finds the row, gets the value and calls that function, stopping at
 * the first error with a text for the player. HelpText walks the same rows, so an option added to
 * the table is both parsed and listed.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/StdCompat.h"
#include "game/SaveCode.h"
#include "game/CalendarDay.h"

#ifndef BRICKHAUL_VERSION
#error "BRICKHAUL_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace brickhaul {
namespace {

// Each command is a bit and a set of commands a mask; an option belongs to a command when the two
// share a bit.
constexpr unsigned kGame = kPlay | kSim | kDemo;
constexpr unsigned kLevelFiles = kGame | kLevels;

// The whole text has to be the number: "12px" fails because from_chars stops before the end, and
// so do an empty text, a leading space or plus sign, and a number too large for long long. `out`
// changes only on success.
bool ParseInt(std::string_view text, long long min, long long max, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// A value stored as it is.
template <typename Field>
auto Text(Field ParsedOptions::*field) {
    // The member pointer is captured by value, so the function stays usable after Text has
    // returned.
    return [field](std::string_view v, ParsedOptions& out, std::string&) {
        out.*field = Field(v);
        return true;
    };
}

// Like Text, for the path members of the nested GameOptions; whether the path exists is not looked
// at here.
template <typename Field>
auto GameText(Field content::GameOptions::*field) {
    return [field](std::string_view v, ParsedOptions& out, std::string&) {
        out.game.*field = std::filesystem::path(v);
        return true;
    };
}

// --level, --from, --to: a level number. Levels count from 1: a number below it names no level.
bool ReadLevelNumber(std::string_view v, std::string_view name, std::optional<int>& slot, std::string& error) {
    long long n = 0;
    // Read over the whole range of int first, so that 0 or -3 gets the message about numbers from
    // 1 below and not the one about whole numbers.
    if (!ParseInt(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) {
        error = std::string(name) + " needs a whole number, not '" + std::string(v) + "'";
        return false;
    }
    if (n < 1) {
        error = std::string(name) + " needs a level number from 1, not '" + std::string(v) + "'";
        return false;
    }
    slot = static_cast<int>(n);
    return true;
}

// A function of its own, because `level` sits in out.game, where LevelNumber's pointer to a member
// of ParsedOptions cannot reach.
bool Level(std::string_view v, ParsedOptions& out, std::string& error) {
    return ReadLevelNumber(v, "--level", out.game.level, error);
}

// Only the pointer `name` is kept, so the text must live as long as the table; the callers pass
// string literals.
auto LevelNumber(std::optional<int> ParsedOptions::*field, const char* name) {
    return [field, name](std::string_view v, ParsedOptions& out, std::string& error) {
        return ReadLevelNumber(v, name, out.*field, error);
    };
}

// A whole number from `lo` to `hi`.
template <typename Field>
auto WholeNumber(Field ParsedOptions::*field, const char* name, long long lo, long long hi) {
    return [field, name, lo, hi](std::string_view v, ParsedOptions& out, std::string& error) {
        long long n = 0;
        if (!ParseInt(v, lo, hi, n)) {
            error = std::string(name) + " needs a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi) + ", not '" + std::string(v) + "'";
            return false;
        }
        // The cast checks nothing, so the limits given for an option must fit its Field; ParseInt
        // has already held n between them.
        out.*field = static_cast<Field>(n);
        return true;
    };
}

bool StackRule(std::string_view v, ParsedOptions& out, std::string& error) {
    // Inside this function its own name hides the enum's, hence the leading ::. The match is
    // exact: "three" is refused.
    if (v == "Three") out.game.stackRule = ::StackRule::Three;
    else if (v == "Across") out.game.stackRule = ::StackRule::Across;
    else if (v == "FillPlus") out.game.stackRule = ::StackRule::FillPlus;
    else {
        error = "--stack-rule is one of Three, Across, FillPlus, not '" + std::string(v) + "'";
        return false;
    }
    return true;
}

// The upper limit is the largest 32-bit value, so the cast loses nothing, and -1 is refused
// instead of wrapping round to it.
bool Seed(std::string_view v, ParsedOptions& out, std::string& error) {
    long long n = 0;
    if (!ParseInt(v, 0, std::numeric_limits<std::uint32_t>::max(), n)) {
        error = "--seed needs a whole number from 0 to 4294967295, not '" + std::string(v) + "'";
        return false;
    }
    out.game.seed = static_cast<std::uint32_t>(n);
    return true;
}

// Checked here, so that a bad code stops the start with the reason and the save is never touched.
bool LoadCode(std::string_view v, ParsedOptions& out, std::string& error) {
    // The decoded progress is thrown away; only the text of the code is kept in the options.
    nlohmann::json scratch = nlohmann::json::object();
    if (!SaveCode::Decode(v, scratch, error)) {
        error = "--load-code: " + error;
        return false;
    }
    out.game.loadCode = std::string(v);
    return true;
}

bool Date(std::string_view v, ParsedOptions& out, std::string& error) {
    out.game.day = CalendarDay::Parse(v);
    if (!out.game.day || *out.game.day < 0) {
        // The day was stored before it was checked, so a refused one, such as a day before 1970,
        // is taken out again.
        out.game.day.reset();
        error = "--date needs a date from 1970-01-01 on as YYYY-MM-DD, not '" + std::string(v) + "'";
        return false;
    }
    return true;
}

bool Size(std::string_view v, ParsedOptions& out, std::string& error) {
    // Splits at the first x. A second one lands in the height and is refused there: "1x2x3" fails
    // on "2x3".
    const auto x = v.find('x');
    long long w = 0, h = 0;
    // The npos test has to come first: without an x, x + 1 would wrap to 0 and "500" would pass as
    // 500 by 500. Width and height are both read before either is stored.
    if (x == std::string_view::npos || !ParseInt(v.substr(0, x), 1, 16384, w) ||
        !ParseInt(v.substr(x + 1), 1, 16384, h)) {
        error = "--size needs WIDTHxHEIGHT in pixels, such as 1080x1920, not '" + std::string(v) + "'";
        return false;
    }
    out.game.screenWidth = static_cast<int>(w);
    out.game.screenHeight = static_cast<int>(h);
    return true;
}

bool Shadows(std::string_view v, ParsedOptions& out, std::string& error) {
    if (v != "on" && v != "off") {
        error = "--shadows is on or off, not '" + std::string(v) + "'";
        return false;
    }
    // Only the two words get this far, so whatever is not "on" is "off".
    out.shadows = v == "on";
    return true;
}

bool Msaa(std::string_view v, ParsedOptions& out, std::string& error) {
    long long n = 0;
    // The range alone would let 1, 3, 5, 6 and 7 through, hence the list of counts after it.
    if (!ParseInt(v, 0, 8, n) || (n != 0 && n != 2 && n != 4 && n != 8)) {
        error = "--msaa is 0, 2, 4 or 8, not '" + std::string(v) + "'";
        return false;
    }
    out.msaa = static_cast<int>(n);
    return true;
}

// A file to write, stored as it is; an empty path is refused.
auto OutputFile(std::string ParsedOptions::*field, std::string_view option) {
    return [field, option](std::string_view v, ParsedOptions& out, std::string& error) {
        // An empty value can come from "--screenshot=". ParseOptions takes an empty path to mean
        // that the option was not given, so storing it would drop the option without a word.
        if (v.empty()) {
            error = std::string(option) + " needs a file path";
            return false;
        }
        out.*field = std::string(v);
        return true;
    };
}

bool After(std::string_view v, ParsedOptions& out, std::string& error) {
    double seconds = -1.0;
    auto [end, ec] = engine::FromChars(v.data(), v.data() + v.size(), seconds);
    // isfinite is needed beside the limits: every comparison with NaN is false, so a NaN would
    // pass both of them.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(seconds) || seconds < 0.0 ||
        seconds > 3600.0) {
        error = "--after needs seconds from 0 to 3600, not '" + std::string(v) + "'";
        return false;
    }
    out.after = seconds;
    // 0 is a valid time, so the value alone cannot tell whether the option was given; ParseOptions
    // looks at this flag.
    out.afterGiven = true;
    return true;
}

// The same checks as in After, except that 0 is refused and the upper limit is 86400, one day.
bool MaxSeconds(std::string_view v, ParsedOptions& out, std::string& error) {
    double seconds = -1.0;
    auto [end, ec] = engine::FromChars(v.data(), v.data() + v.size(), seconds);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(seconds) || seconds <= 0.0 ||
        seconds > 86400.0) {
        error = "--max-seconds needs seconds above 0, at most 86400, not '" + std::string(v) + "'";
        return false;
    }
    out.maxSeconds = seconds;
    return true;
}

struct CommandSpec {
    std::string_view name;
    unsigned bit;  // 0 for a command that takes no options
    std::string_view help;
};

// The help lists the commands in this order. A new command that takes options also needs its bit
// in the list inside GroupHeading, or its name is left out of the headings.
constexpr CommandSpec kCommands[] = {
    {"play", kPlay,
     "open the window and play (the default); without a display it says so\n"
     "and exits with code 3"},
    {"demo", kDemo,
     "boot headless into \"Main\" and play the level by itself, printing\n"
     "each tap and its outcome (takes the game options)"},
    {"sim", kSim,
     "run the game headless at 1/60 s per frame, driven by commands from\n"
     "--script FILE or standard input, one per line:\n"
     "  wait S | frames N | tap X Y | tap-brick ID | tap-buy K | click NAME |\n"
     "  resize WxH | pause | resume | state | log | save-code | load-code CODE |\n"
     "  quit ('#' starts a comment)"},
    {"levels", kLevels,
     "analyse levels, one JSON object a line: can each be won and lost, a\n"
     "winning order, how often random and rule-of-thumb players win;\n"
     "a faulty level file prints its faults and exits with code 1"},
    {"help", 0, "show this help and exit"},
};

// Appends "  <head>" and `help`, the help at `column` with every line after the first indented to it.
// (Built by appending: g++ 12 at -O3 warns falsely about "literal" + std::string.)
void AppendHelp(std::string& out, std::string_view head, std::size_t column, std::string_view help) {
    out += "  ";
    out += head;
    // Two spaces are already out, so "play" at column 16 gets 16 - 4 - 2 = 10 more. A head that
    // reaches the column gets a single space; comparing before subtracting keeps the unsigned
    // difference from wrapping.
    out.append(head.size() + 2 < column ? column - head.size() - 2 : 1, ' ');
    std::size_t start = 0;
    // Takes one line of help per turn. The last has no newline after it and ends the loop before
    // the indent, so an entry ends in exactly one newline.
    while (true) {
        const std::size_t nl = help.find('\n', start);
        out += help.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        out += '\n';
        if (nl == std::string_view::npos) break;
        start = nl + 1;
        out.append(column, ' ');
    }
}

// Wants a single bit: a mask such as kGame matches no row and gives an empty name.
std::string_view CommandName(unsigned bit) {
    for (const CommandSpec& c : kCommands) {
        if (c.bit == bit) return c.name;
    }
    return {};
}

// "Game options (play, sim, demo)", "Play options", "Options of play and sim".
std::string GroupHeading(unsigned commands) {
    if (commands == kGame) return "Game options (play, sim, demo)";
    std::vector<std::string_view> names;
    // Names come out in the order of this list, not in that of the bits or of kCommands.
    for (unsigned bit : {kPlay, kSim, kDemo, kLevels}) {
        if (bit & commands) names.push_back(CommandName(bit));
    }
    if (names.size() == 1) {
        std::string out(names[0]);
        // Moves the first letter to upper case by its distance in ASCII, 'p' - 'a' + 'A' being
        // 'P'. This needs names that start with a lower-case letter, as those in kCommands do.
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
        return out + " options";
    }
    std::string out = "Options of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // "and" goes before the last name and a comma before the others: kLevelFiles becomes
        // "Options of play, sim, demo and levels".
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

}  // namespace

// Built on the first call and kept until exit, so a pointer to a row, as ParseOptions holds one,
// stays valid. The order of the rows is their order in the help.
const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> table = {
        {"--levels", "DIR", kLevelFiles, "play the level files in DIR instead of the shipped ones", GameText(&content::GameOptions::levelsDir)},
        {"--level", "N", kLevelFiles, "start at level number N (levels: analyse level N)", Level},
        {"--load-code", "CODE", kPlay | kSim, "put the progress of a save code (pause > Save code) in the save", LoadCode},
        {"--save", "PATH", kGame,
         "keep the save file at PATH; without it sim and demo play on a\n"
         "temporary save removed at exit, and play keeps the player's own", GameText(&content::GameOptions::savePath)},
        {"--stack-rule", "RULE", kLevelFiles, "Three, Across or FillPlus", StackRule},
        {"--seed", "S", kLevelFiles, "seed of the random source (default 1)", Seed},
        {"--date", "YYYY-MM-DD", kGame, "take this day (UTC) as today: the daily level and its streak", Date},
        {"--size", "WxH", kGame,
         "screen size in pixels (sim, demo: default 1080x1920); play: the\n"
         "window's size in points (default 540x960)", Size},
        {"--audio-out", "FILE", kGame,
         "write the game's sound to FILE as a 16-bit 48 kHz mono WAV, one\n"
         "second of sound per second of game time (play: instead of the\n"
         "sound device)", OutputFile(&ParsedOptions::audioOut, "--audio-out")},
        {"--shadows", "on|off", kGame, "draw the sun's shadows or not (default: as the Quality setting)", Shadows},
        {"--msaa", "N", kGame,
         "multisample the picture's edges with N samples, 0, 2, 4 or 8 (the\n"
         "device's most where it has fewer; default: as the Quality setting)", Msaa},
        {"--script", "FILE", kPlay | kSim,
         "sim: read the commands from FILE; play: run the commands in\n"
         "FILE in the window once the level is up, each tap a mouse\n"
         "click through the window's event queue, then quit (with\n"
         "--screenshot: write the last frame first); tap X Y is in\n"
         "drawable pixels from the bottom-left, as in sim", Text(&ParsedOptions::script)},
        {"--screenshot", "PATH", kPlay,
         "write a PNG of the last frame and quit: after --after seconds\n"
         "or at the end of the --script", OutputFile(&ParsedOptions::screenshot, "--screenshot")},
        {"--after", "SECONDS", kPlay,
         "game time to run once the level is up, before the screenshot\n"
         "(default 0: one frame); not with --script, which waits itself", After},
        {"--scene", "FILE", kPlay, "show a scene file instead of the game (for looking at the renderer)", Text(&ParsedOptions::scene)},
        {"--from", "N", kLevels, "the first level number to analyse", LevelNumber(&ParsedOptions::from, "--from")},
        {"--to", "M", kLevels, "the last level number to analyse", LevelNumber(&ParsedOptions::to, "--to")},
        {"--plays", "K", kLevels, "seeded random and rule-of-thumb players per level (default 1000)",
         WholeNumber(&ParsedOptions::plays, "--plays", 0, 1000000)},
        {"--jobs", "N", kLevels, "levels analysed at once, each in a process of its own (default: one per core)",
         WholeNumber(&ParsedOptions::jobs, "--jobs", 1, 1024)},
        {"--max-states", "N", kLevels,
         "states each search of a level may keep (default 2500000); past\n"
         "it the answer is incomplete (\"complete\": false)",
         WholeNumber(&ParsedOptions::maxStates, "--max-states", 1, 1'000'000'000)},
        {"--max-seconds", "S", kLevels, "seconds the searches of one level may take together (default 6)", MaxSeconds},
        {"--export", "FILE", kLevels, "write the --level N as a level file in the shipped format",
         Text(&ParsedOptions::exportPath)},
        {"--plot", "FILE", kLevels, "write the curve of the levels --from N --to M as an SVG: each level's\n"
         "difficulty, the generator's target and the bricks", Text(&ParsedOptions::plotPath)},
        {"--font", "FILE", kPlay, "the font for body text (default: DejaVu Sans from the system)", Text(&ParsedOptions::font)},
        {"--frame-stats", "FILE", kPlay,
         "write {\"t\", \"framesRun\", \"framesDrawn\"} to FILE once a second and\n"
         "at the end: frames run, and those of them drawn (a still scene\n"
         "draws none)", OutputFile(&ParsedOptions::frameStats, "--frame-stats")},
    };
    return table;
}

// 0 stands both for an unknown name and for a command without options such as "help", so a caller
// that cares must tell the two apart itself.
unsigned CommandBit(std::string_view name) {
    for (const CommandSpec& c : kCommands) {
        if (c.name == name) return c.bit;
    }
    return 0;
}

// `command` is tested against the mask of each row. On failure `out` still holds the options read
// before the bad one, so it is not to be used then.
bool ParseOptions(unsigned command, const std::vector<std::string_view>& args, ParsedOptions& out,
                  std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Split at the first '=', so the value may hold more of them: "--save=a=b" stores "a=b".
        // "--save=" gives an empty value, which is not the same as none.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const OptionRow* row = nullptr;
        // Rows of other commands do not count, so --after given to sim is reported as unknown.
        // There is no break: if two rows matched, the later would win.
        for (const OptionRow& o : OptionTable()) {
            if (o.name == name && (o.commands & command)) row = &o;
        }
        if (!row) {
            error = arg.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                         : "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                error = "option '" + std::string(name) + "' needs a value";
                return false;
            }
            // The next argument is taken as it stands, even when it looks like an option:
            // "--script --scene" reads "--scene" as the file name. Stepping `i` keeps it from
            // being parsed a second time.
            value = args[++i];
        }
        // An option given twice is applied twice, and the later value replaces the earlier.
        if (!row->apply(*value, out, error)) return false;
    }
    // Rules about pairs of options wait until all arguments are read, so that the order on the
    // command line does not matter.
    if (out.afterGiven && out.screenshot.empty()) {
        error = "--after goes with --screenshot";
        return false;
    }
    if (out.afterGiven && !out.script.empty()) {
        error = "--after does not go with --script: wait in the script";
        return false;
    }
    if (!out.script.empty() && !out.scene.empty()) {
        error = "--script plays the game, not a --scene";
        return false;
    }
    return true;
}

std::string HelpText() {
    std::string out = "Usage: brickhaul [command] [options]\n\nCommands:\n";
    for (const CommandSpec& c : kCommands) AppendHelp(out, c.name, 16, c.help);
    // Options are listed in table order, grouped by the commands that take them.
    std::vector<unsigned> groups;
    // Whole masks are compared, not single bits: kGame and kLevelFiles form two groups although
    // they share three commands. Groups keep the order in which the table first names them.
    for (const OptionRow& o : OptionTable()) {
        if (std::find(groups.begin(), groups.end(), o.commands) == groups.end()) groups.push_back(o.commands);
    }
    for (unsigned group : groups) {
        out += '\n';
        out += GroupHeading(group);
        out += ":\n";
        for (const OptionRow& o : OptionTable()) {
            if (o.commands == group) {
                // "--level N" has 9 characters, so AppendHelp puts 28 - 9 - 2 = 17 spaces before
                // its help.
                std::string head(o.name);
                head += ' ';
                head += o.value;
                AppendHelp(out, head, 28, o.help);
            }
        }
    }
    out += "\nEvery option takes its value as --opt VALUE or --opt=VALUE.\n\nOptions:\n";
    // These two are written by hand because they have no row. ParseOptions would call them
    // unknown, so they have to be dealt with before it runs.
    AppendHelp(out, "-h, --help", 28, "show this help and exit");
    AppendHelp(out, "-V, --version", 28, "print the name and version and exit");
    return out;
}

// The macro has to be a string literal, since it is appended to a std::string as text.
std::string VersionText() { return std::string("brickhaul ") + BRICKHAUL_VERSION; }

}  // namespace brickhaul
