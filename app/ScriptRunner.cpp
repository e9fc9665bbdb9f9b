/*
 * Interprets a line-based command script against a ScriptHost. Run reads a line, Split cuts it
 * into words and Execute picks the command by the first word; frames, taps and resizes go to the
 * host, while the rest act on the engine or the save manager. Answers leave through Print as one
 * JSON object a line. A failed command goes through Error, which also marks the whole run as
 * failed, and the script carries on until quit, the end of the input or a stopped host.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/SimState.h"
#include "app/TapTargets.h"
#include "content/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/InputText.h"
#include "game/SaveGameManager.h"

namespace brickhaul {
namespace {

// At 1/60 s a frame this is ten seconds of game time.
constexpr int kBootFrameLimit = 600;


// Accepts a word only if all of it is a finite number. For "3x" stod stops after one character,
// and used = 1 against a length of 2 rejects it; "inf" and "nan" parse but fail isfinite. A
// missing word, no digits or an out-of-range value also give nullopt, so callers need one test.
std::optional<double> Number(const std::vector<std::string>& words, std::size_t i) {
    if (i >= words.size()) return std::nullopt;
    try {
        std::size_t used = 0;
        const double v = std::stod(words[i], &used);
        if (used != words[i].size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// "WxH", each from 1 to 16384.
std::optional<glm::ivec2> ParseSize(const std::string& word) {
    // Splits at the first x; a second one lands in the height and fails the digit check.
    const auto x = word.find('x');
    if (x == std::string::npos) return std::nullopt;
    glm::ivec2 size(0);
    for (int i = 0; i < 2; ++i) {
        const std::string part = i == 0 ? word.substr(0, x) : word.substr(x + 1);
        // Digits only, so signs and spaces are refused. Five digits at most keep stoi from
        // overflowing before the range check: 99999 converts and is then rejected.
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        size[i] = std::stoi(part);
        if (size[i] < 1 || size[i] > 16384) return std::nullopt;
    }
    return size;
}

}  // namespace

std::vector<std::string> ScriptRunner::Split(const std::string& line) {
    // Without a '#' find gives npos and the whole line is kept. A '#' also cuts inside a word:
    // "click a#b" becomes "click" and "a".
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

void ScriptRunner::Print(const nlohmann::json& j) {
    // A script's bytes reach the answers (an unknown command is quoted): bytes that are not UTF-8 print as
    // U+FFFD rather than stopping the run.
    std::fputs((j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n").c_str(), out_);
    // Flushed after each answer, so a program reading through a pipe gets it while the script is
    // still running.
    std::fflush(out_);
}

void ScriptRunner::Error(const std::string& text) {
    Print({{"error", text}});
    // Never reset, so one bad command fails the run even if all later ones succeed.
    failed_ = true;
}

void PrintLogErrors(std::FILE* out) {
    for (const auto& line : engine::Log::Lines()) {
        if (line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Exception) {
            std::fprintf(out, "%s: %s\n", std::string(engine::LogLevelName(line.level)).c_str(), line.text.c_str());
        }
    }
    std::fflush(out);
}

bool ScriptRunner::WaitForGame() {
    for (int i = 0; i < kBootFrameLimit && !content::GameReady() && !host_.Stopped(); ++i) host_.RunFrames(1);
    // Asked again after the loop, since the game may become ready on the very last frame. A host
    // that stopped early ends up here too, with the same message.
    if (!content::GameReady()) {
        Error("the game did not start within " + std::to_string(kBootFrameLimit) + " frames");
        PrintLogErrors(stderr);
        return false;
    }
    return true;
}

void ScriptRunner::Run(std::istream& in) {
    for (std::string line; !host_.Stopped() && std::getline(in, line);) {
        const auto words = Split(line);
        // Blank and comment lines stop here, because Execute reads words[0] unchecked.
        if (!words.empty() && !Execute(words)) break;
    }
}

bool ScriptRunner::Execute(const std::vector<std::string>& words) {
    const std::string& cmd = words[0];
    const std::size_t args = words.size() - 1;
    glm::vec2 point(0.0f);
    // Every command that takes no arguments refuses them alike, and then does nothing.
    for (const char* bare : {"quit", "pause", "resume", "state", "log"}) {
        if (cmd == bare && args != 0) {
            Error(cmd + " takes no arguments");
            return true;
        }
    }
    if (cmd == "quit") {
        return false;
    } else if (cmd == "wait") {
        auto s = Number(words, 1);
        // The empty case is tested first, as the later tests read the value. The upper limit works
        // out at 216000 / 60 = 3600 seconds.
        if (!s || args != 1 || *s < 0 || *s > MaxWaitSeconds) {
            Error("wait needs a number of seconds from 0 to " + std::to_string(std::llround(MaxWaitSeconds)));
        } else {
            // Rounds to the nearest frame: 0.1 s runs 6 frames, 0.01 s (0.6) runs 1, and 0.008 s
            // (0.48) runs none.
            host_.RunFrames(std::llround(*s * 60.0));
        }
    } else if (cmd == "frames") {
        auto n = Number(words, 1);
        // The floor test refuses 2.5, while "1e3" passes as 1000.
        if (!n || args != 1 || *n < 0 || *n != std::floor(*n) || *n > static_cast<double>(MaxFrames)) {
            Error("frames needs a whole number from 0 to " + std::to_string(MaxFrames));
        } else {
            host_.RunFrames(static_cast<long long>(*n));
        }
    } else if (cmd == "resize") {
        const auto size = args == 1 ? ParseSize(words[1]) : std::nullopt;
        if (!size) Error("resize needs WIDTHxHEIGHT in pixels, such as 844x390");
        else host_.Resize(*size);
    } else if (cmd == "pause" || cmd == "resume") {
        engine::Application::NotifyPause(cmd == "pause");
    } else if (cmd == "state") {
        Print(BuildSimState());
    } else if (cmd == "log") {
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& line : engine::Log::LinesSince(logShown_)) {
            lines.push_back({{"level", std::string(engine::LogLevelName(line.level))}, {"text", line.text}});
        }
        // Moves the mark to the end of the log, so the next "log" prints only lines written after
        // this one.
        logShown_ = engine::Log::Written();
        Print({{"log", lines}});
    } else if (cmd == "save-code" || cmd == "load-code") {
        SaveCodeCommand(words);
    } else if (auto aimed = AimTap(words, point)) {
        // An empty string means the aim succeeded and point holds the target. The host's own error
        // then takes its place, so one check below reports both kinds.
        if (aimed->empty()) *aimed = host_.Tap(point);
        if (!aimed->empty()) Error(*aimed);
    } else {
        Error("unknown command '" + engine::Excerpt(cmd) + "'");
    }
    return true;
}

void ScriptRunner::SaveCodeCommand(const std::vector<std::string>& words) {
    engine::Ref<SaveGameManager> save;
    if (!SaveGameManager::TryGetInstance(save)) return Error(words[0] + ": the game is not running");
    if (words[0] == "save-code") {
        if (words.size() != 1) return Error("save-code takes no arguments");
        return Print({{"saveCode", save->MakeSaveCode()}});
    }
    // The code may come in its groups of four.
    std::string code;
    // Joined without spaces: "load-code ABCD EFGH" passes on ABCDEFGH. With no words the code is
    // empty and is still left to LoadSaveCode to judge.
    for (std::size_t i = 1; i < words.size(); ++i) code += words[i];
    std::string error;
    if (!save->LoadSaveCode(code, error)) return Error(error);
    Print({{"loaded", true}});
}

}  // namespace brickhaul
