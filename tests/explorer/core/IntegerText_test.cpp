#include "core/IntegerText.h"

#include <gtest/gtest.h>

using quillon::IntegerText;
using quillon::ReadIntegerText;

namespace {

struct Case {
    const char* name;
    const char* text;
    bool ok;
    std::int32_t value;
};

const Case kCases[] = {
    {"plain decimal", "1033", true, 1033},
    {"leading zeros", "01033", true, 1033},
    {"zero", "0", true, 0},
    {"plus sign", "+7", true, 7},
    {"minus sign", "-123", true, -123},
    {"leading blanks", "   42", true, 42},
    {"largest decimal", "2147483647", true, 2147483647},
    {"smallest decimal", "-2147483648", true, INT32_MIN},
    {"decimal overflow", "2147483648", false, 0},
    {"negative overflow", "-2147483649", false, 0},
    {"huge decimal", "99999999999999999999", false, 0},
    {"dollar hex", "$409", true, 1033},
    {"x hex", "x409", true, 1033},
    {"X hex", "X1f", true, 31},
    {"0x hex", "0x409", true, 1033},
    {"0X hex mixed case", "0XaBc", true, 0xABC},
    {"signed hex", "-$10", true, -16},
    {"all bits hex is -1", "$FFFFFFFF", true, -1},
    {"top bit hex", "$80000000", true, INT32_MIN},
    {"hex with leading zeros", "$000000001", true, 1},
    {"hex overflow", "$100000000", false, 0},
    {"hex without digits", "$", false, 0},
    {"0x without digits", "0x", false, 0},
    {"bad hex digit", "$12G", false, 0},
    {"trailing blank", "12 ", false, 0},
    {"trailing letter", "12a", false, 0},
    {"blank after sign", "- 5", false, 0},
    {"sign only", "-", false, 0},
    {"empty", "", false, 0},
    {"blanks only", "   ", false, 0},
    {"tab is no blank", "\t5", false, 0},
    {"decimal point", "1.5", false, 0},
    {"two signs", "+-1", false, 0},
};

TEST(IntegerText, Cases)
{
    for (const Case& c : kCases) {
        IntegerText r = ReadIntegerText(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.name << ": \"" << c.text << "\"";
        if (c.ok && r.ok) {
            EXPECT_EQ(r.value, c.value) << c.name << ": \"" << c.text << "\"";
        }
    }
}

}
