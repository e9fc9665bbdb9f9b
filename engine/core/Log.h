#pragma once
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

// The engine log. Every line is kept (tests and the headless runner read them back);
// echoing to stderr is on by default and off in tests.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(const std::exception& e);
    static void Exception(std::string_view text);
    // Logs whatever exception is in flight; call only from inside a catch block.
    static void CurrentException();

    static const std::vector<LogLine>& Lines();
    static bool Contains(LogLevel level, std::string_view text);
    static void Clear();
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
