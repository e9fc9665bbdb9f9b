#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Log::Exception(std::string_view text) { Write(LogLevel::Exception, text); }

void Log::CurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Exception(std::string_view("unknown exception"));
    }
}

const std::vector<LogLine>& Log::Lines() { return State().lines; }

bool Log::Contains(LogLevel level, std::string_view text) {
    for (const auto& line : State().lines) {
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

void Log::Clear() { State().lines.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    state.lines.push_back({level, std::string(text)});
    if (state.echo) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
}

}  // namespace engine
