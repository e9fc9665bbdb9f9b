#pragma once
// The two corners of C++20 that the browser build's C++ library (the one emscripten ships) lacks, behind one
// header so that the game's code names the standard's own spellings and compiles the same everywhere:
//   coroutines live in <experimental/coroutine> there; the std names below point at them;
//   std::to_chars / std::from_chars have no floating-point overloads there; ToChars / FromChars fall back
//   to the C library in the "C" locale (the browser build never changes the locale).
#include <charconv>
#include <string>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#endif

namespace engine {

// std::to_chars(first, last, value): the shortest text that reads back as the same float.
inline std::to_chars_result ToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::to_chars(first, last, value);
#else
    char text[32];
    int n = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        n = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::isnan(value) || std::strtof(text, nullptr) == value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = text[i];
    return {first + n, std::errc()};
#endif
}

// std::from_chars(first, last, value) for a double in the general format: no leading space or '+', no hex.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    const char* s = text.c_str();
    const bool negative = *s == '-';
    const char* digits = s + (negative ? 1 : 0);
    const bool number = (*digits >= '0' && *digits <= '9') || *digits == '.' || *digits == 'i' ||
                        *digits == 'I' || *digits == 'n' || *digits == 'N';
    if (!number) return {first, std::errc::invalid_argument};
    // The general format reads "0x1" as 0 followed by other text, as the standard's does.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = negative ? -0.0 : 0.0;
        return {first + (digits - s) + 1, std::errc()};
    }
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(s, &end);
    if (end == s) return {first, std::errc::invalid_argument};
    const auto used = first + (end - s);
    if (errno == ERANGE && (parsed == HUGE_VAL || parsed == -HUGE_VAL || parsed == 0.0)) {
        return {used, std::errc::result_out_of_range};
    }
    value = parsed;
    return {used, std::errc()};
#endif
}

}  // namespace engine
