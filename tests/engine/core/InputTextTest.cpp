/*
 * Runs a table of byte strings through ShowableText: valid UTF-8 must come out unchanged, and each
 * byte outside a valid sequence must become one replacement character.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/InputText.h"

namespace {

TEST(ShowableText, KeepsWellFormedUtf8AndReplacesEveryOtherByte) {
    // U+FFFD encoded as UTF-8.
    const std::string bad = "\xef\xbf\xbd";
    struct Case {
        const char* name;
        // Strings rather than char pointers, so the case with a zero byte keeps its full length of
        // 3.
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "level 01.json", "level 01.json"},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb2", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb2"},
        {"a stray byte", "bad\xff.json", "bad" + bad + ".json"},
        {"a lone continuation byte", "\x80x", bad + "x"},
        {"cut short at the end", "ab\xe2\x82", "ab" + bad + bad},
        {"overlong", "\xc0\xaf\xe0\x80\xaf", bad + bad + bad + bad + bad},
        {"a surrogate", "\xed\xa0\x80", bad + bad + bad},
        {"past U+10FFFF", "\xf4\x90\x80\x80", bad + bad + bad + bad},
        {"a zero byte is text", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ShowableText(c.in), c.out) << c.name;
}

}  // namespace
