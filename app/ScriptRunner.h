#pragma once
#include <cstddef>
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/ScriptHost.h"

namespace brickhaul {

// The command language of `sim` and `play --script`, one command a line ('#' starts a comment):
//   wait S | frames N | tap X Y | tap-brick ID | tap-buy K | click NAME | resize WxH | pause | resume | state |
//   log | save-code | load-code CODE | quit
// Frames and taps go to the host; state and log print one JSON object a line on standard output, as does
// every error ({"error": ...}), after which the script goes on. An error quotes at most an excerpt of the
// command. One `wait` or `frames` runs at most MaxFrames frames (an hour of game time): a longer, negative or
// non-finite one is an error and runs nothing.
class ScriptRunner {
public:
    static constexpr long long MaxFrames = 60LL * 60 * 60;
    static constexpr double MaxWaitSeconds = MaxFrames / 60.0;

    // The answers go to `out`.
    explicit ScriptRunner(ScriptHost& host, std::FILE* out = stdout) : host_(host), out_(out) {}

    // One line split into words; empty for blank lines and comments.
    static std::vector<std::string> Split(const std::string& line);

    // Runs frames until the game started with content::StartGame is up. False, with the error printed, when
    // it is not up within the boot frame limit; the log's errors, which say why, then go to standard error.
    bool WaitForGame();
    // Runs the lines up to "quit", the end of `in` or the host stopping.
    void Run(std::istream& in);
    // Runs one split line; false for "quit".
    bool Execute(const std::vector<std::string>& words);

    // True once any command failed.
    bool failed() const { return failed_; }
    // Prints {"error": text} and marks the run failed.
    void Error(const std::string& text);

private:
    void Print(const nlohmann::json& j);
    // save-code: {"saveCode": "..."}; load-code CODE: {"loaded": true}, or the error naming what is wrong.
    void SaveCodeCommand(const std::vector<std::string>& words);

    ScriptHost& host_;
    std::FILE* out_;
    bool failed_ = false;
    std::size_t logShown_ = 0;
};

// Writes the log's errors and exceptions to `out`, one a line: why the game did not start.
void PrintLogErrors(std::FILE* out);

}  // namespace brickhaul
