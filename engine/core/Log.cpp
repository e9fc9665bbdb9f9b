/*
 * Keeps the latest log lines in a ring held in one process-wide state, and echoes them to stderr
 * while echo is on. The logging calls all end in Write, which appends until the ring is full and
 * then overwrites the oldest line in place. Readers go through At, which turns an index counted
 * from the oldest line into a ring position. The running count of written lines lets a reader hand
 * an earlier Written() to LinesSince and get only what came later.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/InputText.h"
#include "engine/core/ProcessWide.h"

namespace engine {
namespace {

struct LogState {
    std::vector<LogLine> ring;  // full once it holds `capacity` lines; then `head` is the oldest
    std::size_t head = 0;
    std::size_t capacity = Log::kDefaultCapacity;
    std::uint64_t written = 0;
    bool echo = true;

    // The ring must not be empty, or the modulo divides by zero; callers loop below ring.size().
    const LogLine& At(std::size_t i) const { return ring[(head + i) % ring.size()]; }
};

// Reset after every other piece of process-wide state, whose resets may still log: a reset process starts with an
// empty log of the default capacity. Where the lines are echoed is the host's choice and stays.
LogState& State() {
    static ProcessWide<LogState> state(
        nullptr,
        [](LogState& s) {
            const bool echo = s.echo;
            s = LogState{};
            s.echo = echo;
        },
        ResetOrder::AfterTheOthers);
    return *state;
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
        // Rethrown only to learn its type; with no exception in flight this would end the process.
        throw;
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Exception(std::string_view("unknown exception"));
    }
}

std::vector<LogLine> Log::Lines() { return LinesSince(0); }

std::uint64_t Log::Written() { return State().written; }

std::vector<LogLine> Log::LinesSince(std::uint64_t written) {
    const LogState& state = State();
    // The number of lines no longer kept. With 5000 written and 4096 kept it is 904, so a cursor
    // of 950 skips 46 lines and one of 100 skips none.
    const std::uint64_t firstKept = state.written - state.ring.size();
    const std::size_t skip = written > firstKept ? static_cast<std::size_t>(written - firstKept) : 0;
    std::vector<LogLine> out;
    for (std::size_t i = skip; i < state.ring.size(); ++i) out.push_back(state.At(i));
    return out;
}

// Matches the whole stored text, not a part of it.
bool Log::Contains(LogLevel level, std::string_view text) {
    const LogState& state = State();
    for (std::size_t i = 0; i < state.ring.size(); ++i) {
        const LogLine& line = state.At(i);
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

void Log::Clear() {
    LogState& state = State();
    state.ring.clear();
    state.head = 0;
    state.written = 0;
}

void Log::SetCapacity(std::size_t lines) {
    LogState& state = State();
    // Copied out oldest first, so that head can restart at 0: Write appends to a ring that is not
    // full, which keeps the order only with head at 0.
    std::vector<LogLine> kept = Lines();
    // With a capacity of 0, Write would index an empty ring.
    lines = std::max<std::size_t>(lines, 1);
    if (kept.size() > lines) kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(lines));
    state.ring = std::move(kept);
    state.head = 0;
    state.capacity = lines;
}
void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    // Only the stored copy is cut; the echo below prints from the full text.
    const std::string_view kept = text.substr(0, kMaxLineLength);
    if (state.ring.size() < state.capacity) {
        state.ring.push_back({level, std::string(kept)});
    } else {
        LogLine& oldest = state.ring[state.head];
        oldest.level = level;
        // Reuses the old line's buffer where it is large enough.
        oldest.text.assign(kept);
        state.head = (state.head + 1) % state.ring.size();
    }
    ++state.written;
    if (state.echo) {
        // A file name in the text may hold bytes that are not UTF-8: the terminal is shown U+FFFD instead.
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        const std::string shown = plain ? std::string() : ShowableText(text);
        const std::string_view out = plain ? text : std::string_view(shown);
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), static_cast<int>(out.size()), out.data());
    }
}

}  // namespace engine
