#pragma once
#include <optional>
#include <string>
#include <string_view>

// A calendar day as the number of days since 1970-01-01 (UTC): the daily level's seed and the streak's unit.
namespace CalendarDay {

// "YYYY-MM-DD" as a day number; nothing for text that is not a real date in that form.
std::optional<int> Parse(std::string_view text);
// The day number as "YYYY-MM-DD".
std::string Text(int day);
// Today by the system clock, in UTC.
int TodayUtc();

}  // namespace CalendarDay
