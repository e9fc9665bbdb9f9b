/*
 * Converts between date text and a day count, leaving month lengths and leap years to std::chrono;
 * dates before 1970 give negative numbers.
 */
#include "game/CalendarDay.h"

#include <chrono>
#include <cstdio>

namespace CalendarDay {

std::optional<int> Parse(std::string_view text) {
    // Checked first, so the digit loop below can index all ten characters without further bounds
    // tests.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (std::size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            fields[f] = fields[f] * 10 + (text[i] - '0');
        }
    }
    const std::chrono::year_month_day date{std::chrono::year(fields[0]), std::chrono::month(static_cast<unsigned>(fields[1])),
                                           std::chrono::day(static_cast<unsigned>(fields[2]))};
    // Digits alone would let 2023-02-29 or month 13 through; ok() turns them down.
    if (!date.ok()) return std::nullopt;
    // 1970-01-01 gives 0 and 1970-02-01 gives 31.
    return static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count());
}

std::string Text(int day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

int TodayUtc() {
    // Rounds down to midnight, so every moment of one UTC day gives the same number.
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(now.time_since_epoch().count());
}

}  // namespace CalendarDay
