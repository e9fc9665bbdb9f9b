#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log: a ring of the latest kDefaultCapacity lines (tests and the headless runner read them back),
// each cut to kMaxLineLength characters, so that a hook failing every frame costs no memory over time.
// Echoing to stderr is on by default and off in tests.
class Log {
public:
    static constexpr std::size_t kDefaultCapacity = 4096;
    static constexpr std::size_t kMaxLineLength = 4096;

public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(const std::exception& e);
    static void Exception(std::string_view text);
    // Logs whatever exception is in flight; call only from inside a catch block.
    static void CurrentException();

    // The kept lines, oldest first.
    static std::vector<LogLine> Lines();
    // Lines written since the last Clear, kept or not: a reader's cursor for LinesSince.
    static std::uint64_t Written();
    // The kept lines among those written after the first `written` ones, oldest first.
    static std::vector<LogLine> LinesSince(std::uint64_t written);
    static bool Contains(LogLevel level, std::string_view text);
    // Empties the log; the capacity stays.
    static void Clear();
    // How many lines the ring keeps (at least 1); drops the oldest lines beyond it.
    static void SetCapacity(std::size_t lines);
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
