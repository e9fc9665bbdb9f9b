#include "app/Sim.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/SimCommands.h"
#include "app/SimState.h"
#include "app/SimTaps.h"
#include "content/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace brickhaul {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBootFrameLimit = 600;

void Print(const nlohmann::json& j) {
    std::fputs((j.dump() + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class Session {
public:
    explicit Session(const ParsedOptions& options) : options_(options) {}

    int Run(std::istream& in) {
        if (!Boot()) return 1;
        for (std::string line; std::getline(in, line);) {
            const auto words = SplitCommand(line);
            if (words.empty()) continue;
            if (words[0] == "quit") break;
            Execute(words);
        }
        engine::Application::NotifyQuit();
        return failed_ ? 1 : 0;
    }

private:
    bool Boot() {
        content::StartGame(options_.game);
        for (int i = 0; i < kBootFrameLimit && !content::GameReady(); ++i) Frames(1);
        if (!content::GameReady()) {
            Error("the game did not start within " + std::to_string(kBootFrameLimit) + " frames");
            return false;
        }
        return true;
    }

    void Frames(long long n) {
        for (long long i = 0; i < n; ++i) engine::Runtime::Get().Frame(kFrame);
    }

    void Error(const std::string& text) {
        Print({{"error", text}});
        failed_ = true;
    }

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

    void Execute(const std::vector<std::string>& words) {
        const std::string& cmd = words[0];
        const std::size_t args = words.size() - 1;
        if (cmd == "wait") {
            auto s = Number(words, 1);
            if (!s || args != 1 || *s < 0) return Error("wait needs a number of seconds, 0 or more");
            Frames(std::llround(*s * 60.0));
        } else if (cmd == "frames") {
            auto n = Number(words, 1);
            if (!n || args != 1 || *n < 0 || *n != std::floor(*n)) return Error("frames needs a whole number");
            Frames(static_cast<long long>(*n));
        } else if (cmd == "pause" || cmd == "resume") {
            if (args != 0) return Error(cmd + " takes no arguments");
            engine::Application::NotifyPause(cmd == "pause");
        } else if (cmd == "state") {
            Print(BuildSimState());
        } else if (cmd == "log") {
            nlohmann::json lines = nlohmann::json::array();
            const auto& all = engine::Log::Lines();
            for (; logShown_ < all.size(); ++logShown_) {
                lines.push_back({{"level", std::string(engine::LogLevelName(all[logShown_].level))},
                                 {"text", all[logShown_].text}});
            }
            Print({{"log", lines}});
        } else if (auto error = RunTapCommand(words, [this](long long n) { Frames(n); })) {
            if (!error->empty()) Error(*error);
        } else {
            Error("unknown command '" + cmd + "'");
        }
    }

    const ParsedOptions& options_;
    bool failed_ = false;
    std::size_t logShown_ = 0;
};

}  // namespace

int RunSim(const ParsedOptions& options) {
    engine::Log::SetEcho(false);
    Session session(options);
    if (options.script.empty()) return session.Run(std::cin);
    std::ifstream script(options.script);
    if (!script) {
        Print({{"error", "cannot read the script '" + options.script + "'"}});
        return 1;
    }
    return session.Run(script);
}

}  // namespace brickhaul
