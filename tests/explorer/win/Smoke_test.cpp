#include <gtest/gtest.h>
#include <windows.h>
TEST(Smoke, AnsiCodePage) { EXPECT_EQ(GetACP(), 936u); }
