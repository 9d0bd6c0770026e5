#include "core/TextSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using quillon::FindBytes;
using quillon::IsPlainAscii;

namespace {

struct Case {
    const char* name;
    std::string text;
    std::string what;
    std::size_t from;
};

// Every answer is the standard library's own.
TEST(FindBytes, AnswersAsTheStandardSearch)
{
    const std::string error = "\xB4\xED\xCE\xF3"; // a double-byte marker
    const std::string longText(1000, 'x');
    const Case cases[] = {
        {"at the start", error + "abc", error, 0},
        {"at the very end", longText + error, error, 0},
        {"cut off by the end", longText + error.substr(0, 3), error, 0},
        {"first byte everywhere, never the rest", std::string(77, '\xB4'), error, 0},
        {"after a near miss", "\xB4\xED\xCE" + error, error, 0},
        {"before from", error + longText, error, 1},
        {"exactly at from", "ab" + error, error, 2},
        {"from past the end", "abc", "c", 9},
        {"empty marker", "abc", "", 1},
        {"empty marker past the end", "abc", "", 4},
        {"empty text", "", "a", 0},
        {"one byte", "xyz", "z", 0},
        {"marker longer than the text", "ab", "abc", 0},
        {"second of two", error + "x" + error, error, 1},
        {"NUL bytes", std::string("a\0b\0c", 5), std::string("\0c", 2), 0},
        {"in the tail after the last word", std::string(13, 'x') + "yz", "yz", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindBytes(c.text, c.what, c.from), std::string_view(c.text).find(c.what, c.from)) << c.name;
}

// Texts and markers over a small alphabet, so that partial matches are everywhere.
TEST(FindBytes, AgreesWithTheStandardSearchOnRandomTexts)
{
    std::mt19937 random(7);
    const char alphabet[] = {'a', 'b', '\x80', '\xFF'};
    const auto make = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += alphabet[random() % 4];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = make(random() % 40);
        const std::string what = make(1 + random() % 4);
        const std::size_t from = random() % 42;
        ASSERT_EQ(FindBytes(text, what, from), std::string_view(text).find(what, from))
            << "round " << round;
    }
}

// Whatever word a byte falls in, a NUL or a byte from 0x80 up makes the text not plain.
TEST(IsPlainAscii, AnyNulOrHighByteAnywhere)
{
    EXPECT_TRUE(IsPlainAscii(""));
    EXPECT_TRUE(IsPlainAscii(std::string(4096, 'x') + "\r\n\t\x7F"));
    for (std::size_t at = 0; at < 19; ++at)
        for (char c : {'\0', '\x80', '\xB4', '\xFF'}) {
            std::string s(19, 'a');
            s[at] = c;
            EXPECT_FALSE(IsPlainAscii(s)) << "byte " << static_cast<int>(static_cast<unsigned char>(c)) << " at " << at;
        }
}

}
